// The graphics state, the light, the six lists and the projection, as Mesa receives them.
#include <gtest/gtest.h>

#include <GL/glu.h>

#include "graphics/display_lists.h"
#include "render/ball_mesh.h"
#include "render/course_mesh.h"
#include "render/models.h"
#include "render/scene.h"
#include "render_fixture.h"

namespace pelmora::testing {
namespace {

// Runs initScene and reshape on a live GL context and checks both the calls sent and the state
// that results. The recording of initScene is split at the first glGenLists: settingsOf turns the
// part before it into text, and the list test walks the rest, comparing each list's content with a
// fresh recording of its builder through sameCalls. The projection is read back from GL instead,
// since what counts there is the final matrix. The hole patch's size is plain arithmetic and needs
// no fixture.
class Scene : public GameTest {};

// The calls up to the first list, as name and arguments.
std::vector<std::string> settingsOf(const std::vector<GlCall>& calls)
{
    std::vector<std::string> out;
    for (const GlCall& call : calls) {
        // The settings end where the first list is asked for, so one moved behind a list drops out
        // of the text and the comparison fails.
        if (call.name == "glGenLists")
            break;
        std::string text = call.name;
        for (double a : call.args) {
            char number[32];
            std::snprintf(number, sizeof number, " %g", a);
            text += number;
        }
        out.push_back(text);
    }
    return out;
}

// Compares call by call, in order and without tolerance. Exact arguments can be demanded because
// both sides should come from the same builder with the same inputs.
bool sameCalls(const std::vector<GlCall>& a, const std::vector<GlCall>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || a[i].args != b[i].args)
            return false;
    return true;
}

TEST_F(Scene, InitSceneSetsTheGraphicsStateAndTheLightInOrder)
{
    std::vector<GlCall> calls;
    {
        GlRecording recording;
        initScene();
        // Copied out inside the scope, because the recording object is gone after it.
        calls = recording.calls();
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    const std::vector<std::string> expected = {
        "glShadeModel 7424", "glShadeModel 7425",        // flat, then smooth
        "glFrontFace 2304",                              // clockwise polygons are front faces
        "glPolygonMode 1028 6914",                       // front, fill
        "glCullFace 1029", "glEnable 2884",              // back faces culled
        "glLightModelfv 2899 0.3 0.3 0.3 1", "glLightModelf 2898 0",
        "glLightfv 16384 4608 0 0 0 1", "glLightfv 16384 4609 1 1 1 1",
        "glLightfv 16384 4610 1 1 1 1", "glLightfv 16384 4611 1 0 0 1",
        "glEnable 2896", "glEnable 16384", "glEnable 2929",   // lighting, light 0, depth test
        "glBlendFunc 770 771", "glLineWidth 3", "glPointSize 3",
        "glBlendFunc 770 771",                           // the water's blending; the frame turns it on
    };
    EXPECT_EQ(settingsOf(calls), expected);

    // The recording shows what was sent; these queries show what GL now holds.
    GLint frontFace = 0;
    glGetIntegerv(GL_FRONT_FACE, &frontFace);
    EXPECT_EQ(frontFace, GL_CW);
    for (GLenum capability : {GL_CULL_FACE, GL_LIGHTING, GL_LIGHT0, GL_DEPTH_TEST})
        EXPECT_TRUE(glIsEnabled(capability)) << capability;
    // Choosing a blend function does not switch blending on, and it has to stay off until a frame
    // asks for it.
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLint shadeModel = 0;
    glGetIntegerv(GL_SHADE_MODEL, &shadeModel);
    EXPECT_EQ(shadeModel, GL_SMOOTH);
}

TEST_F(Scene, InitSceneBuildsTheSixListsInOrder)
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();            // as in a new window's context
    std::vector<GlCall> calls;
    {
        GlRecording recording;
        initScene();
        calls = recording.calls();
    }
    EXPECT_DOUBLE_EQ(holePatchSize, 0.3);

    struct Expected {
        const char* name;
        // A pointer to the global, so the id compared is the one initScene stored there. The rows
        // stand in the order in which the lists must be built.
        unsigned int* list;
        std::function<void()> build;
    } lists[] = {
        {"ball", &ballList, [] { drawBallMesh(0.04, true); }},
        {"hole", &holeList, [] { buildHoleMesh(-6.0, -4.0); }},
        {"putter", &putterList, buildPutterMesh},
        {"course", &courseList, buildCourseMesh},
        {"windmill body", &windmillBodyList, buildWindmillBody},
        {"windmill rotor", &windmillRotorList, buildWindmillRotor},
    };
    std::size_t at = 0;
    for (const Expected& e : lists) {
        // The search goes on from the end of the previous list, which makes it a check of order
        // too: a list built out of turn has an id that does not match its row.
        while (at < calls.size() && calls[at].name != "glGenLists")
            ++at;
        ASSERT_LT(at + 1, calls.size()) << e.name;
        EXPECT_EQ(calls[at].args[0], 1.0) << e.name;
        // glGenLists takes a single argument; the recording holds the id it returned as a second
        // one.
        EXPECT_EQ(calls[at].args[1], double(*e.list)) << e.name;
        ASSERT_EQ(calls[at + 1].name, "glNewList") << e.name;
        EXPECT_EQ(calls[at + 1].args, (std::vector<double>{double(*e.list), double(GL_COMPILE)})) << e.name;
        // The content starts two calls after glGenLists, behind glNewList, and stops short of
        // glEndList.
        std::size_t end = at + 2;
        while (end < calls.size() && calls[end].name != "glEndList")
            ++end;
        const std::vector<GlCall> content(calls.begin() + at + 2, calls.begin() + end);
        EXPECT_TRUE(sameCalls(content, recordCompiledList(e.build))) << e.name;
        EXPECT_TRUE(glIsList(*e.list)) << e.name;
        at = end;
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST(HolePatch, SmallestOddNumberOfGridStepsWiderThanTheHole)
{
    struct Case { double radius, size; } cases[] = {
        {0.088, 0.3},   // 1.76 → 1, + 1 is even: 3 steps
        {0.1, 0.3},     // 2 + 1 = 3 steps
        {0.16, 0.5},    // 3 + 1 is even: 5 steps
    };
    // With a grid step of 0.1, a radius of 0.16 spans 3.2 steps, cut to 3; one more is 4, which is
    // even, so 5 steps give 0.5. The tolerance allows for products such as 3 × 0.1, which are not
    // exact in binary.
    for (const auto& c : cases)
        EXPECT_NEAR(holePatchSizeFor(c.radius, 0.1), c.size, 1e-12) << c.radius;
}

struct Projection {
    GLint viewport[4];
    GLdouble matrix[16];
    GLint mode;
};

Projection projectionAfterReshape(int width, int height)
{
    reshape(width, height);
    Projection p;
    glGetIntegerv(GL_VIEWPORT, p.viewport);
    glGetDoublev(GL_PROJECTION_MATRIX, p.matrix);
    // The mode is read as well, because drawing code that follows expects its transforms to reach
    // the modelview matrix.
    glGetIntegerv(GL_MATRIX_MODE, &p.mode);
    return p;
}

TEST_F(Scene, ReshapeSetsTheViewportAndA45DegreePerspective)
{
    // The cotangent of half the viewing angle, about 2.41421. It stands unchanged in element 5 and
    // divided by the aspect in element 0, which gives 1.81066 for 800 × 600.
    const double f = 1.0 / std::tan(45.0 / 2 * M_PI / 180);
    struct Case { int width, height; double aspect; int viewportHeight; } cases[] = {
        {800, 600, 4.0 / 3.0, 600},
        {640, 480, 4.0 / 3.0, 480},
        {300, 700, 300.0 / 700.0, 700},
        {800, 0, 800.0, 1},   // a minimised window: the height is taken as 1
    };
    for (const auto& c : cases) {
        const Projection p = projectionAfterReshape(c.width, c.height);
        EXPECT_EQ(p.viewport[2], c.width);
        EXPECT_EQ(p.viewport[3], c.viewportHeight);
        EXPECT_NEAR(p.matrix[0], f / c.aspect, 1e-6) << c.width << "x" << c.height;
        EXPECT_NEAR(p.matrix[5], f, 1e-6);
        // The near plane is 0.1 and the far plane 50: element 10 is 50.1 / -49.9, about -1.00401,
        // and element 14 is 10 / -49.9, about -0.2004.
        EXPECT_NEAR(p.matrix[10], (50.0 + 0.1) / (0.1 - 50.0), 1e-6);
        EXPECT_NEAR(p.matrix[14], 2 * 50.0 * 0.1 / (0.1 - 50.0), 1e-6);
        EXPECT_EQ(p.mode, GL_MODELVIEW);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
    // The last case leaves a viewport one pixel high, and GL keeps it until the next reshape; this
    // puts a usable size back.
    reshape(800, 600);
}

}  // namespace
}  // namespace pelmora::testing
