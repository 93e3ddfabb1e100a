// tools/offscreen/offscreen_context.h — a real Mesa context without a window (EGL on the
// surfaceless platform, software rendering), and pictures read back from it and saved as PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pelmora {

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

Picture readPicture();   // the current viewport of the framebuffer

// Writes the picture as an RGB file, or as RGBA with its alpha kept.
bool savePng(const Picture& picture, const std::string& path, bool keepAlpha = false);

}  // namespace pelmora
