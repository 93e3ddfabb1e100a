#include "physics/course_surface.h"

#include <cmath>

#include "game/hole.h"
#include "game/tuning.h"
#include "math/rounded_trig.h"
#include "math/vec3.h"

namespace pelmora {


CourseArea courseArea(double x, double z)
{
    // the connecting strip, which also owns its shared edge with the start square
    const Area& strip = stripArea;
    if (z <= strip.maxZ && z >= strip.minZ && x <= strip.maxX && x >= strip.minX)
        return CourseArea::strip;
    const Area& square = startSquareArea;
    if (z <= square.maxZ && z >= square.minZ && x >= square.minX && x <= square.maxX)
        return CourseArea::startSquare;
    const Area& green = greenArea;
    if (z < green.maxZ && z >= green.minZ && x < green.maxX && x > green.minX)
        return CourseArea::green;
    return CourseArea::off;
}

double courseHeight(double x, double z) { return areaHeight(courseArea(x, z), x, z); }

double areaHeight(CourseArea area, double x, double z)
{
    switch (area) {
    case CourseArea::strip:
        return -0.15;
    case CourseArea::startSquare:   // a ridge along both axes, falling towards the four corners
        return minValue(0.35 * (absValue(absValue(x) - absValue(z)) - absValue(x) - absValue(z)), -0.15);
    case CourseArea::green: {       // ripples around (−6, −4), closer together further out
        const double dx = x + 6.0;
        const double dz = z + 4.0;
        return 0.1 * roundedCos(3.5 * dx * dx + 3.5 * dz * dz) - 0.25;
    }
    case CourseArea::off:
        break;
    }
    return -10.0;
}

double minValue(double a, double b) { return a < b ? a : b; }

double surfaceHeight(double x, double z)
{
    if (insideCupDisc(x, z))
        return cupFloor();
    return courseHeight(x, z);
}

bool insideCupDisc(double x, double z) { return length2(x - holeX, z - holeZ) < holeRadius; }

double cupFloor() { return courseHeight(holeX, holeZ) - holeDepth; }

namespace {

// The start square and the strip meet in a step: the ground under a ball on one of them is
// that area's own, also where a sample of its slope falls on the other.
double groundHeight(CourseArea ballArea, double x, double z)
{
    const CourseArea area = courseArea(x, z);
    const bool acrossTheStep = (area == CourseArea::strip && ballArea == CourseArea::startSquare) ||
                               (area == CourseArea::startSquare && ballArea == CourseArea::strip);
    return acrossTheStep ? areaHeight(ballArea, x, z) : areaHeight(area, x, z);
}

// Finite differences 0.025 either side; the z tangent crossed with the x tangent points up.
template <typename Height>
void normalAt(double x, double z, Height height, double* nx, double* ny, double* nz)
{
    const double dhx = height(x + 0.025, z) - height(x - 0.025, z);
    const double dhz = height(x, z + 0.025) - height(x, z - 0.025);
    cross3(nx, ny, nz,
           0.0, dhz, 0.05,
           0.05, dhx, 0.0);
    normalize3(nx, ny, nz);
}

}  // namespace

Vec3 surfaceNormal(double x, double z)
{
    Vec3 n(0, 1, 0);
    normalAt(x, z, courseHeight, &n.x, &n.y, &n.z);
    return n;
}

Vec3 groundNormal(double x, double z)
{
    const CourseArea ballArea = courseArea(x, z);
    const auto height = [ballArea](double sx, double sz) { return groundHeight(ballArea, sx, sz); };
    Vec3 n(0, 1, 0);
    normalAt(x, z, height, &n.x, &n.y, &n.z);
    return n;
}

bool steepGround(double x, double z)
{
    const CourseArea ballArea = courseArea(x, z);
    const auto height = [ballArea](double sx, double sz) { return groundHeight(ballArea, sx, sz); };
    double nx = 0.0;
    double ny = 0.0;
    double nz = 0.0;
    normalAt(x, z, height, &nx, &ny, &nz);
    return ny < steepNormalY;
}

}  // namespace pelmora
