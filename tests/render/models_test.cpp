// The putter and the windmill, as Mesa receives them.
#include <gtest/gtest.h>

#include "render/models.h"
#include "render_fixture.h"

namespace pelmora::testing {
namespace {

// Records the GL calls of three mesh builders and checks them in two ways: as sequences (primitive
// modes, vertex counts, transforms, materials) and as geometry (radii, heights, normals, winding).
// Each test takes its calls from recordCompiledList and cuts the primitives out with primitivesOf;
// expectShapes and transformsOf bring them into a form that compares with a short table. The
// vertices are the numbers handed to GL, before the recorded translations and rotations act on
// them. Primitives are picked by their drawing order, so one added to a builder shifts the indexes
// used here.
class Models : public GameTest {};

// A primitive reduced to what identifies its kind and size, so that an expected sequence fits in a
// small table.
struct Shape {
    int mode;
    std::size_t vertices;
};

std::vector<Shape> shapesOf(const std::vector<Primitive>& prims)
{
    std::vector<Shape> shapes;
    for (const Primitive& p : prims)
        shapes.push_back({p.mode, p.vertices.size()});
    return shapes;
}

void expectShapes(const std::vector<Primitive>& prims, const std::vector<Shape>& expected)
{
    const auto shapes = shapesOf(prims);
    // The counts must agree before the loop indexes both lists. A failed ASSERT leaves only this
    // helper; the calling test goes on.
    ASSERT_EQ(shapes.size(), expected.size());
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        EXPECT_EQ(shapes[i].mode, expected[i].mode) << "primitive " << i;
        EXPECT_EQ(shapes[i].vertices, expected[i].vertices) << "primitive " << i;
    }
}

// The transforms and state switches of a recording, in order, as text.
std::vector<std::string> transformsOf(const std::vector<GlCall>& calls)
{
    std::vector<std::string> out;
    for (const GlCall& call : calls) {
        // Push and pop have no arguments to show, so a single word each keeps the nesting
        // readable. Calls of other kinds, such as glBegin or glMaterialfv, are dropped.
        if (call.name == "glPushMatrix" || call.name == "glPopMatrix") {
            out.push_back(call.name == "glPushMatrix" ? "push" : "pop");
        } else if (call.name == "glTranslatef" || call.name == "glRotatef" || call.name == "glEnable" ||
                   call.name == "glDisable") {
            // Cuts off the leading "gl": glRotatef with 19, 0, 0, 1 becomes "Rotatef 19 0 0 1".
            std::string text = call.name.substr(2);
            for (double a : call.args) {
                char number[32];
                // Six significant digits hide the tail a float shows once widened to double: 0.04f
                // is about 0.0399999991 and prints as 0.04.
                std::snprintf(number, sizeof number, " %.6g", a);
                text += number;
            }
            out.push_back(text);
        }
    }
    return out;
}

TEST_F(Models, PutterIsHoselHeadShaftGripAndCap)
{
    const auto calls = recordCompiledList(buildPutterMesh);
    const auto prims = primitivesOf(calls);
    expectShapes(prims, {{GL_QUAD_STRIP, 10},   // hosel
                         {GL_POLYGON, 12},      // face
                         {GL_POLYGON, 12},      // back
                         {GL_QUADS, 48},        // rim
                         {GL_QUAD_STRIP, 18},   // shaft
                         {GL_QUAD_STRIP, 18},   // grip
                         {GL_TRIANGLE_FAN, 10}});   // cap
    // The inner pop discards the move by (-0.08, -0.015, 0.012), so the same translation is sent
    // again before the shift of 0.08 and the turn of 19 degrees. Both pushes have their pop, which
    // leaves the matrix as the list found it.
    const std::vector<std::string> transforms = {
        "push", "Translatef 0 -1.24 0", "Translatef 0 0.04 0",
        "push", "Translatef -0.08 -0.015 0.012", "pop",
        "Translatef -0.08 -0.015 0.012", "Translatef 0 0.08 0", "Rotatef 19 0 0 1",
        "pop"};
    EXPECT_EQ(transformsOf(calls), transforms);
    const std::vector<std::string> materials = {
        "AMBIENT_AND_DIFFUSE 0.6 0.6 0.6 1", "SPECULAR 1 1 1 1", "SHININESS 100",
        "AMBIENT 1 0.2 0 1", "DIFFUSE 0 0 0 1", "SPECULAR 0.3 0.3 0.3 1", "SHININESS 100"};
    EXPECT_EQ(materialCalls(calls), materials);
    // the grip's material comes between the shaft and the grip
    const auto names = namesOf(calls);
    // Counts the primitives opened so far. Only the grip's material sets GL_AMBIENT by itself, so
    // that call marks the change; hosel, face, back, rim and shaft have begun by then, which makes
    // 5.
    int begins = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        begins += names[i] == "glBegin";
        if (names[i] == "glMaterialfv" && calls[i].args[1] == GL_AMBIENT) {
            EXPECT_EQ(begins, 5);
        }
    }
}

TEST_F(Models, PutterHeadIsTheOutlineInFrontAndItsSmallerCopyBehindInReverse)
{
    const auto prims = primitivesOf(recordCompiledList(buildPutterMesh));
    ASSERT_EQ(prims.size(), 7u);
    const Primitive& face = prims[1];
    const Primitive& back = prims[2];
    // The outline is scaled by 0.001, so its first x of -125 gives -0.125 on the face and 0.85 ×
    // -0.125 = -0.10625 on the back. The back lists its points in reverse: outline point 0 is back
    // vertex 11.
    for (int i = 0; i < 12; ++i) {
        const float x = putterHeadOutline[i][0] * 0.001f;
        const float y = putterHeadOutline[i][1] * 0.001f;
        EXPECT_NEAR(face.vertices[i][0], x, 1e-7f) << i;
        EXPECT_NEAR(face.vertices[i][1], y, 1e-7f) << i;
        EXPECT_EQ(face.vertices[i][2], 0.0f) << i;
        EXPECT_EQ(face.normals[i], (Vec{0, 0, -1})) << i;
        const Vec& b = back.vertices[11 - i];
        EXPECT_NEAR(b[0], 0.85f * x, 1e-7f) << i;
        EXPECT_NEAR(b[1], 0.6f * y, 1e-7f) << i;
        EXPECT_FLOAT_EQ(b[2], 0.03f) << i;
        EXPECT_NEAR(lengthOf(back.normals[11 - i]), 1.0f, 1e-6f);
        EXPECT_GT(dotOf(back.normals[11 - i], b), 0.0f);   // the back is rounded outwards
    }
    // The loop reads its expected values from the table itself, so these two lines pin entries of
    // the table to fixed numbers.
    EXPECT_EQ(putterHeadOutline[0][0], -125);
    EXPECT_EQ(putterHeadOutline[11][1], -5);
    // the striking face is seen from −z, the back from +z: both clockwise from there
    EXPECT_GT(rightHandNormal(face.vertices[0], face.vertices[3], face.vertices[7])[2], 0.0f);
    // By the right-hand rule, a normal along -z means the points turn clockwise for an eye at +z,
    // the order initScene declares as front. Without the reversal the back would be culled from
    // outside.
    EXPECT_LT(rightHandNormal(back.vertices[0], back.vertices[4], back.vertices[8])[2], 0.0f);
    // the rim joins back point i, back point i + 1, face point i + 1 and face point i
    const Primitive& rim = prims[3];
    for (int i = 0; i < 12; ++i) {
        // The last quad wraps round, i = 11 giving j = 0, so the rim closes. Its corners are
        // compared exactly, because a difference from the head's own points would open a seam.
        const int j = (i + 1) % 12;
        EXPECT_EQ(rim.vertices[i * 4], back.vertices[11 - i]);
        EXPECT_EQ(rim.vertices[i * 4 + 1], back.vertices[11 - j]);
        EXPECT_EQ(rim.vertices[i * 4 + 2], face.vertices[j]);
        EXPECT_EQ(rim.vertices[i * 4 + 3], face.vertices[i]);
        EXPECT_EQ(rim.normals[i * 4 + 2][2], 0.0f);
    }
}

TEST_F(Models, ShaftGripAndCapGoRoundInNineSteps)
{
    const auto prims = primitivesOf(recordCompiledList(buildPutterMesh));
    ASSERT_EQ(prims.size(), 7u);
    const Primitive& shaft = prims[4];
    const Primitive& grip = prims[5];
    const Primitive& cap = prims[6];
    EXPECT_EQ(cap.vertices[0], (Vec{0, 1.015f, 0}));
    // Nine pairs enclose eight faces. Even vertices form the upper ring and odd ones the lower, so
    // the shaft narrows from 0.025 at y = 0.5 to 0.02 at y = 0. Measuring the radius with hypot
    // keeps the check independent of the angle where the ring starts.
    for (int k = 0; k < 9; ++k) {
        EXPECT_NEAR(std::hypot(shaft.vertices[k * 2][0], shaft.vertices[k * 2][2]), 0.025f, 1e-6f);
        EXPECT_EQ(shaft.vertices[k * 2][1], 0.5f);
        EXPECT_NEAR(std::hypot(shaft.vertices[k * 2 + 1][0], shaft.vertices[k * 2 + 1][2]), 0.02f, 1e-6f);
        EXPECT_EQ(shaft.vertices[k * 2 + 1][1], 0.0f);
        EXPECT_NEAR(std::hypot(grip.vertices[k * 2][0], grip.vertices[k * 2][2]), 0.03f, 1e-6f);
        EXPECT_EQ(grip.vertices[k * 2][1], 1.0f);
        // Vertex 0 of the fan is its centre, so rim point k sits at k + 1. The rim repeats the
        // grip's top ring exactly, leaving no gap.
        EXPECT_EQ(cap.vertices[k + 1], grip.vertices[k * 2]);
    }
    // the ninth step closes the ring on the first
    EXPECT_NEAR(shaft.vertices[16][0], shaft.vertices[0][0], 1e-5f);
    EXPECT_NEAR(shaft.vertices[16][2], shaft.vertices[0][2], 1e-4f);
}

TEST_F(Models, WindmillBodyIsBaseEntranceTowerAndRoof)
{
    const auto calls = recordCompiledList(buildWindmillBody);
    const auto prims = primitivesOf(calls);
    expectShapes(prims, {{GL_QUAD_STRIP, 12},    // base wall: 6 pairs, 5 faces
                         {GL_QUADS, 12},         // entrance: 3 quads
                         {GL_QUAD_STRIP, 16},    // tower: 8 pairs
                         {GL_TRIANGLE_FAN, 9}}); // roof
    const std::vector<std::string> materials = {
        "AMBIENT_AND_DIFFUSE 0.4 0.4 0.4 1", "SPECULAR 0.4 0.4 0.4 1", "SHININESS 0",
        "AMBIENT_AND_DIFFUSE 1 0.2 0.2 1", "SPECULAR 1 0.5 0.5 1", "SHININESS 10"};
    EXPECT_EQ(materialCalls(calls), materials);
    // The body is neither moved nor turned, so its vertices can be measured directly in the
    // model's own coordinates.
    EXPECT_EQ(transformsOf(calls), (std::vector<std::string>{"push", "pop"}));
    EXPECT_NEAR(prims[3].vertices[0][1], 1.725f, 1e-6f);   // the roof's apex
}

// The base's corners run from 30 to 330 degrees: no wall between 330 and 30, facing +x.
TEST_F(Models, WindmillBaseLeavesItsPlusXFaceOpenForTheEntrance)
{
    const auto prims = primitivesOf(recordCompiledList(buildWindmillBody));
    ASSERT_EQ(prims.size(), 4u);
    const Primitive& base = prims[0];
    for (int k = 0; k < 6; ++k) {
        // k = 0 gives 30 degrees, a corner at x = 0.5196, z = 0.3; k = 5 gives 330 degrees, the
        // same x with z = -0.3. The open face lies between these two.
        const double corner = (30.0 + 60.0 * k) * 3.14159 / 180.0;
        const Vec& top = base.vertices[k * 2];
        const Vec& bottom = base.vertices[k * 2 + 1];
        EXPECT_NEAR(top[0], 0.6 * std::cos(corner), 1e-4) << k;
        EXPECT_NEAR(top[2], 0.6 * std::sin(corner), 1e-4) << k;
        EXPECT_NEAR(top[1], 0.3f, 1e-6f);
        EXPECT_EQ(bottom[1], 0.0f);
        // each pair's normal points to the middle of the face that follows
        EXPECT_NEAR(std::atan2(base.normals[k * 2][2], base.normals[k * 2][0]),
                    std::atan2(std::sin(corner + 3.14159 / 6), std::cos(corner + 3.14159 / 6)), 1e-4);
        // all wall vertices left of the open face's plane at x = 0.6 cos 30°
        EXPECT_LT(top[0], 0.6 * std::cos(3.14159 / 6) + 1e-4);
    }
    // the entrance reaches into the base from the open face: 15 deep, 16 wide, 10 high
    const Primitive& entrance = prims[1];
    float minX = 10;
    for (const Vec& v : entrance.vertices)
        minX = std::min(minX, v[0]);
    // One unit of the model is 0.015 here: a depth of 15 gives 0.225 and puts the inner end at
    // about 0.2946, a height of 10 gives 0.15 and a width of 16 gives 0.24.
    EXPECT_NEAR(minX, 0.6 * std::cos(3.14159 / 6) - 0.225, 1e-4);
    EXPECT_NEAR(entrance.vertices[1][1], 0.15f, 1e-6f);
    EXPECT_NEAR(entrance.vertices[1][2] - entrance.vertices[6][2], 0.24f, 1e-4f);
    // the walls of the base and of the tower run clockwise seen from outside
    const Primitive& tower = prims[2];
    for (const Primitive* strip : {&base, &tower})
        for (std::size_t k = 0; k + 3 < strip->vertices.size(); k += 2) {
            // Vertices k and k + 1 are the top and bottom of one pair, k + 2 and k + 3 those of
            // the next. The sum of both tops without y points from the axis through the middle of
            // the face; it serves as outward because the walls stand round the y axis.
            const Vec& a = strip->vertices[k];
            const Vec outward = {a[0] + strip->vertices[k + 2][0], 0, a[2] + strip->vertices[k + 2][2]};
            EXPECT_LT(dotOf(rightHandNormal(a, strip->vertices[k + 1], strip->vertices[k + 3]), outward), 0.0f) << k;
        }
    // the tower's last face repeats its first
    EXPECT_NEAR(tower.vertices[14][0], tower.vertices[2][0], 1e-4f);
    EXPECT_NEAR(tower.vertices[14][2], tower.vertices[2][2], 1e-4f);
}

TEST_F(Models, RotorIsAxleFourArmsAndSailsWithCullingOffThenOnAgain)
{
    const auto calls = recordCompiledList(buildWindmillRotor);
    const auto prims = primitivesOf(calls);
    std::vector<Shape> expected = {{GL_QUAD_STRIP, 10}};   // axle
    for (int arm = 0; arm < 4; ++arm) {
        expected.push_back({GL_QUAD_STRIP, 10});           // arm
        expected.push_back({GL_QUADS, 4});                 // sail
    }
    expectShapes(prims, expected);

    // A sail is one quad without thickness, which culling would hide from one side.
    std::vector<std::string> transforms = {"push", "Disable 2884", "Rotatef -90 0 0 1", "Translatef 0 0.6 0"};
    // The quarter turn about y stands outside the push and adds up from arm to arm: 90, 180, 270,
    // 360. The turn about z is undone by each pop.
    for (int arm = 0; arm < 4; ++arm)
        for (const char* step : {"Rotatef 90 0 1 0", "push", "Rotatef -90 0 0 1", "pop"})
            transforms.push_back(step);
    transforms.push_back("Enable 2884");
    transforms.push_back("pop");
    EXPECT_EQ(transformsOf(calls), transforms);
    EXPECT_EQ(GL_CULL_FACE, 2884);

    // culling is on again when the list has run
    glEnable(GL_CULL_FACE);
    const GLuint list = glGenLists(1);
    // GL_COMPILE stores the calls without running them, so the culling state changes only at
    // glCallList.
    glNewList(list, GL_COMPILE);
    buildWindmillRotor();
    glEndList();
    glCallList(list);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    glDeleteLists(list, 1);

    // the axle: radius 0.075, 0.6 long; the arm from 0.09 to 1.575; the sail beside it
    EXPECT_NEAR(std::hypot(prims[0].vertices[0][0], prims[0].vertices[0][2]), 0.075f, 1e-6f);
    EXPECT_NEAR(prims[0].vertices[1][1], 0.6f, 1e-6f);
    EXPECT_NEAR(prims[1].vertices[0][1], 0.09f, 1e-6f);
    EXPECT_NEAR(prims[1].vertices[1][1], 1.575f, 1e-6f);
    const std::vector<std::string> sail = {"AMBIENT_AND_DIFFUSE 1 0.2 0.2 1", "SPECULAR 1 0.5 0.5 1", "SHININESS 10"};
    const auto materials = materialCalls(calls);
    // Nine primitives with three material calls each make 27: the axle has 0 to 2, the first arm 3
    // to 5 and the first sail 6 to 8.
    ASSERT_EQ(materials.size(), 3u * 9);
    EXPECT_EQ(std::vector<std::string>(materials.begin() + 6, materials.begin() + 9), sail);
    // The products are formed in double and then narrowed; the exact comparison needs the mesh to
    // arrive at the same floats, about (0, 1.5, 0.525).
    EXPECT_EQ(prims[2].vertices[2], (Vec{0, float(100 * 0.015), float(35 * 0.015)}));
    EXPECT_EQ(prims[2].normals[0], (Vec{-1, 0, 0}));
}

}  // namespace
}  // namespace pelmora::testing
