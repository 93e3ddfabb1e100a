// The toolkit calls of GL/freeglut.h in the browser: the callbacks kept for the page's events,
// the redraw request, and the solid cube and torus as the toolkit draws them.
#include "toolkit.h"

#include <GL/freeglut.h>

#include "graphics/toolkit_shapes.h"

namespace {

void (*mouseCallback)(int, int, int, int) = nullptr;
void (*motionCallback)(int, int) = nullptr;
void (*specialCallback)(int, int, int) = nullptr;
void (*idleCallback)() = nullptr;
bool redisplayPosted = false;   // glutPostRedisplay since the last takeRedisplay

void sendCorner(const float* normal, const float* vertex)
{
    glNormal3f(normal[0], normal[1], normal[2]);
    glVertex3f(vertex[0], vertex[1], vertex[2]);
}

}  // namespace

namespace pelmora::web {

void deliverMouseButton(int button, int state, int x, int y)
{
    if (mouseCallback)
        mouseCallback(button, state, x, y);
}

void deliverMouseMotion(int x, int y)
{
    if (motionCallback)
        motionCallback(x, y);
}

void deliverSpecialKey(int key, int x, int y)
{
    if (specialCallback)
        specialCallback(key, x, y);
}

void runIdle()
{
    if (idleCallback)
        idleCallback();
}

bool takeRedisplay()
{
    const bool posted = redisplayPosted;
    redisplayPosted = false;
    return posted;
}

}  // namespace pelmora::web

extern "C" {

void glutMouseFunc(void (*callback)(int, int, int, int)) { mouseCallback = callback; }
void glutMotionFunc(void (*callback)(int, int)) { motionCallback = callback; }
void glutSpecialFunc(void (*callback)(int, int, int)) { specialCallback = callback; }
void glutIdleFunc(void (*callback)()) { idleCallback = callback; }
void glutPostRedisplay() { redisplayPosted = true; }
void glutSwapBuffers() {}   // the page shows the canvas when the animation frame returns

void glutSolidCube(GLdouble size)
{
    glBegin(GL_QUADS);
    pelmora::forEachCubeCorner(size, sendCorner);
    glEnd();
}

void glutSolidTorus(GLdouble innerRadius, GLdouble outerRadius, GLint sides, GLint rings)
{
    glBegin(GL_QUADS);
    pelmora::forEachTorusCorner(innerRadius, outerRadius, sides, rings, sendCorner);
    glEnd();
}

}  // extern "C"
