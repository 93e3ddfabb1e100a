// render/ball_mesh.h — the dimpled ball: a subdivided icosahedron with a marker on top and below.
#pragma once

namespace pelmora {

extern const float icosahedronVertices[12][3];   // unit vectors from 0.5257311 and 0.8506508
extern const int icosahedronFaces[20][3];        // corner indices, clockwise seen from outside

void normalizeFloat3(float v[3]);                 // to unit length; a zero vector ends the game
void drawBallMesh(double radius, bool dimpled);   // 320 facets and two markers
void drawSphereFacets(double radius, bool dimpled);   // the 320 facets alone, in the material set

// Splits the facet a, b, c (unit vectors) depth times into four and draws the pieces.
void subdivideTriangle(const float a[3], const float b[3], const float c[3], int depth,
                       double radius, bool dimpled);
void drawSphereTriangle(const float a[3], const float b[3], const float c[3], double radius);
void drawDimple(const float centroid[3], const float corner[3]);   // a shallow cone, radius 0.04

}  // namespace pelmora
