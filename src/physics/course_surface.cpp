#include "physics/course_surface.h"

#include <cmath>

#include "game/game_state.h"
#include "math/vec3.h"

namespace pelmora {

double holeDepth = 0.18;

double surfaceNormalX = 0.0;
double surfaceNormalY = 1.0;
double surfaceNormalZ = 0.0;

double courseHeight(double x, double z)
{
    // the connecting strip, which also owns its shared edge with the start square
    if (z <= 2.0 && z >= -2.0 && x <= -2.0 && x >= -4.0)
        return -0.15;
    // the start square: a ridge along both axes, falling towards the four corners
    if (z <= 2.0 && z >= -2.0 && x >= -2.0 && x <= 2.0)
        return minValue(0.35 * (absValue(absValue(x) - absValue(z)) - absValue(x) - absValue(z)), -0.15);
    // the hole's green: ripples around (−6, −4), closer together further out
    if (z < -2.0 && z >= -6.0 && x < -4.0 && x > -8.0) {
        const double dx = x + 6.0;
        const double dz = z + 4.0;
        return 0.1 * std::cos(3.5 * dx * dx + 3.5 * dz * dz) - 0.25;
    }
    return -10.0;
}

double minValue(double a, double b) { return a < b ? a : b; }

double surfaceHeight(double x, double z)
{
    if (length2(x - holeX, z - holeZ) < holeRadius)
        return courseHeight(holeX, holeZ) - holeDepth;
    return courseHeight(x, z);
}

// Finite differences 0.025 either side; the z tangent crossed with the x tangent points up.
void computeSurfaceNormal(double x, double z)
{
    const double dhx = courseHeight(x + 0.025, z) - courseHeight(x - 0.025, z);
    const double dhz = courseHeight(x, z + 0.025) - courseHeight(x, z - 0.025);
    cross3(&surfaceNormalX, &surfaceNormalY, &surfaceNormalZ,
           0.0, dhz, 0.05,
           0.05, dhx, 0.0);
    normalize3(&surfaceNormalX, &surfaceNormalY, &surfaceNormalZ);
}

}  // namespace pelmora
