#include "render/ball_mesh.h"

#include <GL/gl.h>
#include <cmath>
#include <iostream>

#include "graphics/materials.h"
#include "math/vec3.h"
#include "platform/process.h"

namespace pelmora {

namespace {
constexpr float icoX = 0.5257311f;
constexpr float icoZ = 0.8506508f;
constexpr int facetDepth = 2;                // 20 × 4 × 4 = 320 facets, whatever the caller
constexpr double dimpleRadius = 0.04;        // dimples are only asked for on the ball
constexpr double markerHeight = 0.04 + 0.000001;   // just above the ball's top vertex
constexpr float markerHalf = 0.006f;         // the markers are squares of side 0.012

// redMaterial's two colours; the shininess stays as the ball's.
const Material topMarkerColours = {{1, 0.2f, 0.2f, 1}, {1, 0.2f, 0.2f, 1}, {1, 0.5f, 0.5f, 1}, -1};

void scaledVertex(const float v[3], double scale)
{
    glVertex3f(float(v[0] * scale), float(v[1] * scale), float(v[2] * scale));
}

// The normal along a normalised copy of v.
void normalAlong(const float v[3])
{
    float n[3] = {v[0], v[1], v[2]};
    normalizeFloat3(n);
    glNormal3f(n[0], n[1], n[2]);
}

// An open fan of three triangles: the centre, then four corners of the square.
void drawMarker(float normalY, float y, const float corners[4][2])
{
    glBegin(GL_TRIANGLE_FAN);
    glNormal3f(0.0f, normalY, 0.0f);
    glVertex3f(0.0f, y, 0.0f);
    for (int i = 0; i < 4; ++i)
        glVertex3f(corners[i][0], y, corners[i][1]);
    glEnd();
}

}  // namespace

const float icosahedronVertices[12][3] = {
    {-icoX, 0, icoZ}, {icoX, 0, icoZ}, {-icoX, 0, -icoZ}, {icoX, 0, -icoZ},
    {0, icoZ, icoX}, {0, icoZ, -icoX}, {0, -icoZ, icoX}, {0, -icoZ, -icoX},
    {icoZ, icoX, 0}, {-icoZ, icoX, 0}, {icoZ, -icoX, 0}, {-icoZ, -icoX, 0},
};

const int icosahedronFaces[20][3] = {
    {0, 4, 1}, {0, 9, 4}, {9, 5, 4}, {4, 5, 8}, {4, 8, 1},
    {8, 10, 1}, {8, 3, 10}, {5, 3, 8}, {5, 2, 3}, {2, 7, 3},
    {7, 10, 3}, {7, 6, 10}, {7, 11, 6}, {11, 0, 6}, {0, 1, 6},
    {6, 1, 10}, {9, 0, 11}, {9, 11, 2}, {9, 2, 5}, {7, 2, 11},
};

void normalizeFloat3(float v[3])
{
    const float d = float(std::sqrt(double(v[0] * v[0] + v[1] * v[1] + v[2] * v[2])));
    if (d == 0.0f) {
        std::cout << "d = 0\n\n";
        endProcess(1);
    }
    v[0] /= d;
    v[1] /= d;
    v[2] /= d;
}

void drawSphereFacets(double radius, bool dimpled)
{
    for (const auto& face : icosahedronFaces)
        subdivideTriangle(icosahedronVertices[face[0]], icosahedronVertices[face[1]],
                          icosahedronVertices[face[2]], facetDepth, radius, dimpled);
}

void drawBallMesh(double radius, bool dimpled)
{
    applyMaterial(ballMaterial);
    drawSphereFacets(radius, dimpled);

    // The markers keep their size and height whatever the radius.
    const float top = float(markerHeight);
    const float topCorners[4][2] = {{markerHalf, markerHalf}, {-markerHalf, markerHalf},
                                    {-markerHalf, -markerHalf}, {markerHalf, -markerHalf}};
    applyMaterial(topMarkerColours);
    drawMarker(1.0f, top, topCorners);

    // The opposite order of corners, so the bottom marker faces down.
    const float bottom = float(-0.04 + 0.000001);
    const float bottomCorners[4][2] = {{markerHalf, markerHalf}, {markerHalf, -markerHalf},
                                       {-markerHalf, -markerHalf}, {-markerHalf, markerHalf}};
    applyMaterial(blackMaterial);
    drawMarker(-1.0f, bottom, bottomCorners);
}

void subdivideTriangle(const float a[3], const float b[3], const float c[3], int depth,
                       double radius, bool dimpled)
{
    if (depth == 0) {
        const float centroid[3] = {(a[0] + b[0] + c[0]) / 3, (a[1] + b[1] + c[1]) / 3,
                                   (a[2] + b[2] + c[2]) / 3};
        if (dimpled)
            drawDimple(centroid, a);
        drawSphereTriangle(a, b, c, radius);
        return;
    }
    float ab[3], bc[3], ca[3];
    for (int i = 0; i < 3; ++i) {
        ab[i] = a[i] + b[i];
        bc[i] = b[i] + c[i];
        ca[i] = c[i] + a[i];
    }
    normalizeFloat3(ab);
    normalizeFloat3(bc);
    normalizeFloat3(ca);
    subdivideTriangle(a, ab, ca, depth - 1, radius, dimpled);
    subdivideTriangle(b, bc, ab, depth - 1, radius, dimpled);
    subdivideTriangle(c, ca, bc, depth - 1, radius, dimpled);
    subdivideTriangle(ab, bc, ca, depth - 1, radius, dimpled);
}

void drawSphereTriangle(const float a[3], const float b[3], const float c[3], double radius)
{
    glBegin(GL_TRIANGLES);
    for (const float* corner : {a, b, c}) {
        normalAlong(corner);
        scaledVertex(corner, radius);
    }
    glEnd();
}

// The rim starts 0.07 from the centroid towards the facet's first corner, pushed out onto the
// sphere, and turns in eight steps of an eighth turn about the centroid's direction; the ninth
// rim vertex repeats the first and closes the fan. The centre stays on the flat facet, below
// the surface.
void drawDimple(const float centroid[3], const float corner[3])
{
    float towardCorner[3] = {corner[0] - centroid[0], corner[1] - centroid[1], corner[2] - centroid[2]};
    normalizeFloat3(towardCorner);
    float rim[3];
    for (int i = 0; i < 3; ++i)
        rim[i] = centroid[i] + 0.07f * towardCorner[i];
    normalizeFloat3(rim);
    float axis[3] = {centroid[0], centroid[1], centroid[2]};
    normalizeFloat3(axis);

    glBegin(GL_TRIANGLE_FAN);
    glNormal3f(axis[0], axis[1], axis[2]);
    scaledVertex(centroid, dimpleRadius);
    for (int i = 0; i < 9; ++i) {
        const float inward[3] = {centroid[0] - rim[0], centroid[1] - rim[1], centroid[2] - rim[2]};
        normalAlong(inward);
        scaledVertex(rim, dimpleRadius);
        rotateAboutAxis(&rim[0], &rim[1], &rim[2], rim[0], rim[1], rim[2],
                        axis[0], axis[1], axis[2], float(-pi / 4));
    }
    glEnd();
}

}  // namespace pelmora
