#include "render/course_mesh.h"

#include <GL/gl.h>
#include <cmath>

#include "game/game_state.h"
#include "game/hole.h"
#include "graphics/materials.h"
#include "math/vec3.h"
#include "physics/course_surface.h"
#include "render/ball_mesh.h"
#include "render/scene.h"
#include "render/surface_vertices.h"

namespace pelmora {


namespace {

constexpr double collarMargin = 0.008;   // the collar overlaps the grid by this on every side
constexpr double flagstickRadius = 0.01;

// The tee side (x > −4, z > −2) and the hole side (x < −4, z < −2), without the square
// left for the hole patch.
bool cellDrawn(double x, double z)
{
    const double half = holePatchSize / 2;
    const bool outsidePatch = x <= holeX - half || x >= holeX + half ||
                              z <= holeZ - half || z >= holeZ + half;
    return outsidePatch && (z > greenArea.maxZ || x < greenArea.maxX) && (x > greenArea.maxX || z < greenArea.maxZ);
}

// Every drawn cell's triangle on one side of its diagonal. The loops accumulate their
// variables, which decides which cells near the edges are drawn.
void emitGridHalf(bool firstHalf)
{
    const double h = gridStep / 2;
    for (double x = courseExtent.minX; x < courseExtent.maxX; x += gridStep)
        for (double z = courseExtent.minZ; z < courseExtent.maxZ; z += gridStep) {
            if (!cellDrawn(x, z))
                continue;
            if (firstHalf) {
                surfaceVertex(x - h, z - h);
                surfaceVertex(x + h, z - h);
                surfaceVertex(x + h, z + h);
            } else {
                surfaceVertex(x + h, z + h);
                surfaceVertex(x - h, z + h);
                surfaceVertex(x - h, z - h);
            }
        }
}

void horizontalNormal(double a, double sign)
{
    glNormal3f(float(sign * std::cos(a)), 0.0f, float(sign * std::sin(a)));
}

// Each side of the square is cut into 5 steps and joined to a quarter of the hole's rim.
void emitCollar(double cx, double cz)
{
    const double r = holeRadius;
    const double half = holePatchSize / 2 + collarMargin;
    const double d = (pi / 2) / 5;
    const double w = (half + half) / 5;
    double a = pi / 4;
    double s = half;
    for (int i = 0; i < 5; ++i) {
        surfaceVertex(cx + r * std::cos(a + d), cz + r * std::sin(a + d));
        surfaceVertex(cx + r * std::cos(a), cz + r * std::sin(a));
        surfaceVertex(cx + s, cz + half);
        surfaceVertex(cx + s - w, cz + half);

        surfaceVertex(cx - r * std::cos(a + d), cz - r * std::sin(a + d));
        surfaceVertex(cx - r * std::cos(a), cz - r * std::sin(a));
        surfaceVertex(cx - s, cz - half);
        surfaceVertex(cx - s + w, cz - half);

        surfaceVertex(cx - r * std::sin(a + d), cz + r * std::cos(a + d));
        surfaceVertex(cx - r * std::sin(a), cz + r * std::cos(a));
        surfaceVertex(cx - half, cz + s);
        surfaceVertex(cx - half, cz + s - w);

        surfaceVertex(cx + r * std::sin(a + d), cz - r * std::cos(a + d));
        surfaceVertex(cx + r * std::sin(a), cz - r * std::cos(a));
        surfaceVertex(cx + half, cz - s);
        surfaceVertex(cx + half, cz - s + w);

        a += d;
        s -= w;
    }
}

// The top of the cup wall in the grass colour: lit towards the hole's axis at its upper edge,
// unlit at its lower edge.
void emitLip(double cx, double cz)
{
    const double r = holeRadius;
    const double d = (pi / 2) / 5;
    for (double a = pi / 4; a < 9 * pi / 4; a += d) {
        horizontalNormal(a, -1.0);
        groundVertex(cx + r * std::cos(a), cz + r * std::sin(a));
        horizontalNormal(a + d, -1.0);
        groundVertex(cx + r * std::cos(a + d), cz + r * std::sin(a + d));
        glNormal3f(0.0f, 0.0f, 0.0f);
        raisedVertex(cx + r * std::cos(a + d), cz + r * std::sin(a + d), -cupLipDepth);
        raisedVertex(cx + r * std::cos(a), cz + r * std::sin(a), -cupLipDepth);
    }
}

// The wall from below the lip down to the floor, then the floor square, larger than the
// wall's circle. The zero normals darken the wall downwards and leave the floor unlit.
void emitCup(double cx, double cz, double floor)
{
    const double r = holeRadius;
    const double d = (pi / 2) / 5;
    for (double a = pi / 4; a < 9 * pi / 4; a += d) {
        horizontalNormal(a, -1.0);
        raisedVertex(cx + r * std::cos(a), cz + r * std::sin(a), -cupLipDepth);
        horizontalNormal(a + d, -1.0);
        raisedVertex(cx + r * std::cos(a + d), cz + r * std::sin(a + d), -cupLipDepth);
        glNormal3f(0.0f, 0.0f, 0.0f);
        vertexXZY(cx + r * std::cos(a + d), cz + r * std::sin(a + d), floor);
        vertexXZY(cx + r * std::cos(a), cz + r * std::sin(a), floor);
    }
    glNormal3f(0.0f, 0.0f, 0.0f);
    vertexXZY(cx + r, cz - r, floor);
    vertexXZY(cx + r, cz + r, floor);
    vertexXZY(cx - r, cz + r, floor);
    vertexXZY(cx - r, cz - r, floor);
}

// Seven quads a radian apart; the last overlaps the first.
void emitFlagstick(double cx, double cz, double floor, double top)
{
    const double r = flagstickRadius;
    for (double a = 0.0; a < 2 * pi; a += 1.0) {
        horizontalNormal(a, 1.0);
        vertexXZY(cx + r * std::cos(a), cz + r * std::sin(a), floor);
        horizontalNormal(a + 1.0, 1.0);
        vertexXZY(cx + r * std::cos(a + 1.0), cz + r * std::sin(a + 1.0), floor);
        vertexXZY(cx + r * std::cos(a + 1.0), cz + r * std::sin(a + 1.0), top);
        horizontalNormal(a, 1.0);
        vertexXZY(cx + r * std::cos(a), cz + r * std::sin(a), top);
    }
}

}  // namespace

void buildCourseMesh()
{
    applyMaterial(greenMaterial);
    glBegin(GL_TRIANGLES);
    emitGridHalf(true);
    glEnd();
    applyMaterial(lightGreenMaterial);
    glBegin(GL_TRIANGLES);
    emitGridHalf(false);
    glEnd();
}

// The floor and the flagstick stand at surfaceHeight, which reads the hole's own centre.
void buildHoleMesh(double cx, double cz)
{
    const double floor = surfaceHeight(cx, cz);
    const double top = floor + flagstickHeight;
    glPushMatrix();
    {
        applyMaterial(greenMaterial);
        glBegin(GL_QUADS);
        emitCollar(cx, cz);
        emitLip(cx, cz);
        glEnd();

        applyMaterial(paleGreyMaterial);
        glBegin(GL_QUADS);
        emitCup(cx, cz, floor);
        glEnd();

        applyMaterial(greyMaterial);
        glBegin(GL_QUADS);
        emitFlagstick(cx, cz, floor, top);
        glEnd();

        glPushMatrix();
        {
            glTranslatef(float(cx), float(top), float(cz));
            drawBallMesh(ballRadius / 2, false);
        }
        glPopMatrix();
    }
    glPopMatrix();
}

// A disc on the ground under the ball, whatever the ball's height; its 33 rim points pass
// the first one to close it.
void drawBallShadow(const Ball& ball, const Material& material, double above)
{
    const double radius = ballRadius * 0.85;
    applyMaterial(material);
    glNormal3f(0.0f, 0.0f, 0.0f);
    glBegin(GL_TRIANGLE_FAN);
    raisedVertex(ball.x, ball.z, 0.01 + above);
    for (double a = 0.0; a < 2 * pi + 0.3; a += 0.2)
        raisedVertex(ball.x + std::cos(a) * radius, ball.z + std::sin(a) * radius, 0.005 + above);
    glEnd();
}

}  // namespace pelmora
