// demo/demo_driver.h — the game playing itself: at every rest the planner chooses a stroke
// and the demo plays its input through the game's own controls, optionally recording it.
#pragma once

#include <cstdint>
#include <vector>

#include "demo/demo_planner.h"
#include "replay/input_log.h"
#include "simulation/frame_driver.h"

namespace pelmora {

// Should the game not end within demoStepLimit steps, the headless demo says so and stops.
constexpr std::uint64_t demoStepLimit = 10000000;

class Demo {
public:
    // How widely it searches and where its input is written (nowhere when null). The
    // recording replays the demo with `--replay`.
    explicit Demo(const SearchSize& size = SearchSize(), InputRecorder* recorder = nullptr)
        : search(size), recorder(recorder)
    {
    }

    // Starts a stroke decision when the ball rests and none is under way, thinks on for a
    // slice, then delivers the input due at this step. Called before every step.
    void deliverInput(Game& game);
    bool thinking() const { return deciding; }

private:
    SearchSize search;
    InputRecorder* recorder;
    StrokePlanner planner;                // the decision under way
    bool deciding = false;                // ... while there is one
    std::vector<InputEvent> strokeInput;  // the stroke under way
    std::size_t nextStrokeEvent = 0;      // the first of its events not yet delivered
};

// The demo with no window, no pacing and no pauses, until the game ends (true) or
// demoStepLimit steps have passed (false, and it says so). afterStep sees every step but the
// one an ending stops.
bool runHeadlessDemo(Game& game, Demo& demo, const StepWatcher& afterStep = {});

}  // namespace pelmora
