// tests/render/support/offscreen_gl.h — the game's frames drawn offscreen: the context and
// pictures of tools/offscreen, and the toolkit's solid cube and torus drawn without a toolkit
// window.
#pragma once

#include <vector>

#include "offscreen/offscreen_context.h"

namespace pelmora::testing {

// The toolkit's solid cube, solid torus and buffer swap need a toolkit window, which an
// offscreen context has not. A program that draws the game's frames offscreen is linked with
// -Wl,--wrap=glutSolidCube,--wrap=glutSolidTorus,--wrap=glutSwapBuffers: the cube and the
// torus are then drawn as the toolkit draws them (outward normals, counter-clockwise seen
// from outside), the swap finishes the frame, and each call is first shown to the observer.
using ToolkitObserver = void (*)(const char* name, std::vector<double> args);
extern ToolkitObserver toolkitObserver;   // none: the calls are only carried out

void drawToolkitCube(double size);
void drawToolkitTorus(double innerRadius, double outerRadius, int sides, int rings);

}  // namespace pelmora::testing
