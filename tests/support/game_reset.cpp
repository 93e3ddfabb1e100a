/*
 * Writes fixed start values into globals of the ball, course, physics, putter, camera and frame
 * loop, so that what one test left in them cannot reach the next.
 */
#include "support/game_reset.h"

#include "controls/camera.h"
#include "course/coin.h"
#include "course/course_object.h"
#include "game/game_state.h"
#include "game/putter_state.h"
#include "math/vec3.h"
#include "physics/ball_motion.h"
#include "physics/course_surface.h"
#include "render/course_mesh.h"
#include "render/scene.h"
#include "simulation/frame_driver.h"

namespace pelmora::testing {

void resetGameState()
{
    // The list owns its objects: a pointer to one kept from before the reset dangles.
    for (CourseObject* object : courseObjects)
        delete object;
    courseObjects.clear();

    ballX = 0.75;
    ballY = 0.0;
    ballZ = 0.0;
    // 0.0001 on each axis is a speed of about 0.00017, below the 0.0008 given to stopSpeed, yet
    // ballMoving starts true.
    ballVelX = ballVelY = ballVelZ = 0.0001;
    ballSpeed = 0.0;
    rollStep = 0.01;
    // Indexes 0, 5, 10 and 15 are the diagonal of a 4 by 4 matrix, so this is the identity: no
    // turn.
    for (int i = 0; i < 16; ++i)
        ballOrientation[i] = i % 5 == 0 ? 1.0f : 0.0f;
    holeX = -6.0;
    holeZ = -4.0;
    ballMoving = true;
    ballInHole = false;
    ballHeldByWindmill = false;
    skipGravityOnce = false;
    standstillX = standstillY = standstillZ = 0.0;
    standstillSteps = 0;
    stepStartX = 0.75;
    stepStartY = 0.0;
    stepStartZ = 0.0;
    strokeCount = 0;
    coinsCollected = 0;
    coinsOnCourse = 0;

    // These are variables too, so a test's change to one is undone here.
    gravity = 0.00015;
    restitution = 0.4;
    contactSpeed = 0.0004;
    rollingFriction = 2.5e-05;
    stopSpeed = 0.0008;
    holeDepth = 0.18;
    surfaceNormalX = 0.0;
    surfaceNormalY = 1.0;
    surfaceNormalZ = 0.0;

    putterMode = 0.0;
    putterAngle = 0.0;
    putterLift = 0.0;
    rotateHandleX = rotateHandleY = 0.0;
    leftButtonDown = rightButtonDown = 0;
    lastMouseX = lastMouseY = 0;
    swingStartTime = swingStartLift = swingSpeed = 0.0;
    restBallX = restBallY = restBallZ = 0.0;

    cameraAngle = pi / 2;
    camera = Camera();
    zoomHeld = false;
    zoomVelX = 0.0;
    zoomVelY = 0.0;

    idleCounter = 0;
    gameSteps = 0;
    lastPaceTime = 0;
    gridStep = 0.1;
    cupLipDepth = 0.012;
    flagstickHeight = 1.8;
}

}  // namespace pelmora::testing
