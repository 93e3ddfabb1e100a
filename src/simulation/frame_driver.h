// simulation/frame_driver.h — the idle callback: one game step per call, a redraw every 13th.
#pragma once

#include <cstdint>

namespace pelmora {

constexpr int stepsPerFrame = 13;           // steps between two drawn frames
constexpr std::uint32_t frameFloorMs = 50;  // at least this long from one frame's checkpoint to the next

extern int idleCounter;                 // steps counted modulo 13
extern std::uint32_t lastPaceTime;      // clock time of the last checkpoint, ms (0 at start)
extern std::uint64_t gameSteps;         // steps played so far; recorded input is placed by it

void stepGame();    // object updates, then the physics step unless the ball rests or is held
bool countStep();   // counts the step modulo 13; true at every 13th, the frame's checkpoint
void waitForFrameFloor();   // sleeps until 50 ms since the last checkpoint, and takes this one
// The two halves of stepGame, for a checker that looks at the ball between them: where the
// course objects have had their say on the last step's move.
void stepCourseObjects();
void stepBall();
bool paceFrame();   // counts the step; every 13th sleeps until 50 ms since the last and says redraw
void idle();        // the window's idle callback: stepGame, paceFrame, and the redraw request

}  // namespace pelmora
