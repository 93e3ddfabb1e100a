/*
 * Hands recorded events to a game at their steps and drives a run without a window. runHeadless
 * alternates deliverDue and stepGame, so an event logged at step 120 is delivered once 120 steps
 * are complete and before the next begins.
 */
#include "replay/replay_driver.h"

#include <cstdio>

namespace pelmora {

void ReplayCursor::deliverDue(GameState& game, InputRecorder* recorder)
{
    // Events sharing a step all go out in this one call, in log order.
    while (next < events.size() && events[next].step <= game.steps) {
        const InputEvent& event = events[next++];
        deliverEvent(game, event);
        if (recorder)
            recorder->write(event);
    }
}

void printReplayEnd(const GameState& game, const char* why)
{
    std::printf("replay ended: %sstrokes %d, coins %d, ball %.9g %.9g %.9g\n", why, game.strokeCount,
                game.coinsCollected, game.ball.x, game.ball.y, game.ball.z);
}

ReplayEnd runHeadless(Game& game, const std::vector<InputEvent>& events, const StepWatcher& afterStep)
{
    ReplayCursor replay(events);
    std::uint64_t stepsAfterInput = 0;
    for (;;) {
        replay.deliverDue(game);
        if (replay.finished()) {
            if (!game.ball.moving) {
                printReplayEnd(game, "");
                return ReplayEnd::rested;
            }
            // Tested before stepping, so a ball that keeps moving gets exactly restWaitSteps steps
            // after the input ends.
            if (stepsAfterInput++ == restWaitSteps) {
                printReplayEnd(game, "the ball did not come to rest: ");
                return ReplayEnd::neverRested;
            }
        }
        stepGame(game);
        if (game.ended())
            return ReplayEnd::gameEnded;   // the step the ending stopped is not watched
        if (afterStep)
            afterStep(game);
    }
}

}  // namespace pelmora
