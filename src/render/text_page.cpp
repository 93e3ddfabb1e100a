/*
 * Lays a text out as one centred block of lines, drawn by drawLines under a WindowPixels
 * projection whose destructor puts the matrices back. A page clears the window first and has no
 * band; a panel draws over the picture already there. Only displayTextPage swaps the buffers, so
 * after the other two that is left to the caller.
 */
#include "render/text_page.h"

#include <GL/freeglut.h>
#include <algorithm>
#include <vector>

#include "render/ending_text.h"
#include "render/window_pixels.h"

namespace pelmora {

namespace {

constexpr int lineHeight = 17;   // pixels: the 15 of the letters and two between lines
constexpr int panelMargin = 12;  // pixels of band around the block

int pixelWidth(const std::string& line)
{
    return glutBitmapLength(GLUT_BITMAP_9_BY_15, reinterpret_cast<const unsigned char*>(line.c_str()));
}

// In window pixels, with no texture either; the band only when asked for.
void drawLines(const std::string& text, bool band)
{
    const std::vector<std::string> lines = textLines(text);
    // Has to live through the drawing below: the coordinates are pixels only under its projection.
    const WindowPixels pixels;
    const int width = pixels.width();
    const int height = pixels.height();
    int widest = 0;
    for (const std::string& line : lines)
        widest = std::max(widest, pixelWidth(line));
    // Text wider than the window starts at its left edge; a raster position left of that would be
    // invalid and the line would not show.
    const int left = std::max(0, (width - widest) / 2);
    // With height 600 and 4 lines, top is (600 + 68) / 2 = 334 and the first baseline 334 - 17 + 4
    // = 321.
    const int top = std::min(height, (height + lineHeight * int(lines.size())) / 2);

    glDisable(GL_TEXTURE_2D);
    if (band) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor4f(0.0f, 0.0f, 0.0f, 0.75f);
        glRecti(left - panelMargin, top - lineHeight * int(lines.size()) - panelMargin, left + widest + panelMargin,
                top + panelMargin);
        glDisable(GL_BLEND);
    }
    // Set before glRasterPos2i, which latches the colour for the bitmaps.
    glColor3ub(endingTextColour[0], endingTextColour[1], endingTextColour[2]);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        glRasterPos2i(left, top - lineHeight * int(i + 1) + 4);   // 4: the letters' part below the baseline
        glutBitmapString(GLUT_BITMAP_9_BY_15, reinterpret_cast<const unsigned char*>(lines[i].c_str()));
    }
}

}  // namespace

void drawTextPage(const std::string& text)
{
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawLines(text, false);
}

void displayTextPage(const std::string& text)
{
    drawTextPage(text);
    glutSwapBuffers();
}

void drawTextPanel(const std::string& text) { drawLines(text, true); }

}  // namespace pelmora
