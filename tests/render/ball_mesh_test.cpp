// The dimpled ball and normalizeFloat3, as Mesa receives them.
#include <gtest/gtest.h>

#include <iostream>

#include "render/ball_mesh.h"
#include "render_fixture.h"

namespace pelmora::testing {
namespace {

// Both heights are worked out in double and then narrowed to float, because the tests compare some
// of them for exact equality. The small offset is added in both cases, so the bottom marker lies
// at about -0.039999, not beyond -0.04.
constexpr float markerTop = float(0.04 + 0.000001);
constexpr float markerBottom = float(-0.04 + 0.000001);

class BallMesh : public GameTest {};

TEST_F(BallMesh, DimpledBallIsEachFacetsDimpleThenItsTriangleThenTheTwoMarkers)
{
    // Each of the 320 facets gives two primitives, the dimple at index 2 × facet and the triangle
    // right after it. The two markers follow at 640 and 641.
    const auto prims = primitivesOf(recordCompiledList([] { drawBallMesh(0.04, true); }));
    ASSERT_EQ(prims.size(), 320u * 2 + 2);
    for (int facet = 0; facet < 320; ++facet) {
        const Primitive& dimple = prims[facet * 2];
        const Primitive& triangle = prims[facet * 2 + 1];
        ASSERT_EQ(dimple.mode, GL_TRIANGLE_FAN) << facet;
        // Ten vertices are the centre, eight points around the rim and a ninth that closes the
        // fan.
        ASSERT_EQ(dimple.vertices.size(), 10u) << facet;
        ASSERT_EQ(triangle.mode, GL_TRIANGLES) << facet;
        ASSERT_EQ(triangle.vertices.size(), 3u) << facet;
        for (const Vec& v : triangle.vertices)
            EXPECT_NEAR(lengthOf(v), 0.04f, 1e-6f) << facet;
        // the dimple's centre lies on the flat facet, below the sphere; its rim on the sphere,
        // the ninth rim vertex back on the first
        EXPECT_LT(lengthOf(dimple.vertices[0]), 0.0399f) << facet;
        for (int i = 1; i < 10; ++i)
            EXPECT_NEAR(lengthOf(dimple.vertices[i]), 0.04f, 1e-6f) << facet;
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(dimple.vertices[9][k], dimple.vertices[1][k], 1e-6f) << facet;
    }

    const Primitive& top = prims[640];
    const Primitive& bottom = prims[641];
    for (const Primitive* marker : {&top, &bottom}) {
        EXPECT_EQ(marker->mode, GL_TRIANGLE_FAN);
        ASSERT_EQ(marker->vertices.size(), 5u);
    }
    // Vertices are listed from the centre outwards. The two markers go round in opposite
    // directions, since each must run clockwise when seen from its own side: the top's second
    // corner is (-, +), the bottom's is (+, -).
    const Vec topExpected[5][3] = {{{0, markerTop, 0}}, {{0.006f, markerTop, 0.006f}}, {{-0.006f, markerTop, 0.006f}},
                                   {{-0.006f, markerTop, -0.006f}}, {{0.006f, markerTop, -0.006f}}};
    const Vec bottomExpected[5][3] = {{{0, markerBottom, 0}}, {{0.006f, markerBottom, 0.006f}},
                                      {{0.006f, markerBottom, -0.006f}}, {{-0.006f, markerBottom, -0.006f}},
                                      {{-0.006f, markerBottom, 0.006f}}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(top.vertices[i], topExpected[i][0]) << i;
        EXPECT_EQ(top.normals[i], (Vec{0, 1, 0})) << i;
        EXPECT_EQ(bottom.vertices[i], bottomExpected[i][0]) << i;
        EXPECT_EQ(bottom.normals[i], (Vec{0, -1, 0})) << i;
    }
}

TEST_F(BallMesh, FirstTriangleOfTheBall)
{
    const auto prims = primitivesOf(recordCompiledList([] { drawBallMesh(0.04, true); }));
    ASSERT_GT(prims.size(), 1u);
    // Index 0 is the first facet's dimple, so its flat triangle is at index 1.
    const Primitive& first = prims[1];
    // The sphere is centred on the origin, so a corner's normal is its position divided by the
    // radius. One table therefore checks both the normals and, times 0.04, the vertices.
    const float normals[3][3] = {{-0.525731f, 0, 0.850651f}, {-0.433889f, 0.259892f, 0.862668f},
                                 {-0.273267f, 0, 0.961938f}};
    ASSERT_EQ(first.vertices.size(), 3u);
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(first.normals[i][k], normals[i][k], 1e-6f) << i << "," << k;
            EXPECT_NEAR(first.vertices[i][k], 0.04f * normals[i][k], 1e-7f) << i << "," << k;
        }
}

// Clockwise seen from outside, for the facets and the dimples alike; the markers are
// clockwise seen from above and from below.
TEST_F(BallMesh, EveryPolygonRunsClockwiseSeenFromOutside)
{
    const auto prims = primitivesOf(recordCompiledList([] { drawBallMesh(0.04, true); }));
    int checked = 0;
    for (const Primitive& p : prims) {
        const Vec& c = p.vertices[0];
        if (p.mode == GL_TRIANGLES) {
            // The sum of the corners points from the ball's centre through the middle of the
            // facet. A right-hand normal pointing against it means the corners run clockwise seen
            // from outside.
            const Vec outward = {c[0] + p.vertices[1][0] + p.vertices[2][0], c[1] + p.vertices[1][1] + p.vertices[2][1],
                                 c[2] + p.vertices[1][2] + p.vertices[2][2]};
            EXPECT_LT(dotOf(rightHandNormal(c, p.vertices[1], p.vertices[2]), outward), 0.0f);
            ++checked;
            continue;
        }
        // A fan of n vertices holds n - 2 triangles, each made of the centre and two neighbouring
        // rim points.
        for (std::size_t i = 1; i + 1 < p.vertices.size(); ++i) {
            const Vec outward = p.normals[0];   // the fan's centre normal: out of the sphere or the marker's side
            EXPECT_LT(dotOf(rightHandNormal(c, p.vertices[i], p.vertices[i + 1]), outward), 0.0f);
            ++checked;
        }
    }
    // The count guards against loops that passed because they checked nothing: 320 facets, 8
    // triangles in each of 320 dimples and 3 in each of two markers make 2886.
    EXPECT_EQ(checked, 320 + 320 * 8 + 2 * 3);
}

TEST_F(BallMesh, MaterialsOfTheBallAndItsMarkers)
{
    const auto calls = recordCompiledList([] { drawBallMesh(0.04, true); });
    // The markers set no shininess of their own. OpenGL keeps material state until it is changed,
    // so the ball's 100 still applies to them.
    const std::vector<std::string> expected = {
        "AMBIENT_AND_DIFFUSE 0.8 0.8 0.8 1", "SPECULAR 1 1 1 1", "SHININESS 100",   // the ball
        "AMBIENT_AND_DIFFUSE 1 0.2 0.2 1", "SPECULAR 1 0.5 0.5 1",                 // top marker
        "AMBIENT_AND_DIFFUSE 0 0 0 1", "SPECULAR 0 0 0 1",                          // bottom marker
    };
    EXPECT_EQ(materialCalls(calls), expected);
    // the red marker's colours come after the last facet and before its fan
    const auto names = namesOf(calls);
    // Finds the last glMaterialfv in the list. A glBegin straight after it shows that the colours
    // are set before the vertices they are meant for.
    std::size_t lastMaterial = 0;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == "glMaterialfv")
            lastMaterial = i;
    EXPECT_EQ(names[lastMaterial + 1], "glBegin");
}

TEST_F(BallMesh, KnobIsTheSameSphereSmallerWithoutDimplesAndWithMarkersAtTheBallsHeights)
{
    // Without dimples a facet is a single triangle, so the markers move up to indices 320 and 321.
    const auto prims = primitivesOf(recordCompiledList([] { drawBallMesh(0.02, false); }));
    ASSERT_EQ(prims.size(), 322u);
    for (int i = 0; i < 320; ++i) {
        ASSERT_EQ(prims[i].mode, GL_TRIANGLES);
        for (const Vec& v : prims[i].vertices)
            EXPECT_NEAR(lengthOf(v), 0.02f, 1e-6f);
    }
    // The markers do not shrink with the radius: at 0.02 they still lie at the heights of a ball
    // of 0.04, clear of the sphere.
    for (const Vec& v : prims[320].vertices)
        EXPECT_EQ(v[1], markerTop);
    for (const Vec& v : prims[321].vertices)
        EXPECT_EQ(v[1], markerBottom);
}

TEST_F(BallMesh, NormalizeFloat3ScalesToUnitLength)
{
    // The length is 5, from 9 + 0 + 16 = 25, and the vector is overwritten in place.
    float v[3] = {3, 0, 4};
    normalizeFloat3(v);
    EXPECT_FLOAT_EQ(v[0], 0.6f);
    EXPECT_FLOAT_EQ(v[1], 0.0f);
    EXPECT_FLOAT_EQ(v[2], 0.8f);
}

TEST_F(BallMesh, NormalizeFloat3OfZeroEndsTheGameWithItsMessage)
{
    float v[3] = {0, 0, 0};
    ::testing::internal::CaptureStdout();
    // The test platform ends the game by throwing ProcessEnded, so the exit code can be caught
    // here. If nothing is thrown, code stays -1 and the check fails.
    int code = -1;
    try {
        normalizeFloat3(v);
    } catch (const ProcessEnded& ended) {
        code = ended.code;
    }
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "d = 0\n\n");
    EXPECT_EQ(code, 1);
}

}  // namespace
}  // namespace pelmora::testing
