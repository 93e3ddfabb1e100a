#include "render/models.h"

#include <GL/gl.h>
#include <cmath>

#include "game/game_state.h"
#include "graphics/materials.h"
#include "math/vec3.h"
#include "render/ball_mesh.h"

namespace pelmora {

const float putterHeadOutline[12][2] = {
    {-125, -20}, {-75, -36}, {-21, -40}, {88, -37}, {99, -33}, {110, -8},
    {112, 7}, {97, 26}, {-10, 35}, {-108, 26}, {-129, 16}, {-129, -5},
};

namespace {

constexpr double thousandth = 0.001;   // the putter is drawn in thousandths
constexpr double windmillUnit = 0.015; // the windmill's design unit
constexpr int outlinePoints = 12;

struct Point {
    float x, y, z;
};

void vertex(Point p) { glVertex3f(p.x, p.y, p.z); }

// The normal along a normalised copy of p.
void normalAlong(Point p)
{
    float n[3] = {p.x, p.y, p.z};
    normalizeFloat3(n);
    glNormal3f(n[0], n[1], n[2]);
}

void horizontalNormal(double a) { glNormal3f(float(std::cos(a)), 0.0f, float(std::sin(a))); }

void putterVertex(double x, double y, double z)
{
    glVertex3f(float(x * thousandth), float(y * thousandth), float(z * thousandth));
}

Point facePoint(int i)
{
    return {float(putterHeadOutline[i][0] * thousandth), float(putterHeadOutline[i][1] * thousandth), 0.0f};
}

// The back outline: smaller and 0.03 behind the face.
Point backPoint(int i)
{
    const Point p = facePoint(i);
    return {float(0.85 * p.x), float(0.6 * p.y), 0.03f};
}

// A square tube that widens upwards.
void emitHosel()
{
    glBegin(GL_QUAD_STRIP);
    glNormal3f(0.0f, 0.0f, 1.0f);
    putterVertex(13, 90, 13);
    putterVertex(8, 0, 8);
    putterVertex(-13, 90, 13);
    putterVertex(-8, 0, 8);
    glNormal3f(-1.0f, 0.0f, 0.0f);
    putterVertex(-13, 90, -13);
    putterVertex(-8, 0, -8);
    glNormal3f(0.0f, 0.0f, -1.0f);
    putterVertex(13, 90, -13);
    putterVertex(8, 0, -8);
    glNormal3f(1.0f, 0.0f, 0.0f);
    putterVertex(13, 90, 13);
    putterVertex(8, 0, 8);
    glEnd();
}

// A slab: the striking face looks along −z, the back is rounded by its normals.
void emitHead()
{
    glBegin(GL_POLYGON);
    glNormal3f(0.0f, 0.0f, -1.0f);
    for (int i = 0; i < outlinePoints; ++i)
        vertex(facePoint(i));
    glEnd();

    glBegin(GL_POLYGON);
    for (int i = outlinePoints - 1; i >= 0; --i) {
        normalAlong(backPoint(i));
        vertex(backPoint(i));
    }
    glEnd();

    glBegin(GL_QUADS);
    for (int i = 0; i < outlinePoints; ++i) {
        const int j = (i + 1) % outlinePoints;
        const Point front = facePoint(i);
        const Point nextFront = facePoint(j);
        normalAlong(backPoint(i));
        vertex(backPoint(i));
        normalAlong(backPoint(j));
        vertex(backPoint(j));
        normalAlong({nextFront.x, nextFront.y, 0.0f});
        vertex(nextFront);
        normalAlong({front.x, front.y, 0.0f});
        vertex(front);
    }
    glEnd();
}

// A tube over eight steps of an eighth turn, its ninth pair closing it: radius rTop at yTop
// and rBottom at yBottom. The shaft and the grip share it.
void emitTube(double rTop, double yTop, double rBottom, double yBottom)
{
    glBegin(GL_QUAD_STRIP);
    for (double a = 0.0; a < 2 * pi + pi / 4; a += pi / 4) {
        horizontalNormal(a);
        glVertex3f(float(rTop * std::cos(a)), float(yTop), float(rTop * std::sin(a)));
        glVertex3f(float(rBottom * std::cos(a)), float(yBottom), float(rBottom * std::sin(a)));
    }
    glEnd();
}

void emitCap()
{
    glBegin(GL_TRIANGLE_FAN);
    glNormal3f(0.0f, 1.0f, 0.0f);
    glVertex3f(0.0f, 1.015f, 0.0f);
    for (double a = 0.0; a < 2 * pi + pi / 4; a += pi / 4) {
        horizontalNormal(a);
        glVertex3f(float(0.03 * std::cos(a)), 1.0f, float(0.03 * std::sin(a)));
    }
    glEnd();
}

// A point at radius r and angle t of the windmill's plan, at height y, all in design units.
void millVertex(double r, double t, double y)
{
    const double u = windmillUnit;
    glVertex3f(float(r * u * std::cos(t)), float(y * u), float(r * u * std::sin(t)));
}

// The same point moved by (dx, 0, dz) design units.
void movedMillVertex(double r, double t, double y, double dx, double dz)
{
    const double u = windmillUnit;
    glVertex3f(float(r * u * std::cos(t) + dx * u), float(y * u), float(r * u * std::sin(t) + dz * u));
}

// Two side walls and a ceiling sloping from the open face into the base; a is the base
// loop's variable after the loop, one turn past the open face's corners.
void emitEntrance(double a)
{
    const double cornerA = a - pi / 6;   // the corner at 30 degrees
    const double cornerB = a - pi / 2;   // the corner at −30 degrees
    glBegin(GL_QUADS);
    glNormal3f(1.0f, 0.0f, 0.0f);
    millVertex(40, cornerA, 20);
    glNormal3f(0.0f, 0.0f, -1.0f);
    movedMillVertex(40, cornerA, 10, -15, -12);
    movedMillVertex(40, cornerA, 0, -15, -12);
    glNormal3f(1.0f, 0.0f, 0.0f);
    millVertex(40, cornerA, 0);

    millVertex(40, cornerB, 20);
    millVertex(40, cornerB, 0);
    glNormal3f(0.0f, 0.0f, 1.0f);
    movedMillVertex(40, cornerB, 0, -15, 12);
    movedMillVertex(40, cornerB, 10, -15, 12);

    glNormal3f(1.0f, 0.0f, 0.0f);
    millVertex(40, cornerA, 20);
    millVertex(40, cornerB, 20);
    glNormal3f(0.0f, -1.0f, 0.0f);
    movedMillVertex(40, cornerB, 10, -15, 12);
    movedMillVertex(40, cornerA, 10, -15, -12);
    glEnd();
}

// A square rod along the model's y axis, radius r, from y0 to y1 design units.
void emitSquareRod(double r, double y0, double y1)
{
    const double u = windmillUnit;
    glBegin(GL_QUAD_STRIP);
    for (double a = 0.0; a < 2 * pi + pi / 2; a += pi / 2) {
        horizontalNormal(a);
        glVertex3f(float(r * u * std::cos(a)), float(y0 * u), float(r * u * std::sin(a)));
        glVertex3f(float(r * u * std::cos(a)), float(y1 * u), float(r * u * std::sin(a)));
    }
    glEnd();
}

// A flat trapezoid beside the arm, narrower at the hub.
void emitSail()
{
    const double u = windmillUnit;
    glBegin(GL_QUADS);
    glNormal3f(-1.0f, 0.0f, 0.0f);
    glVertex3f(0.0f, float(10 * u), float(3 * u));
    glVertex3f(0.0f, float(105 * u), float(3 * u));
    glVertex3f(0.0f, float(100 * u), float(35 * u));
    glVertex3f(0.0f, float(10 * u), float(20 * u));
    glEnd();
}

}  // namespace

// The list's origin is the swing's pivot, 1.2 above the ball's centre.
void buildPutterMesh()
{
    applyMaterial(metalMaterial);
    glPushMatrix();
    {
        glTranslatef(0.0f, float(-(ballRadius + 1.2)), 0.0f);
        glTranslatef(0.0f, float(ballRadius), 0.0f);
        glPushMatrix();
        {
            glTranslatef(float(-80 * thousandth), float(-15 * thousandth), float(12 * thousandth));
            emitHosel();
        }
        glPopMatrix();
        emitHead();

        // The shaft starts 0.08 up the hosel and leans 19 degrees.
        glTranslatef(float(-80 * thousandth), float(-15 * thousandth), float(12 * thousandth));
        glTranslatef(0.0f, float(80 * thousandth), 0.0f);
        glRotatef(19.0f, 0.0f, 0.0f, 1.0f);
        emitTube(0.025, 0.5, 0.02, 0.0);
        applyMaterial(gripMaterial);
        emitTube(0.03, 1.0, 0.025, 0.5);
        emitCap();
    }
    glPopMatrix();
}

// The base wall stops one face short: the face between the corners at 330 and 30 degrees,
// looking along +x, stays open for the entrance. Each pair's normal points to the middle of
// the face that follows it.
void buildWindmillBody()
{
    glPushMatrix();
    {
        applyMaterial(stoneMaterial);
        glBegin(GL_QUAD_STRIP);
        double a = pi / 3;
        for (; a < 2 * pi; a += pi / 3) {
            horizontalNormal(a);
            millVertex(40, a - pi / 6, 20);
            millVertex(40, a - pi / 6, 0);
        }
        glEnd();
        emitEntrance(a);

        // The tower tapers from the base's radius 40 to 15 at height 100; its last face
        // repeats the first.
        glBegin(GL_QUAD_STRIP);
        for (double t = 0.0; t < 2 * pi + pi / 3; t += pi / 3) {
            horizontalNormal(t);
            millVertex(15, t - pi / 6, 100);
            millVertex(40, t - pi / 6, 20);
        }
        glEnd();

        applyMaterial(redMaterial);
        glBegin(GL_TRIANGLE_FAN);
        glNormal3f(0.0f, 1.0f, 0.0f);
        glVertex3f(0.0f, float(115 * windmillUnit), 0.0f);
        for (double t = 0.0; t < 2 * pi + pi / 3; t += pi / 3) {
            horizontalNormal(t);
            millVertex(15, t - pi / 6, 100);
        }
        glEnd();
    }
    glPopMatrix();
}

// The model's +y runs along the world's +x, the axis the windmill turns the rotor about.
void buildWindmillRotor()
{
    glPushMatrix();
    {
        applyMaterial(metalMaterial);
        glDisable(GL_CULL_FACE);
        glRotatef(-90.0f, 0.0f, 0.0f, 1.0f);
        emitSquareRod(5, 0, 40);
        glTranslatef(0.0f, float(40 * windmillUnit), 0.0f);
        for (int arm = 0; arm < 4; ++arm) {
            glRotatef(90.0f, 0.0f, 1.0f, 0.0f);
            glPushMatrix();
            {
                glRotatef(-90.0f, 0.0f, 0.0f, 1.0f);
                applyMaterial(metalMaterial);
                emitSquareRod(2.5, 6, 105);
                applyMaterial(redMaterial);
                emitSail();
            }
            glPopMatrix();
        }
        glEnable(GL_CULL_FACE);
    }
    glPopMatrix();
}

}  // namespace pelmora
