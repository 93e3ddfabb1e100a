// render/frame_rendering.h — one drawn frame: camera, course, ball, objects, putter, heads-up row.
#pragma once

namespace pelmora {

// True draws every frame whole, blending and the depth test on throughout, as the frame was
// drawn before its work was trimmed; the tests compare the trimmed frames with these.
extern bool wholeFrames;

void display();   // the window's display callback: drawFrame, then the buffers swapped
void drawFrame(); // the frame into the back buffer
void drawBall();  // the ball at its place, turned by its spin

}  // namespace pelmora
