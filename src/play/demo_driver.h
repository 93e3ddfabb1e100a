// play/demo_driver.h — the game playing itself: at every rest the planner chooses a stroke
// and the demo plays its input through the window's own callbacks, optionally recording it.
#pragma once

#include <cstdint>

#include "play/demo_planner.h"
#include "play/input_log.h"

namespace pelmora {

// Before the demo starts: how widely it searches and where its input is written (none when
// null). The recording replays the demo with `--replay`.
void setUpDemo(const SearchSize& size, InputRecorder* recorder);

// Starts a stroke decision when the ball rests and none is under way, thinks on for a slice,
// then delivers the input due at this step. Both demos call it before every step.
void deliverDemoInput();
bool demoThinking();   // a decision is under way

// The window's idle callback during the demo; the player's own mouse and keys are ignored.
void startWindowDemo();
void demoIdle();

// The demo with no window, no pacing and no pauses; the game's ending ends the process.
// Should the game not end within demoStepLimit steps, it says so and returns 3.
constexpr std::uint64_t demoStepLimit = 10000000;
int runHeadlessDemo();

}  // namespace pelmora
