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

namespace {
constexpr int stepsPerFrame = 13;
constexpr std::uint32_t frameFloorMs = 50;   // at most 13 steps per 50 ms
}  // namespace

void stepGame()
{
    gameSteps += 1;
    for (CourseObject* object : courseObjects)
        object->update();
    if (ballHeldByWindmill || !ballMoving)
        return;
    advanceBall();
}

// A busy wait, as the game always paced itself: it neither sleeps nor yields.
bool paceFrame()
{
    idleCounter = (idleCounter + 1) % stepsPerFrame;
    if (idleCounter != 0)
        return false;
    const std::uint32_t previous = lastPaceTime;
    do
        lastPaceTime = currentTimeMs();
    while (lastPaceTime - previous < frameFloorMs);
    return true;
}

void idle()
{
    stepGame();
    if (paceFrame())
        glutPostRedisplay();
}

}  // namespace pelmora
