// render/frame_rendering.h — one drawn frame: camera, course, ball, objects, putter, heads-up row.
#pragma once

namespace pelmora {

void display();   // the window's display callback

}  // namespace pelmora
