#include "simulation/frame_driver.h"

#include <GL/freeglut.h>

#include "course/course_object.h"
#include "game/game_state.h"
#include "physics/ball_motion.h"
#include "platform/clock.h"

namespace pelmora {

int idleCounter = 0;
std::uint32_t lastPaceTime = 0;
std::uint64_t gameSteps = 0;

void stepCourseObjects()
{
    gameSteps += 1;
    for (CourseObject* object : courseObjects)
        object->update();
    settleBall();
}

void stepBall()
{
    if (ballHeldByWindmill || !ballMoving)
        return;
    advanceBall();
}

void stepGame()
{
    stepCourseObjects();
    stepBall();
}

bool countStep()
{
    idleCounter = (idleCounter + 1) % stepsPerFrame;
    return idleCounter == 0;
}

// The wait sleeps for what is left of the 50 ms and reads the clock again, until a reading
// is at or past the mark. Each sleep asks for at most 50 ms: a clock that jumps backwards
// looks, in wrapping arithmetic, like one far ahead and ends the wait at once.
void waitForFrameFloor()
{
    const std::uint32_t previous = lastPaceTime;
    for (;;) {
        lastPaceTime = currentTimeMs();
        const std::uint32_t elapsed = lastPaceTime - previous;
        if (elapsed >= frameFloorMs)
            return;
        sleepMs(frameFloorMs - elapsed);
    }
}

bool paceFrame()
{
    if (!countStep())
        return false;
    waitForFrameFloor();
    return true;
}

void idle()
{
    stepGame();
    if (paceFrame())
        glutPostRedisplay();
}

}  // namespace pelmora
