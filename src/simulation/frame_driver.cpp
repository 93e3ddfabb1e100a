#include "simulation/frame_driver.h"

#include "physics/ball_motion.h"
#include "platform/clock.h"

namespace pelmora {

void stepCourseObjects(Game& game)
{
    if (game.ended())
        return;
    game.steps += 1;
    for (const auto& object : game.course.objects) {
        object->update(game);
        if (game.ended())
            return;
    }
    settleBall(game);
}

void stepBall(Game& game)
{
    if (game.ended() || game.ball.heldByWindmill || !game.ball.moving)
        return;
    advanceBall(game);
    settleMove(game);
}

void stepGame(Game& game)
{
    stepCourseObjects(game);
    stepBall(game);
}

bool countStep(FramePace& pace)
{
    pace.idleCounter = (pace.idleCounter + 1) % stepsPerFrame;
    return pace.idleCounter == 0;
}

// The wait sleeps for what is left of the 50 ms and reads the clock again, until a reading
// is at or past the mark. Each sleep asks for at most 50 ms: a clock that jumps backwards
// looks, in wrapping arithmetic, like one far ahead and ends the wait at once.
void waitForFrameFloor(FramePace& pace)
{
    const std::uint32_t previous = pace.lastPaceTime;
    for (;;) {
        pace.lastPaceTime = currentTimeMs();
        const std::uint32_t elapsed = pace.lastPaceTime - previous;
        if (elapsed >= frameFloorMs)
            return;
        sleepMs(frameFloorMs - elapsed);
    }
}

bool paceFrame(FramePace& pace)
{
    if (!countStep(pace))
        return false;
    waitForFrameFloor(pace);
    return true;
}

}  // namespace pelmora
