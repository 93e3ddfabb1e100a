#include "render/frame_rendering.h"

#include <GL/freeglut.h>
#include <cmath>

#include "controls/camera.h"
#include "controls/putter.h"
#include "course/course_object.h"
#include "course/windmill.h"
#include "game/game_state.h"
#include "graphics/display_lists.h"
#include "graphics/materials.h"
#include "math/rounded_trig.h"
#include "math/vec3.h"
#include "render/course_mesh.h"
#include "render/scene.h"
#include "render/still_part.h"

namespace pelmora {

bool wholeFrames = false;

namespace {

constexpr double putterPivotHeight = 1.2;   // the swing's pivot above the resting ball's centre

// The eye orbits the ball, looking slightly down at a point 0.2 above it.
void placeCamera()
{
    camera.updateDistance();
    camera.eyeX = roundedSin(cameraAngle) * camera.distance + ballX;
    camera.eyeY = camera.distance * 0.66 + ballY;
    camera.eyeZ = roundedCos(cameraAngle) * camera.distance + ballZ;
    gluLookAt(camera.eyeX, camera.eyeY, camera.eyeZ, ballX, ballY + 0.2, ballZ, 0.0, 1.0, 0.0);
}

// The objects at the head of the list that never move: the walls, then the windmill, whose
// house stands still while its rotor turns.
struct StillObjects {
    std::size_t count = 0;        // whole objects
    Windmill* house = nullptr;    // the windmill right after them, its house still
};

StillObjects stillObjects()
{
    StillObjects still;
    while (still.count < courseObjects.size() && courseObjects[still.count]->kindTag == wallKindTag)
        still.count += 1;
    if (still.count < courseObjects.size())
        still.house = dynamic_cast<Windmill*>(courseObjects[still.count]);
    return still;
}

// The objects after the still ones. The water is the one translucent object: blending is on
// only while it is drawn, which leaves every opaque colour as blending gave it (alpha 1).
void drawMovingObjects(const StillObjects& still)
{
    for (std::size_t i = still.count; i < courseObjects.size(); ++i) {
        CourseObject* const object = courseObjects[i];
        if (object == still.house) {
            still.house->drawRotor();
            continue;
        }
        const bool translucent = !wholeFrames && object->kindTag == waterKindTag;
        if (translucent)
            glEnable(GL_BLEND);
        object->draw();
        if (translucent)
            glDisable(GL_BLEND);
    }
}

// Drawn over everything: the course and the objects never hide it. Its depths count only
// when the ball comes after it; otherwise the depth test is off while it is drawn.
void drawPutter(bool ballAfter)
{
    const bool depthTested = wholeFrames || ballAfter;
    if (depthTested)
        glDepthFunc(GL_ALWAYS);
    else
        glDisable(GL_DEPTH_TEST);
    glPushMatrix();
    {
        glTranslatef(float(restBallX), float((restBallY + ballRadius) + putterPivotHeight), float(restBallZ));
        glRotatef(float(radToDeg(putterAngle)), 0.0f, 1.0f, 0.0f);
        glRotatef(float(-radToDeg(putterLift)), 1.0f, 0.0f, 0.0f);
        glCallList(putterList);
    }
    glPopMatrix();
    if (depthTested)
        glDepthFunc(GL_LEQUAL);
    else
        glEnable(GL_DEPTH_TEST);
}

// In eye coordinates along the lower left: the collected coins at their numbers' places,
// then one marker for every stroke left.
void drawHeadsUpRow()
{
    glLoadIdentity();
    if (wholeFrames)
        glDepthFunc(GL_ALWAYS);
    else
        glDisable(GL_DEPTH_TEST);   // nothing is drawn after the row, and the row covers all
    for (CourseObject* object : courseObjects) {
        if (object->kindTag != coinKindTag || !object->collected)
            continue;
        glPushMatrix();
        {
            glTranslatef(float(object->index * 0.2 + -2.5), -1.6f, -5.0f);
            object->drawShape();
        }
        glPopMatrix();
    }
    applyMaterial(metalMaterial);
    const int strokesLeft = strokeLimit - strokeCount;
    for (int i = 0; i < strokesLeft; ++i) {
        glPushMatrix();
        {
            glTranslatef(float(i * 0.15 + -2.5), -1.8f, -5.0f);
            glutSolidCube(0.1);
        }
        glPopMatrix();
    }
    glEnable(GL_DEPTH_TEST);
}

// Everything the frame draws before the first thing that moves.
void drawStillPart(bool ballFirst, const StillObjects& still)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glCallList(courseList);
    glCallList(holeList);
    drawBallShadow();
    if (ballFirst)
        drawBall();
    for (std::size_t i = 0; i < still.count; ++i)
        courseObjects[i]->draw();
    if (still.house)
        still.house->drawHouse();
}

}  // namespace

void drawBall()
{
    glPushMatrix();
    {
        glTranslatef(float(ballX), float(ballY + ballRadius), float(ballZ));
        glMultMatrixf(ballOrientation);
        glCallList(ballList);
    }
    glPopMatrix();
}

// Order A (ball, objects, putter) while the putter is on the camera's side or the ball
// rolls; otherwise order B (objects, putter, ball), so the ball covers the putter where the
// ball is nearer. The still part is copied back instead of drawn when the frame before drew
// or copied the same.
void drawFrame()
{
    glClearColor(0.0f, 0.2f, 1.0f, 0.0f);
    if (wholeFrames)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
    glLoadIdentity();
    placeCamera();

    const bool ballFirst = roundedCos(putterAngle - cameraAngle) >= 0.0 || ballMoving;
    const StillObjects still = wholeFrames ? StillObjects() : stillObjects();
    if (wholeFrames || !copyStillPartBack({ballFirst, int(still.count), still.house != nullptr})) {
        drawStillPart(ballFirst, still);
        if (!wholeFrames)
            stillPartDrawn();
    }

    drawMovingObjects(still);
    if (ballFirst) {
        drawPutter(false);
    } else {
        drawPutter(true);
        drawBall();
    }

    drawHeadsUpRow();
    glDepthFunc(GL_LEQUAL);
}

void display()
{
    drawFrame();
    glutSwapBuffers();
}

}  // namespace pelmora
