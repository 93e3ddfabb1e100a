/*
 * Switches OpenGL to pixel coordinates for the length of a scope, and splits text into lines.
 */
#include "render/window_pixels.h"

#include <GL/glu.h>

#include <sstream>

namespace pelmora {

// Empty lines are kept, but a final newline adds none; an empty text gives no lines.
std::vector<std::string> textLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

WindowPixels::WindowPixels(GLbitfield saved)
{
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Pushed before the disables below, so that the pop brings the caller's switches back.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | saved);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluOrtho2D(0.0, viewport[2], 0.0, viewport[3]);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

WindowPixels::~WindowPixels()
{
    // This first pop relies on modelview still being the current matrix mode.
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}

}  // namespace pelmora
