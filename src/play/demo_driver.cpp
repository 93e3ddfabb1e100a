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

SearchSize demoSearch;                    // how widely each stroke decision searches
InputRecorder* demoRecorder = nullptr;    // where the delivered input goes, if anywhere
std::vector<InputEvent> strokeInput;      // the stroke under way
std::size_t nextStrokeEvent = 0;          // the first of its events not yet delivered

}  // namespace

void setUpDemo(const SearchSize& size, InputRecorder* recorder)
{
    demoSearch = size;
    demoRecorder = recorder;
    strokeInput.clear();
    nextStrokeEvent = 0;
}

void deliverDemoInput()
{
    if (nextStrokeEvent == strokeInput.size() && !ballMoving) {
        strokeInput = planStroke(demoSearch).events;
        nextStrokeEvent = 0;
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
