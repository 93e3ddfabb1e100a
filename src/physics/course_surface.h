// physics/course_surface.h — the analytic height field the ball rolls on and the meshes follow.
#pragma once

namespace pelmora {

extern double holeDepth;        // the cup's floor lies this far below the green at the hole centre

extern double surfaceNormalX;   // upward unit normal of the last normal computation
extern double surfaceNormalY;
extern double surfaceNormalZ;

double courseHeight(double x, double z);     // the ground without the hole; −10.0 off the course
double minValue(double a, double b);
double surfaceHeight(double x, double z);    // the ground with the hole cut in
void computeSurfaceNormal(double x, double z);   // into surfaceNormalX, Y, Z

}  // namespace pelmora
