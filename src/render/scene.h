// render/scene.h — the window's graphics state, the light, and the display lists built once.
#pragma once

namespace pelmora {

double holePatchSizeFor(double radius, double step);   // the smallest odd number of steps wider than the hole
extern const double holePatchSize;       // side of the square around the hole, an odd number of grid steps

void initScene();                        // once, with the window's context current: the display lists
void reshape(int width, int height);     // the window's reshape callback

}  // namespace pelmora
