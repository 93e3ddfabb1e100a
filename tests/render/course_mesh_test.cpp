// The course grid, the hole patch and the ball's shadow, as Mesa receives them.
#include <gtest/gtest.h>

#include "game/hole.h"
#include "math/vec3.h"
#include "physics/course_surface.h"
#include "render/course_mesh.h"
#include "render_fixture.h"

namespace pelmora::testing {
namespace {

class CourseMesh : public GameTest {};

struct Cell {
    float x, z;   // the centre, from the first triangle's diagonal
};

// The dark half has one triangle per cell, whose first and third corners are opposite ends of the
// diagonal, so their mean is the centre. The first cell runs from (-8.05, -6.05) to (-7.95,
// -5.95), which gives (-8, -6).
std::vector<Cell> cellsOf(const Primitive& darkHalf)
{
    std::vector<Cell> cells;
    for (std::size_t i = 0; i + 2 < darkHalf.vertices.size(); i += 3) {
        const Vec& a = darkHalf.vertices[i];
        const Vec& c = darkHalf.vertices[i + 2];
        cells.push_back({(a[0] + c[0]) / 2, (a[2] + c[2]) / 2});
    }
    return cells;
}

// The 4072 cells are 60 × 40 on the tee side plus 41 × 41 on the hole side, less the 9 left open
// around the hole. The dark halves form one primitive and the light halves the other, so the
// material changes only once between them.
TEST_F(CourseMesh, GridIsTwoTrianglesForEachOf4072Cells)
{
    const auto calls = recordCompiledList(buildCourseMesh);
    const auto prims = primitivesOf(calls);
    ASSERT_EQ(prims.size(), 2u);
    for (const Primitive& p : prims) {
        EXPECT_EQ(p.mode, GL_TRIANGLES);
        EXPECT_EQ(p.vertices.size(), 4072u * 3);
    }
    const std::vector<std::string> materials = {
        "AMBIENT_AND_DIFFUSE 0.2 0.8 0.2 1", "SPECULAR 0 0 0 1", "SHININESS 10",
        "AMBIENT_AND_DIFFUSE 0.4 1 0.4 1", "SPECULAR 1 1 1 1", "SHININESS 100",
    };
    EXPECT_EQ(materialCalls(calls), materials);
    const auto names = namesOf(calls);
    // One normal for each vertex: 4072 cells × 2 triangles × 3 corners.
    EXPECT_EQ(std::count(names.begin(), names.end(), "glNormal3f"), 24432);

    // Counts triangle corners, not distinct grid points, so a point shared by several triangles is
    // counted once for each of them.
    int offCourse = 0;
    for (const Primitive& p : prims)
        for (const Vec& v : p.vertices)
            offCourse += v[1] == -10.0f;
    EXPECT_EQ(offCourse, 782);
}

// Each cell's light triangle covers the other side of the same diagonal.
TEST_F(CourseMesh, EachCellIsSplitAlongItsDiagonal)
{
    const auto prims = primitivesOf(recordCompiledList(buildCourseMesh));
    ASSERT_EQ(prims.size(), 2u);
    const auto& dark = prims[0].vertices;
    const auto& light = prims[1].vertices;
    // The corners on the diagonal are compared for exact equality. Coordinates that differed even
    // in the last bit could open hairline gaps between the two halves.
    for (std::size_t i = 0; i < dark.size(); i += 3) {
        EXPECT_EQ(light[i], dark[i + 2]);       // (x + h, z + h)
        EXPECT_EQ(light[i + 2], dark[i]);       // (x − h, z − h)
        EXPECT_EQ(light[i + 1][0], dark[i][0]); // (x − h, z + h)
        EXPECT_EQ(light[i + 1][2], dark[i + 2][2]);
    }
}

TEST_F(CourseMesh, CellsFillTheTeeSideAndTheHoleSideAroundTheHolePatch)
{
    const auto prims = primitivesOf(recordCompiledList(buildCourseMesh));
    ASSERT_EQ(prims.size(), 2u);
    int teeSide = 0;
    int holeSide = 0;
    // Cells are 0.1 wide and one is centred on the hole, so the nine missing ones have centres at
    // most 0.1 away along both axes. The nearest that remain are 0.2 away along at least one axis.
    for (const Cell& cell : cellsOf(prims[0])) {
        // no cell centre inside the open square of 0.3 around the hole
        EXPECT_FALSE(std::abs(cell.x - -6.0f) < 0.15f - 1e-4f && std::abs(cell.z - -4.0f) < 0.15f - 1e-4f)
            << cell.x << ", " << cell.z;
        // the column near x = −4 and the row near z = −2 belong to the hole side
        if (cell.x > -3.95f && cell.z > -1.95f)
            ++teeSide;
        else if (cell.x < -3.95f && cell.z < -1.95f)
            ++holeSide;
        else
            ADD_FAILURE() << "a cell in an open quadrant at " << cell.x << ", " << cell.z;
    }
    // At 0.1 a cell, the tee side spans x from -3.95 to 2.05 and z from -1.95 to 2.05, which is 60
    // × 40. The hole side spans x from -8.05 to -3.95 and z from -6.05 to -1.95, which is 41 × 41,
    // and 3 × 3 of those are left open.
    EXPECT_EQ(teeSide, 60 * 40);
    EXPECT_EQ(holeSide, 41 * 41 - 9);
}

// The rim of both rectangles drops to the −10 of the ground off the course.
TEST_F(CourseMesh, BorderCornersOffTheCourseLieAtMinusTen)
{
    const auto prims = primitivesOf(recordCompiledList(buildCourseMesh));
    ASSERT_EQ(prims.size(), 2u);
    // Cells are drawn from the hole side's far corner to the tee side's far corner, so the first
    // and last vertices are two opposite extremes of the course.
    const Vec& first = prims[0].vertices.front();   // (−8.05, −6.05) of the first cell
    EXPECT_NEAR(first[0], -8.05f, 1e-5f);
    EXPECT_NEAR(first[2], -6.05f, 1e-5f);
    EXPECT_EQ(first[1], -10.0f);
    const Vec& last = prims[0].vertices.back();     // (2.05, 2.05) of the last cell
    EXPECT_NEAR(last[0], 2.05f, 1e-5f);
    EXPECT_NEAR(last[2], 2.05f, 1e-5f);
    EXPECT_EQ(last[1], -10.0f);
}

TEST_F(CourseMesh, GridVerticesCarryTheSurfaceNormalAndRunClockwiseFromAbove)
{
    const auto prims = primitivesOf(recordCompiledList(buildCourseMesh));
    for (const Primitive& p : prims)
        for (std::size_t i = 0; i < p.vertices.size(); i += 3) {
            const Vec n = rightHandNormal(p.vertices[i], p.vertices[i + 1], p.vertices[i + 2]);
            ASSERT_LT(n[1], 0.0f) << i;   // seen from above the corners run clockwise
        }
    // One sample, the second corner of the 34th triangle. It ties the drawn normals to
    // surfaceNormal from the physics, so the lighting follows the slope that function reports.
    const Vec& v = prims[0].vertices[100];
    const Vec3 normal = surfaceNormal(v[0], v[2]);
    EXPECT_NEAR(prims[0].normals[100][0], normal.x, 1e-4);
    EXPECT_NEAR(prims[0].normals[100][1], normal.y, 1e-4);
    EXPECT_NEAR(prims[0].normals[100][2], normal.z, 1e-4);
}

TEST_F(CourseMesh, HolePatchIsCollarAndLipThenCupThenFlagstickThenKnob)
{
    const auto calls = recordCompiledList([] { buildHoleMesh(holeX, holeZ); });
    const auto prims = primitivesOf(calls);
    // Three quad primitives, then the knob's 320 plain facets and 2 markers.
    ASSERT_EQ(prims.size(), 3u + 322);
    EXPECT_EQ(prims[0].mode, GL_QUADS);
    // The ring around the hole has 20 segments. Collar and lip share one primitive because they
    // share the green material; quads 0 to 19 are the collar and 20 to 39 the lip.
    EXPECT_EQ(prims[0].vertices.size(), (20u + 20) * 4);   // collar, then lip
    EXPECT_EQ(prims[1].mode, GL_QUADS);
    EXPECT_EQ(prims[1].vertices.size(), (20u + 1) * 4);    // wall, then floor
    EXPECT_EQ(prims[2].mode, GL_QUADS);
    EXPECT_EQ(prims[2].vertices.size(), 7u * 4);           // flagstick

    const std::vector<std::string> head = {
        "AMBIENT_AND_DIFFUSE 0.2 0.8 0.2 1", "SPECULAR 0 0 0 1", "SHININESS 10",     // green
        "AMBIENT_AND_DIFFUSE 0.8 0.8 0.8 1", "SPECULAR 1 1 1 1", "SHININESS 50",     // pale grey
        "AMBIENT_AND_DIFFUSE 0.5 0.5 0.5 1", "SPECULAR 1 1 1 1", "SHININESS 100",    // grey
        "AMBIENT_AND_DIFFUSE 0.8 0.8 0.8 1", "SPECULAR 1 1 1 1", "SHININESS 100",    // the knob
    };
    const auto materials = materialCalls(calls);
    ASSERT_GE(materials.size(), head.size());
    // Only the start of the list is compared, because the knob's two markers add colours of their
    // own after it.
    EXPECT_EQ(std::vector<std::string>(materials.begin(), materials.begin() + head.size()), head);

    // the knob: a sphere of radius 0.02 at the stick's top, 1.47 above the course
    std::vector<std::vector<double>> translations;
    for (const GlCall& call : calls)
        if (call.name == "glTranslatef")
            translations.push_back(call.args);
    ASSERT_EQ(translations.size(), 1u);
    EXPECT_FLOAT_EQ(float(translations[0][0]), -6.0f);
    EXPECT_NEAR(translations[0][1], 1.47, 1e-6);
    EXPECT_FLOAT_EQ(float(translations[0][2]), -4.0f);
    // Vertices are recorded before the translation is applied, so their distance is measured from
    // the knob's own centre. The loop stops before the knob's two markers, which are not on its
    // sphere.
    for (int i = 3; i < 3 + 320; ++i)
        for (const Vec& v : prims[i].vertices)
            EXPECT_NEAR(lengthOf(v), 0.02f, 1e-6f);

    const auto names = namesOf(calls);
    // The translation stands between two pushes and two pops, so drawing the hole leaves the
    // matrix as it found it.
    const std::vector<std::string> nesting = {"glPushMatrix", "glPushMatrix", "glTranslatef", "glPopMatrix", "glPopMatrix"};
    std::vector<std::string> transforms;
    for (const auto& name : names)
        if (name == "glPushMatrix" || name == "glPopMatrix" || name == "glTranslatef")
            transforms.push_back(name);
    EXPECT_EQ(transforms, nesting);
}

TEST_F(CourseMesh, CollarFillsTheSquareBetweenTheGridAndTheHolesRim)
{
    const auto prims = primitivesOf(recordCompiledList([] { buildHoleMesh(holeX, holeZ); }));
    ASSERT_FALSE(prims.empty());
    const auto& v = prims[0].vertices;
    // These are x and z of the first quad: two corners on the hole's rim, then two on the outer
    // square. For the first, the offsets from the hole at (-6, -4) are 0.039951 and 0.078408, at a
    // distance of 0.088.
    const float firstQuad[4][2] = {{-5.960049f, -3.921592f}, {-5.937775f, -3.937775f}, {-5.842f, -3.842f}, {-5.9052f, -3.842f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(v[i][0], firstQuad[i][0], 1e-5f) << i;
        EXPECT_NEAR(v[i][2], firstQuad[i][1], 1e-5f) << i;
        EXPECT_FLOAT_EQ(v[i][1], float(courseHeight(v[i][0], v[i][2]))) << i;
    }
    int outerCorners = 0;
    for (int q = 0; q < 20; ++q)
        for (int i = 0; i < 4; ++i) {
            const Vec& p = v[q * 4 + i];
            const float dx = p[0] + 6.0f;
            const float dz = p[2] + 4.0f;
            // Corners 0 and 1 of a collar quad are the inner ones, 2 and 3 the outer ones. The
            // loops over lip and stick rely on a similar split of a quad into its first and last
            // pair.
            if (i < 2) {
                EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), 0.088f, 1e-5f) << q;   // on the hole's rim
            } else {
                // The larger of the two offsets is constant along a square's outline, as the
                // distance is along a circle. At 0.158 the collar reaches 0.008 under or over the
                // grid, whose opening is only 0.15 from the hole, so no seam is left between them.
                EXPECT_NEAR(std::max(std::abs(dx), std::abs(dz)), 0.158f, 1e-5f) << q;   // on the square
                // A point is a corner of the square only if both offsets are 0.158; along a side
                // only one of them is.
                outerCorners += std::abs(std::abs(dx) - 0.158f) < 1e-5f && std::abs(std::abs(dz) - 0.158f) < 1e-5f;
            }
        }
    EXPECT_EQ(outerCorners, 8);   // each of the square's 4 corners where one side starts and where another ends
}

TEST_F(CourseMesh, CupRunsFromTheLipDownToTheFloorAndTheFlagstickUpToTheKnob)
{
    const auto prims = primitivesOf(recordCompiledList([] { buildHoleMesh(holeX, holeZ); }));
    ASSERT_GE(prims.size(), 3u);
    const float floor = -0.33f;
    // The physics gives the same depth at the hole's centre as the drawn floor, so a ball lying in
    // the cup rests on what is seen.
    EXPECT_NEAR(surfaceHeight(holeX, holeZ), -0.33, 1e-12);
    // The lip follows the collar's 20 quads in the same primitive, hence the start at 20.
    for (int q = 20; q < 40; ++q) {   // the lip: from the ground to 0.012 below it
        const auto* quad = &prims[0].vertices[q * 4];
        const auto* normals = &prims[0].normals[q * 4];
        for (int i = 0; i < 4; ++i) {
            const float ground = float(courseHeight(quad[i][0], quad[i][2]));
            EXPECT_NEAR(quad[i][1], i < 2 ? ground : ground - 0.012f, 1e-6f) << q;
        }
        // lit towards the hole's axis at the top, unlit at the bottom
        EXPECT_LT(normals[0][0] * (quad[0][0] + 6.0f) + normals[0][2] * (quad[0][2] + 4.0f), 0.0f);
        // A zero normal gets no directional light, so the shading fades from the lit top edge to
        // the dark bottom edge.
        EXPECT_EQ(normals[3], (Vec{0, 0, 0}));
    }
    for (int q = 0; q < 20; ++q) {    // the wall: from below the lip down to the floor
        const auto* quad = &prims[1].vertices[q * 4];
        // The wall starts where the lip ends, 0.012 below the ground at that point. The top edge
        // follows the slope while the bottom edge is level.
        EXPECT_NEAR(quad[0][1], float(courseHeight(quad[0][0], quad[0][2])) - 0.012f, 1e-6f) << q;
        EXPECT_FLOAT_EQ(quad[2][1], floor) << q;
        EXPECT_FLOAT_EQ(quad[3][1], floor) << q;
    }
    // Vertices 80 to 83 are the quad after the 20 of the wall. The square's corners are 0.088 from
    // the centre along x, the hole's radius, so it covers the whole round opening.
    for (int i = 80; i < 84; ++i) {   // the floor square, unlit
        EXPECT_FLOAT_EQ(prims[1].vertices[i][1], floor);
        EXPECT_NEAR(std::abs(prims[1].vertices[i][0] + 6.0f), 0.088f, 1e-6f);
        EXPECT_EQ(prims[1].normals[i], (Vec{0, 0, 0}));
    }
    for (std::size_t i = 0; i < prims[2].vertices.size(); ++i) {   // the stick
        const Vec& p = prims[2].vertices[i];
        EXPECT_NEAR(std::hypot(p[0] + 6.0f, p[2] + 4.0f), 0.01f, 1e-6f);
        // In each of the stick's 7 quads the first two corners stand on the floor and the last two
        // reach the knob's height.
        EXPECT_NEAR(p[1], i % 4 < 2 ? floor : 1.47f, 1e-6f);
        // the normals point out of the stick
        EXPECT_GT(prims[2].normals[i][0] * (p[0] + 6.0f) + prims[2].normals[i][2] * (p[2] + 4.0f), 0.0f);
    }
}

TEST_F(CourseMesh, ShadowIsADiscOnTheGroundWhateverTheBallsHeight)
{
    // The second ball hangs in the air, yet the same ground heights are expected for both, so the
    // shadow may take only x and z from the ball.
    for (double height : {0.0, 0.7}) {
        game.ball.x = 1.0;
        game.ball.y = height;
        game.ball.z = 0.5;
        std::vector<GlCall> calls;
        {
            GlRecording recording;
            drawBallShadow(game.ball);
            // The calls are copied out while the recording is still alive, since it ends with this
            // block.
            calls = recording.calls();
        }
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        const auto prims = primitivesOf(calls);
        ASSERT_EQ(prims.size(), 1u);
        const Primitive& fan = prims[0];
        EXPECT_EQ(fan.mode, GL_TRIANGLE_FAN);
        ASSERT_EQ(fan.vertices.size(), 1u + 33);
        // The centre lies 0.01 above the course and the rim only 0.005, so the disc is slightly
        // domed and stays off the ground it would otherwise share a depth with.
        EXPECT_EQ(fan.vertices[0], (Vec{1.0f, float(courseHeight(1.0, 0.5) + 0.01), 0.5f})) << height;
        for (std::size_t i = 1; i < fan.vertices.size(); ++i) {
            const Vec& p = fan.vertices[i];
            EXPECT_NEAR(std::hypot(p[0] - 1.0f, p[2] - 0.5f), 0.034f, 1e-6f);
            // The height is taken under each rim point separately, so the shadow bends with the
            // slope instead of cutting into it.
            EXPECT_FLOAT_EQ(p[1], float(courseHeight(p[0], p[2]) + 0.005));
            EXPECT_EQ(fan.normals[i], (Vec{0, 0, 0}));
        }
        // the last rim point, at 6.4 radians, has passed the first
        EXPECT_NEAR(fan.vertices[33][0], float(1.0 + std::cos(6.4) * 0.034), 1e-6f);
        // Both colours are black and the rim normals are zero, so the disc stays dark wherever the
        // light is.
        const std::vector<std::string> black = {"AMBIENT_AND_DIFFUSE 0 0 0 1", "SPECULAR 0 0 0 1"};
        EXPECT_EQ(materialCalls(calls), black);
    }
}

}  // namespace
}  // namespace pelmora::testing
