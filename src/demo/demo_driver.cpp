#include "demo/demo_driver.h"

#include <cstdio>

namespace pelmora {

namespace {

// A decision is spread over the steps while the ball rests: the planner plays its tries for
// at most trialStepsPerStep simulated steps before each step of the game, and the stroke is
// struck from the state thinkingSteps after the rest. Counted in steps, not time, so the demo
// thinks alike and plays the same game on every machine.
constexpr std::uint64_t thinkingSteps = 80 * stepsPerFrame;   // four seconds of frames
constexpr std::uint64_t trialStepsPerStep = 800;

}  // namespace

void Demo::deliverInput(Game& game)
{
    if (!deciding && nextStrokeEvent == strokeInput.size() && !game.ball.moving) {
        planner.begin(game, search, thinkingSteps);
        deciding = true;
    }
    if (deciding && (planner.work(trialStepsPerStep) || game.steps >= planner.strikeStep())) {
        planner.finish();
        strokeInput = planner.plan().events;
        nextStrokeEvent = 0;
        deciding = false;
    }
    while (nextStrokeEvent < strokeInput.size() && strokeInput[nextStrokeEvent].step <= game.steps) {
        const InputEvent& event = strokeInput[nextStrokeEvent++];
        deliverEvent(game, event);
        if (recorder)
            recorder->write(event);
    }
}

bool runHeadlessDemo(Game& game, Demo& demo, const StepWatcher& afterStep)
{
    while (game.steps < demoStepLimit) {
        demo.deliverInput(game);
        stepGame(game);
        if (game.ended())
            return true;
        if (afterStep)
            afterStep(game);
    }
    std::printf("demo ended without an ending: strokes %d, coins %d\n", game.strokeCount, game.coinsCollected);
    return false;
}

}  // namespace pelmora
