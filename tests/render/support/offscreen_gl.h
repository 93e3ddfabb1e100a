// tests/render/support/offscreen_gl.h — a real Mesa context without a window (EGL on the
// surfaceless platform, software rendering), pictures read back from it, and the toolkit's
// solid cube drawn without a toolkit window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pelmora::testing {

// An RGBA picture read from the framebuffer, its first row at the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    const std::uint8_t* pixel(int x, int y) const { return &rgba[(std::size_t(y) * width + x) * 4]; }
};

// Creates the context with an 800 × 600 (or the given) colour and depth buffer and makes it
// current; false, with the reason on standard error, if Mesa cannot give one.
bool makeOffscreenContext(int width = 800, int height = 600);

Picture readPicture();                                        // the current framebuffer
bool savePng(const Picture& picture, const std::string& path);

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
