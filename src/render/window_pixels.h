// render/window_pixels.h — drawing in window pixels over the frame: the text of the endings,
// the intro's pages and the controls card.
#pragma once

#include <GL/gl.h>

#include <string>
#include <vector>

namespace pelmora {

// The text's lines, split at its newlines.
std::vector<std::string> textLines(const std::string& text);

// While it lives: window pixels, y up, over the whole viewport, with no lighting, depth test
// or culling; the attributes in `saved` (the enable and current ones always) and both
// matrices are as they were once it is gone.
class WindowPixels {
public:
    explicit WindowPixels(GLbitfield saved = 0);
    WindowPixels(const WindowPixels&) = delete;
    WindowPixels& operator=(const WindowPixels&) = delete;
    ~WindowPixels();

    int width() const { return viewport[2]; }
    int height() const { return viewport[3]; }

private:
    GLint viewport[4];
};

}  // namespace pelmora
