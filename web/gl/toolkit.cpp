// The toolkit calls of GL/freeglut.h in the browser: the callbacks kept for the page's events,
// the redraw request, and the solid cube and torus as the toolkit draws them (outward normals,
// counter-clockwise seen from outside).
#include "toolkit.h"

#include <GL/freeglut.h>

#include <cmath>

namespace {

void (*mouseCallback)(int, int, int, int) = nullptr;
void (*motionCallback)(int, int) = nullptr;
void (*specialCallback)(int, int, int) = nullptr;
void (*idleCallback)() = nullptr;
bool redisplayPosted = false;   // glutPostRedisplay since the last takeRedisplay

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
    const float h = float(size / 2);
    // per face: the outward normal, then its corners counter-clockwise seen from outside
    const float faces[6][5][3] = {
        {{1, 0, 0}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}},
        {{-1, 0, 0}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}},
        {{0, 1, 0}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {-h, h, h}},
        {{0, -1, 0}, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}},
        {{0, 0, 1}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {h, -h, h}},
        {{0, 0, -1}, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}},
    };
    glBegin(GL_QUADS);
    for (const auto& face : faces) {
        glNormal3f(face[0][0], face[0][1], face[0][2]);
        for (int i = 1; i < 5; ++i)
            glVertex3f(face[i][0], face[i][1], face[i][2]);
    }
    glEnd();
}

// The ring lies in the x-y plane around the z axis; the tube's circle turns about it.
void glutSolidTorus(GLdouble innerRadius, GLdouble outerRadius, GLint sides, GLint rings)
{
    const double turn = 2 * M_PI;
    glBegin(GL_QUADS);
    for (int j = 0; j < rings; ++j)
        for (int i = 0; i < sides; ++i) {
            const int corners[4][2] = {{j, i}, {j + 1, i}, {j + 1, i + 1}, {j, i + 1}};
            for (const auto& corner : corners) {
                const double psi = turn * corner[0] / rings;
                const double phi = turn * corner[1] / sides;
                const double ring = outerRadius + innerRadius * std::cos(phi);
                glNormal3f(float(std::cos(phi) * std::cos(psi)), float(std::cos(phi) * std::sin(psi)), float(std::sin(phi)));
                glVertex3f(float(ring * std::cos(psi)), float(ring * std::sin(psi)), float(innerRadius * std::sin(phi)));
            }
        }
    glEnd();
}

}  // extern "C"
