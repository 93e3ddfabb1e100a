#include "physics/course_surface.h"

#include <cmath>

#include <gtest/gtest.h>

#include "game/game_state.h"
#include "math/vec3.h"
#include "support/game_fixture.h"

namespace pelmora {
namespace {

using CourseSurface = testing::GameTest;

TEST_F(CourseSurface, HeightsAcrossTheCourse)
{
    struct Case { double x, z, height; } cases[] = {
        { 0.75,   0.0, -0.15},   // the tee, on the ridge
        { 1.0,    1.0, -0.7 },   // falling towards the water
        { 2.0,    2.0, -1.4 },   // the start square's corner
        {-2.0,    1.0, -0.15},   // the connecting strip owns the shared edge
        {-3.0,    1.5, -0.15},   // the connecting strip
        {-6.0,   -4.0, -0.15},   // the green at the hole centre
        {-4.0,   -4.0, -10.0},   // x = −4 lies outside the green's open bound
        {-6.0,   -1.9, -10.0},   // beyond the green
        {-3.0,   -2.5, -10.0},   // strip and green touch only at a corner
        { 2.01,   0.0, -10.0},   // off the start square
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(courseHeight(c.x, c.z), c.height) << c.x << ", " << c.z;

    EXPECT_NEAR(courseHeight(-1.999, 1.0), -0.7, 1e-9);   // just inside the square: a step down
    EXPECT_NEAR(courseHeight(-6.5, -4.0), 0.1 * std::cos(3.5 * 0.25) - 0.25, 1e-15);
}

TEST_F(CourseSurface, TheHoleIsCutIntoTheGreen)
{
    EXPECT_DOUBLE_EQ(surfaceHeight(-6.0, -4.0), -0.33);
    EXPECT_EQ(surfaceHeight(-6.0, -3.9), courseHeight(-6.0, -3.9));
    EXPECT_EQ(surfaceHeight(-6.0 + holeRadius, -4.0), courseHeight(-6.0 + holeRadius, -4.0));   // the rim is green
    EXPECT_DOUBLE_EQ(surfaceHeight(-6.0 + 0.087, -4.0), -0.33);
    EXPECT_EQ(surfaceHeight(0.75, 0.0), -0.15);
}

TEST_F(CourseSurface, NormalsPointUp)
{
    const Vec3 strip = surfaceNormal(-3.0, 0.0);   // flat strip
    EXPECT_EQ(strip.x, 0.0);
    EXPECT_EQ(strip.y, 1.0);
    EXPECT_EQ(strip.z, 0.0);

    const Vec3 slope = surfaceNormal(1.0, 0.5);   // height −0.35 at the smaller |z|: falls along +z
    EXPECT_EQ(slope.x, 0.0);
    EXPECT_NEAR(slope.y, 1.0 / std::sqrt(1.0 + 0.49), 1e-12);
    EXPECT_NEAR(slope.z, 0.7 / std::sqrt(1.0 + 0.49), 1e-12);

    const Vec3 edge = surfaceNormal(2.0, 0.5);   // on the edge: one sample falls on the −10.0 ground
    EXPECT_LT(edge.y, 0.1);
    EXPECT_GT(edge.x, 0.9);

    EXPECT_NEAR(surfaceNormal(-6.0, -4.0).y, 1.0, 1e-6);   // inside the hole the green's normal stays
}

}  // namespace
}  // namespace pelmora
