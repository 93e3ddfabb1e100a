#include "render/frame_rendering.h"

#include <GL/freeglut.h>
#include <cmath>

#include "controls/camera.h"
#include "controls/putter.h"
#include "course/course_object.h"
#include "game/game_state.h"
#include "graphics/display_lists.h"
#include "graphics/materials.h"
#include "math/rounded_trig.h"
#include "math/vec3.h"
#include "render/course_mesh.h"
#include "render/scene.h"

namespace pelmora {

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

void drawCourseObjects()
{
    for (CourseObject* object : courseObjects)
        object->draw();
}

// Drawn over everything: the course and the objects never hide it.
void drawPutter()
{
    glDepthFunc(GL_ALWAYS);
    glPushMatrix();
    {
        glTranslatef(float(restBallX), float((restBallY + ballRadius) + putterPivotHeight), float(restBallZ));
        glRotatef(float(radToDeg(putterAngle)), 0.0f, 1.0f, 0.0f);
        glRotatef(float(-radToDeg(putterLift)), 1.0f, 0.0f, 0.0f);
        glCallList(putterList);
    }
    glPopMatrix();
    glDepthFunc(GL_LEQUAL);
}

// In eye coordinates along the lower left: the collected coins at their numbers' places,
// then one marker for every stroke left.
void drawHeadsUpRow()
{
    glLoadIdentity();
    glDepthFunc(GL_ALWAYS);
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
// ball is nearer.
void drawFrame()
{
    glClearColor(0.0f, 0.2f, 1.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    placeCamera();

    glCallList(courseList);
    glCallList(holeList);
    drawBallShadow();

    if (roundedCos(putterAngle - cameraAngle) >= 0.0 || ballMoving) {
        drawBall();
        drawCourseObjects();
        drawPutter();
    } else {
        drawCourseObjects();
        drawPutter();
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
