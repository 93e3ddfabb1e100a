#include "render/ending_text.h"

#include <GL/freeglut.h>
#include <algorithm>
#include <string>
#include <vector>

#include "render/frame_rendering.h"
#include "render/window_pixels.h"

namespace pelmora {

namespace {

constexpr double strokeFontHeight = 119.05;   // the toolkit's Roman letters, from base to top
constexpr double lineSpacing = 1.6;           // baseline to baseline, in letter heights
constexpr double largestLetters = 56.0;       // pixels: a short text stops growing here
constexpr double widthShare = 0.92;           // of the window the longest line may fill
constexpr double captionRow = 34.0;           // pixels the caption's row adds under the band

double strokeLength(const std::string& line)
{
    return glutStrokeLength(GLUT_STROKE_ROMAN, reinterpret_cast<const unsigned char*>(line.c_str()));
}

void drawBand(double width, double bottom, double top)
{
    glColor4f(0.0f, 0.0f, 0.0f, 0.65f);
    glBegin(GL_QUADS);
    glVertex2d(0.0, bottom);
    glVertex2d(width, bottom);
    glVertex2d(width, top);
    glVertex2d(0.0, top);
    glEnd();
}

}  // namespace

// In window pixels, y up, with no lighting, depth or culling: flat gold strokes of the
// toolkit's Roman font, one scale for every line so that the longest fits.
void drawEndingText(const char* text, const char* caption)
{
    const std::vector<std::string> lines = textLines(text);
    const WindowPixels pixels(GL_LINE_BIT);
    const double width = pixels.width();
    const double height = pixels.height();
    double longest = 1.0;
    for (const std::string& line : lines)
        longest = std::max(longest, strokeLength(line));
    const double letters = std::min(largestLetters, widthShare * width / longest * strokeFontHeight);
    const double scale = letters / strokeFontHeight;
    const double step = letters * lineSpacing;
    const double blockTop = height / 2.0 + step * double(lines.size()) / 2.0;

    const double bandBottom = blockTop - step * double(lines.size()) - letters * 0.5;
    drawBand(width, caption ? bandBottom - captionRow : bandBottom, blockTop + letters * 0.2);
    glColor3ub(endingTextColour[0], endingTextColour[1], endingTextColour[2]);
    if (caption) {
        const auto* letters18 = reinterpret_cast<const unsigned char*>(caption);
        glRasterPos2d((width - glutBitmapLength(GLUT_BITMAP_HELVETICA_18, letters18)) / 2.0,
                      bandBottom - captionRow + 10.0);
        glutBitmapString(GLUT_BITMAP_HELVETICA_18, letters18);
    }
    glLineWidth(float(std::max(2.0, letters / 8.0)));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        glPushMatrix();
        const double baseline = blockTop - step * double(i + 1) + (step - letters) / 2.0;
        glTranslated((width - strokeLength(lines[i]) * scale) / 2.0, baseline, 0.0);
        glScaled(scale, scale, 1.0);
        glutStrokeString(GLUT_STROKE_ROMAN, reinterpret_cast<const unsigned char*>(lines[i].c_str()));
        glPopMatrix();
    }
}

void displayEnding(Game& game, const char* text, const Game* ghost, const char* caption)
{
    drawFrame(game, ghost);
    drawEndingText(text, caption);
    glutSwapBuffers();
}

}  // namespace pelmora
