/*
 * Clears the window to a plain blue and shows it, drawing nothing else.
 */
#include "controls/frame_rendering.h"

#include <GL/freeglut.h>

namespace pelmora {

void display()
{
    glClearColor(0.0f, 0.2f, 1.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glutSwapBuffers();
}

}  // namespace pelmora
