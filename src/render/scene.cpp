/*
 * Sets the OpenGL state the frames start from, compiles the meshes into display lists and fits the
 * projection to the window. The lists' names go into shared variables that the drawing code calls
 * each frame. Every resize also discards the kept picture of the still part.
 */
#include "render/scene.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "game/hole.h"
#include "game/tuning.h"
#include "graphics/display_lists.h"
#include "render/ball_mesh.h"
#include "render/course_mesh.h"
#include "render/models.h"
#include "render/still_part.h"

namespace pelmora {


namespace {

void setUpLight()
{
    const float modelAmbient[] = {0.3f, 0.3f, 0.3f, 1.0f};
    const float lightAmbient[] = {0.0f, 0.0f, 0.0f, 1.0f};
    const float lightDiffuse[] = {1.0f, 1.0f, 1.0f, 1.0f};
    const float lightSpecular[] = {1.0f, 1.0f, 1.0f, 1.0f};
    // OpenGL transforms this by the modelview matrix current when it is set; that happens before
    // any camera is placed, so the light travels with the eye.
    const float lightPosition[] = {1.0f, 0.0f, 0.0f, 1.0f};   // one unit right of the eye

    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, modelAmbient);
    glLightModelf(GL_LIGHT_MODEL_TWO_SIDE, 0.0f);
    glLightfv(GL_LIGHT0, GL_AMBIENT, lightAmbient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, lightDiffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, lightSpecular);
    glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);
}

unsigned int compileList(void (*build)())
{
    // GL_COMPILE records the calls without drawing, so a build's material changes take effect
    // whenever its list is called.
    const unsigned int list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    build();
    glEndList();
    return list;
}

void buildBall() { drawBallMesh(ballRadius, true); }
void buildHole() { buildHoleMesh(holeX, holeZ); }

}  // namespace

double holePatchSizeFor(double radius, double step)
{
    // Truncating and adding one exceeds the diameter even on an exact fit: radius 1.5 with step 1
    // gives 3, then 4, made odd as 5.
    int cells = int(2.0 * radius / step) + 1;
    if (cells % 2 == 0)
        cells += 1;
    return cells * step;
}

const double holePatchSize = holePatchSizeFor(holeRadius, gridStep);

void initScene()
{
    glShadeModel(GL_FLAT);
    glShadeModel(GL_SMOOTH);
    glFrontFace(GL_CW);   // the meshes are wound clockwise as seen from their visible side
    glPolygonMode(GL_FRONT, GL_FILL);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    setUpLight();
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_DEPTH_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glLineWidth(3.0f);
    glPointSize(3.0f);

    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);   // the frame blends only the water

    ballList = compileList(buildBall);
    holeList = compileList(buildHole);
    putterList = compileList(buildPutterMesh);
    courseList = compileList(buildCourseMesh);
    windmillBodyList = compileList(buildWindmillBody);
    windmillRotorList = compileList(buildWindmillRotor);
}

// A minimised window reports height 0; it is taken as 1 so the aspect ratio stays finite.
void reshape(int width, int height)
{
    if (height == 0)
        height = 1;
    glViewport(0, 0, width, height);
    // The kept picture has the old window's size; the next one is made at this size when first
    // needed.
    forgetStillPart(width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, double(width) / double(height), 0.1, 50.0);
    // Frames load their camera without choosing a matrix mode, so modelview must stay selected
    // here.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

}  // namespace pelmora
