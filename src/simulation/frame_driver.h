// simulation/frame_driver.h — one game step at a time, and a drawn frame every 13th.
#pragma once

#include <cstdint>
#include <functional>

#include "course/game.h"

namespace pelmora {

constexpr int stepsPerFrame = 13;           // steps between two drawn frames
constexpr std::uint32_t frameFloorMs = 50;  // at least this long from one frame's checkpoint to the next

// What watches a game between its steps (the map's record); it changes nothing.
using StepWatcher = std::function<void(const Game&)>;

// Object updates, then the physics step unless the ball rests or is held. A game that has
// ended does not step; the step that ends it stops where the ending was met.
void stepGame(Game& game);
// The two halves of stepGame, for a checker that looks at the ball between them: where the
// course objects have had their say on the last step's move.
void stepCourseObjects(Game& game);
void stepBall(Game& game);

bool countStep(FramePace& pace);         // counts the step modulo 13; true at every 13th, the frame's checkpoint
void waitForFrameFloor(FramePace& pace); // sleeps until 50 ms since the last checkpoint, and takes this one
bool paceFrame(FramePace& pace);         // counts the step; every 13th sleeps until 50 ms since the last and says redraw

}  // namespace pelmora
