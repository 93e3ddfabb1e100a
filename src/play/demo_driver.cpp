#include "play/demo_driver.h"

#include <GL/freeglut.h>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "game/game_state.h"
#include "platform/clock.h"
#include "play/replay_driver.h"
#include "play/stroke_map.h"
#include "simulation/frame_driver.h"

namespace pelmora {

namespace {

// A decision is spread over the steps while the ball rests: the planner plays its tries for
// at most trialStepsPerStep simulated steps before each step of the game, and the stroke is
// struck from the state thinkingSteps after the rest. Counted in steps, not time, so the demo
// thinks alike and plays the same game on every machine.
constexpr std::uint64_t thinkingSteps = 80 * stepsPerFrame;   // four seconds of frames
constexpr std::uint64_t trialStepsPerStep = 800;

SearchSize demoSearch;                    // how widely each stroke decision searches
InputRecorder* demoRecorder = nullptr;    // where the delivered input goes, if anywhere
StrokePlanner planner;                    // the decision under way
bool thinking = false;                    // ... while there is one
std::vector<InputEvent> strokeInput;      // the stroke under way
std::size_t nextStrokeEvent = 0;          // the first of its events not yet delivered

}  // namespace

void setUpDemo(const SearchSize& size, InputRecorder* recorder)
{
    demoSearch = size;
    demoRecorder = recorder;
    thinking = false;
    strokeInput.clear();
    nextStrokeEvent = 0;
}

bool demoThinking() { return thinking; }

void deliverDemoInput()
{
    if (!thinking && nextStrokeEvent == strokeInput.size() && !ballMoving) {
        planner.begin(demoSearch, thinkingSteps);
        thinking = true;
    }
    if (thinking && (planner.work(trialStepsPerStep) || gameSteps >= planner.strikeStep())) {
        planner.finish();
        strokeInput = planner.plan().events;
        nextStrokeEvent = 0;
        thinking = false;
    }
    while (nextStrokeEvent < strokeInput.size() && strokeInput[nextStrokeEvent].step <= gameSteps) {
        const InputEvent& event = strokeInput[nextStrokeEvent++];
        deliverEvent(event);
        if (demoRecorder)
            demoRecorder->write(event);
    }
}

void startWindowDemo()
{
    ignorePlayerInput();
    glutIdleFunc(demoIdle);
}

void demoIdle()
{
    deliverDemoInput();
    idleOnMap();
}

int runHeadlessDemo()
{
    installSleep([](std::uint32_t) {});   // the ending's pause is for a player watching
    while (gameSteps < demoStepLimit) {
        deliverDemoInput();
        stepGame();
        recordMapStep();
    }
    std::printf("demo ended without an ending: strokes %d, coins %d\n", strokeCount, coinsCollected);
    return 3;
}

}  // namespace pelmora
