/*
 * Checks the scalar, vector and rotation helpers against results worked out by hand. The cases
 * share no state, so they can run in any order. Exact comparison pins values that must not drift,
 * such as those that follow from a pi of 3.14159, while tolerances allow for rounding elsewhere.
 */
#include "math/vec3.h"

#include <cmath>

#include <gtest/gtest.h>

namespace pelmora {
namespace {

TEST(Vec3, ScalarHelpersGiveTheGamesValues)
{
    EXPECT_EQ(radToDeg(1.0), 57.295827908797776);   // 180 / 3.14159 formed first
    EXPECT_EQ(radToDeg(pi), 180.0);
    EXPECT_EQ(length3(3.0, 4.0, 12.0), 13.0);
    EXPECT_EQ(length2(3.0, 4.0), 5.0);
    EXPECT_EQ(absValue(-2.5), 2.5);
    EXPECT_TRUE(std::signbit(absValue(-0.0)));       // the sign test is x < 0.0
}

TEST(Vec3, WrapAngleKeepsTheTurnWithinAHalfCircleEitherWay)
{
    // The full-precision turn, not 2 · 3.14159: that is about 5.3e-6 shorter, and wrapping turn +
    // 0.5 by it would miss 0.5 by far more than 1e-12.
    const double turn = 2.0 * std::acos(-1.0);
    struct Case { double angle, wrapped; } cases[] = {
        {0.5, 0.5},
        {turn + 0.5, 0.5},
        {-turn - 0.5, -0.5},
        {turn / 2, -turn / 2},    // the half turn itself counts as the negative one
        {-turn / 2, -turn / 2},
        {3 * turn - 1.0, -1.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(wrapAngle(c.angle), c.wrapped, 1e-12) << c.angle;
}

TEST(Vec3, CrossProductInBothForms)
{
    const Vec3 c = cross(Vec3(1, 0, 0), Vec3(0, 1, 0));
    EXPECT_EQ(c.x, 0.0);
    EXPECT_EQ(c.y, 0.0);
    EXPECT_EQ(c.z, 1.0);

    double x, y, z;
    cross3(&x, &y, &z, 1, 0, 0, 0, 1, 0);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
    EXPECT_EQ(z, 1.0);

    cross3(&x, &y, &z, 2, 3, 4, 5, 6, 7);   // (3·7 − 6·4, 5·4 − 2·7, 2·6 − 5·3)
    EXPECT_EQ(x, -3.0);
    EXPECT_EQ(y, 6.0);
    EXPECT_EQ(z, -3.0);
}

TEST(Vec3, OperatorsAndNormalisation)
{
    const Vec3 a(1.5, -2.0, 3.25);
    const Vec3 b(-0.5, 4.0, 1.0);
    // 0.0 · −2.0 is −0.0 in floating point, which EXPECT_EQ accepts as equal to 0.0.
    const Vec3 zero = 0.0 * a;
    EXPECT_EQ(zero.x, 0.0);
    EXPECT_EQ(zero.y, 0.0);
    EXPECT_EQ(zero.z, 0.0);

    const Vec3 left = 0.3 * (a + b);
    const Vec3 right = 0.3 * a + 0.3 * b;
    EXPECT_NEAR(left.x, right.x, 1e-15);
    EXPECT_NEAR(left.y, right.y, 1e-15);
    EXPECT_NEAR(left.z, right.z, 1e-15);
    EXPECT_EQ(dot(a, b), -0.75 - 8.0 + 3.25);

    const Vec3 n = normalize(Vec3(0.0, 3.0, 4.0));
    EXPECT_DOUBLE_EQ(n.y, 0.6);
    EXPECT_DOUBLE_EQ(n.z, 0.8);
}

TEST(Vec3, InPlaceHelpersKeepDirection)
{
    double x = 3.0, y = 4.0;
    normalize2(&x, &y);
    EXPECT_DOUBLE_EQ(x, 0.6);
    EXPECT_DOUBLE_EQ(y, 0.8);

    double a = 2.0, b = 0.0, c = 0.0;
    normalize3(&a, &b, &c);
    EXPECT_EQ(a, 1.0);

    double u = 0.0, v = -3.0, w = 4.0;
    // The length goes from 5 to 2.5e-05, a factor of 5e-6, so v becomes −1.5e-05 and w 2e-05;
    // their ratio stays −0.75.
    setLength3(&u, &v, &w, 2.5e-05);
    EXPECT_DOUBLE_EQ(length3(u, v, w), 2.5e-05);
    EXPECT_DOUBLE_EQ(v / w, -0.75);
}

TEST(Vec3, RotationAboutAxisLeavesTheResidueOf314159)
{
    float x, y, z;
    rotateAboutAxis(&x, &y, &z, 1, 0, 0, 0, 0, 1, float(pi / 2));
    EXPECT_NEAR(x, 0.0000013f, 2e-7f);   // cos(1.570795) is not zero
    // Positive because 1.570795 stops short of the quarter turn; the float nearest the true π/2
    // lies past it and would give about −4.4e-8.
    EXPECT_GT(x, 0.0f);
    EXPECT_FLOAT_EQ(y, 1.0f);
    EXPECT_EQ(z, 0.0f);

    rotateAboutAxis(&x, &y, &z, 0, 1, 0, 1, 0, 0, float(pi / 2));   // y turns towards +z
    EXPECT_NEAR(y, 0.0f, 1e-5f);
    EXPECT_NEAR(z, 1.0f, 1e-6f);
}

}  // namespace
}  // namespace pelmora
