#include "render/frame_rendering.h"

#include <GL/freeglut.h>
#include <cmath>

#include "controls/camera.h"
#include "course/game.h"
#include "graphics/display_lists.h"
#include "graphics/materials.h"
#include "math/rounded_trig.h"
#include "math/vec3.h"
#include "render/course_mesh.h"
#include "render/ghost_drawing.h"
#include "render/heads_up_row.h"
#include "render/scene.h"
#include "render/still_part.h"

namespace pelmora {

bool wholeFrames = false;

namespace {

constexpr double putterPivotHeight = 1.2;   // the swing's pivot above the resting ball's centre

// The eye orbits the ball, looking slightly down at a point 0.2 above it.
void placeCamera(CameraState& camera, const Ball& ball)
{
    updateCameraDistance(camera, ball);
    camera.eyeX = roundedSin(camera.angle) * camera.distance + ball.x;
    camera.eyeY = camera.distance * 0.66 + ball.y;
    camera.eyeZ = roundedCos(camera.angle) * camera.distance + ball.z;
    gluLookAt(camera.eyeX, camera.eyeY, camera.eyeZ, ball.x, ball.y + 0.2, ball.z, 0.0, 1.0, 0.0);
}

// The objects at the head of the list that never move: the walls, then the windmill, whose
// house stands still while its rotor turns.
struct StillObjects {
    std::size_t count = 0;        // whole objects
    const CourseObject* house = nullptr;   // the object right after them whose still part stands
};

StillObjects stillObjects(const Course& course)
{
    StillObjects still;
    while (still.count < course.objects.size() && course.objects[still.count]->neverMoves())
        still.count += 1;
    if (still.count < course.objects.size() && course.objects[still.count]->hasStillPart())
        still.house = course.objects[still.count].get();
    return still;
}

// The objects after the still ones. The water is the one translucent object: blending is on
// only while it is drawn, which leaves every opaque colour as blending gave it (alpha 1).
void drawMovingObjects(const Course& course, const StillObjects& still)
{
    for (std::size_t i = still.count; i < course.objects.size(); ++i) {
        const CourseObject* const object = course.objects[i].get();
        if (object == still.house) {
            still.house->drawMovingPart();
            continue;
        }
        const bool translucent = !wholeFrames && object->translucent();
        if (translucent)
            glEnable(GL_BLEND);
        object->draw();
        if (translucent)
            glDisable(GL_BLEND);
    }
}

// Drawn over everything: the course and the objects never hide it. Its depths count only
// when the ball comes after it; otherwise the depth test is off while it is drawn.
void drawPutter(const PutterState& putter, bool ballAfter)
{
    const bool depthTested = wholeFrames || ballAfter;
    if (depthTested)
        glDepthFunc(GL_ALWAYS);
    else
        glDisable(GL_DEPTH_TEST);
    glPushMatrix();
    {
        glTranslatef(float(putter.restBallX), float((putter.restBallY + ballRadius) + putterPivotHeight), float(putter.restBallZ));
        glRotatef(float(radToDeg(putter.angle)), 0.0f, 1.0f, 0.0f);
        glRotatef(float(-radToDeg(putter.lift)), 1.0f, 0.0f, 0.0f);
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
void drawHeadsUpRow(const Game& game)
{
    glLoadIdentity();
    if (wholeFrames)
        glDepthFunc(GL_ALWAYS);
    else
        glDisable(GL_DEPTH_TEST);   // nothing is drawn after the row, and the row covers all
    drawRow(game, playerRow, metalMaterial);
    glEnable(GL_DEPTH_TEST);
}

// Everything the frame draws before the first thing that moves.
void drawStillPart(const Game& game, bool ballFirst, const StillObjects& still)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glCallList(courseList);
    glCallList(holeList);
    drawBallShadow(game.ball);
    if (ballFirst)
        drawBall(game.ball);
    for (std::size_t i = 0; i < still.count; ++i)
        game.course.objects[i]->draw();
    if (still.house)
        still.house->drawStillPart();
}

}  // namespace

void drawBall(const Ball& ball)
{
    glPushMatrix();
    {
        glTranslatef(float(ball.x), float(ball.y + ballRadius), float(ball.z));
        glMultMatrixf(ball.orientation);
        glCallList(ballList);
    }
    glPopMatrix();
}

// Order A (ball, objects, putter) while the putter is on the camera's side or the ball
// rolls; otherwise order B (objects, putter, ball), so the ball covers the putter where the
// ball is nearer. The still part is copied back instead of drawn when the frame before drew
// or copied the same.
void drawFrame(Game& game, const Game* ghost)
{
    glClearColor(0.0f, 0.2f, 1.0f, 0.0f);
    if (wholeFrames)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
    glLoadIdentity();
    placeCamera(game.camera, game.ball);

    const bool ballFirst = roundedCos(game.putter.angle - game.camera.angle) >= 0.0 || game.ball.moving;
    const StillObjects still = wholeFrames ? StillObjects() : stillObjects(game.course);
    if (wholeFrames || !copyStillPartBack(game.ball, {ballFirst, int(still.count), still.house != nullptr})) {
        drawStillPart(game, ballFirst, still);
        if (!wholeFrames)
            stillPartDrawn();
    }

    drawMovingObjects(game.course, still);
    if (ghost)
        drawGhostBall(ghost->ball);
    if (ballFirst) {
        drawPutter(game.putter, false);
    } else {
        drawPutter(game.putter, true);
        drawBall(game.ball);
    }

    drawHeadsUpRow(game);
    if (ghost)
        drawGhostRow(*ghost);
    glDepthFunc(GL_LEQUAL);
}

void display(Game& game, const Game* ghost)
{
    drawFrame(game, ghost);
    glutSwapBuffers();
}

}  // namespace pelmora
