// physics/course_surface.h — the analytic height field the ball rolls on and the meshes follow.
#pragma once

#include "math/vec3.h"

namespace pelmora {

constexpr double steepNormalY = 0.1;   // ground whose normal has a smaller y is an edge the ball drops off


// The three areas of the course, each one piece of ground; off them lies the −10.0 drop.
enum class CourseArea { off, strip, startSquare, green };

CourseArea courseArea(double x, double z);   // which area's ground lies at (x, z)
double courseHeight(double x, double z);     // the ground without the hole; −10.0 off the course
double areaHeight(CourseArea area, double x, double z);   // that area's ground formula, wherever (x, z) lies
double minValue(double a, double b);
double surfaceHeight(double x, double z);    // the ground with the hole cut in
bool insideCupDisc(double x, double z);      // (x, z) lies within the hole's disc, where the cup is cut
double cupFloor();                           // the cup's floor: holeDepth below the green at the hole centre
Vec3 surfaceNormal(double x, double z);          // the drawn ground's upward unit normal
// The normal the ball rolls on: the drawn ground's, but a ball on the start square or the
// strip meets the step between them with the normal of its own area.
Vec3 groundNormal(double x, double z);
bool steepGround(double x, double z);            // the ball's normal there is too steep to roll on

}  // namespace pelmora
