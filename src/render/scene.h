// render/scene.h — the window's graphics state, the light, and the display lists built once.
#pragma once

namespace pelmora {

extern double gridStep;                  // spacing of the course grid
extern double holePatchSize;             // side of the square around the hole, an odd number of steps

double holePatchSizeFor(double radius, double step);   // the smallest odd number of steps wider than the hole

void initScene();                        // once, with the window's context current
void reshape(int width, int height);     // the window's reshape callback

}  // namespace pelmora
