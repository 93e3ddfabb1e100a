// render/frame_rendering.h — one drawn frame: camera, course, ball, objects, putter, heads-up row.
#pragma once

#include "course/game.h"

namespace pelmora {

// True draws every frame whole, blending and the depth test on throughout, as the frame was
// drawn before its work was trimmed; the tests compare the trimmed frames with these.
extern bool wholeFrames;

// The frame moves the camera's eye (its distance follows the ball's speed frame by frame);
// nothing else of the game changes.
// A raced game's ghost, when there is one, is drawn beside the game's own ball.
void display(Game& game, const Game* ghost = nullptr);     // drawFrame, then the buffers swapped
void drawFrame(Game& game, const Game* ghost = nullptr);   // the frame into the back buffer
void drawBall(const Ball& ball);   // the ball at its place, turned by its spin

}  // namespace pelmora
