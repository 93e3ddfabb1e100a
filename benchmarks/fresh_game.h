// Benchmarks share one process and each leaves the game wherever it stopped: this lays out a
// fresh course with the ball back at the start.
#pragma once

#include "controls/camera.h"
#include "course/course_object.h"
#include "game/game_state.h"
#include "math/vec3.h"
#include "physics/ball_motion.h"
#include "play/replay_driver.h"
#include "simulation/frame_driver.h"

namespace pelmora {

inline void startFreshGame()
{
    for (CourseObject* object : courseObjects)
        delete object;
    courseObjects.clear();
    ballMoving = true;
    ballInHole = false;
    ballHeldByWindmill = false;
    skipGravityOnce = false;
    gravity = 0.00015;
    cameraAngle = pi / 2;
    gameSteps = 0;
    setUpHeadlessGame();
}

}  // namespace pelmora
