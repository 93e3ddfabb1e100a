// render/frame_rendering.h — one drawn frame: camera, course, ball, objects, putter, heads-up row.
#pragma once

namespace pelmora {

void display();   // the window's display callback: drawFrame, then the buffers swapped
void drawFrame(); // the frame into the back buffer
void drawBall();  // the ball at its place, turned by its spin

}  // namespace pelmora
