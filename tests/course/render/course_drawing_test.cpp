// The course objects drawn by the real Mesa OpenGL into a window on a private X server, with
// the game's own graphics state; the test reads back the pixel at the window's centre.
#include <GL/freeglut.h>

#include <gtest/gtest.h>

#include <memory>

#include "course/coin.h"
#include "course/course_layout.h"
#include "course/course_object.h"
#include "course/wall_block.h"
#include "course/water_hazard.h"
#include "game/game_state.h"
#include "render/scene.h"
#include "support/game_fixture.h"

namespace pelmora {

constexpr int windowSize = 64;   // the test window, square

namespace {

// glReadPixels writes straight into this as GL_RGB floats, so it must stay three floats in the
// order red, green, blue.
struct Pixel {
    float r, g, b;
};

// A picture is made by clearTo and look, in either order, then a draw, then centre. All of them
// act on the current OpenGL context, so main has to create the window before any test runs.
class Drawing : public testing::GameTest {
protected:
    void look(Vec3 eye, Vec3 target, Vec3 up = Vec3(0, 1, 0))
    {
        // gluLookAt multiplies onto the current matrix, so an earlier view would otherwise add to
        // this one.
        glLoadIdentity();
        gluLookAt(eye.x, eye.y, eye.z, target.x, target.y, target.z, up.x, up.y, up.z);
    }

    void clearTo(float r, float g, float b)
    {
        glClearColor(r, g, b, 0.0f);
        // Depth is cleared too, or a nearer surface from an earlier picture could hide the new
        // one.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    Pixel centre()
    {
        glFinish();
        Pixel pixel;
        // The test never swaps buffers, so the picture is still in the back one.
        glReadBuffer(GL_BACK);
        glReadPixels(windowSize / 2, windowSize / 2, 1, 1, GL_RGB, GL_FLOAT, &pixel);
        return pixel;
    }

    // The coin seen face on, from the side its front disc faces.
    Pixel coinSeenFaceOn(Coin& coin)
    {
        clearTo(0, 0, 0);
        look(coin.position + Vec3(0, 0, -0.3), coin.position);
        coin.draw();
        return centre();
    }
};

TEST_F(Drawing, CoinsShowRedLightGreenAndBlue)
{
    Coin red(0, Vec3(0, 0, 0));
    Coin green(1, Vec3(0, 0, 0));
    Coin blue(2, Vec3(0, 0, 0));
    const Pixel r = coinSeenFaceOn(red);
    // Channels are compared with each other, not with fixed colours. The second check catches a
    // wrong hue: (0.8, 0.3, 0.1) passes the first but has green and blue 0.2 apart.
    EXPECT_GT(r.r, 2 * r.g);
    EXPECT_NEAR(r.g, r.b, 0.02);
    const Pixel g = coinSeenFaceOn(green);
    EXPECT_GT(g.g, 2 * g.r);
    EXPECT_NEAR(g.r, g.b, 0.02);
    const Pixel b = coinSeenFaceOn(blue);
    EXPECT_GT(b.b, 2 * b.r);
    EXPECT_NEAR(b.r, b.g, 0.02);
}

TEST_F(Drawing, CollectedCoinLeavesTheCourseAfterOneHundredFiftyFrames)
{
    Coin coin(1, Vec3(0, -0.08, 1.2));
    game.ball.x = 0.0;
    game.ball.y = -0.15;
    game.ball.z = 1.2;
    coin.update(game);                      // the pick-up
    ASSERT_TRUE(coin.collected);
    // The pick-up and these make 150 updates, after which the coin must still show; the next one
    // takes it away, leaving the black of the clear.
    for (int i = 0; i < 149; ++i)
        coin.update(game);
    EXPECT_GT(coinSeenFaceOn(coin).r, 0.2f) << "the 150th frame after the pick-up";
    coin.update(game);
    const Pixel gone = coinSeenFaceOn(coin);
    EXPECT_EQ(gone.r, 0.0f);
    EXPECT_EQ(gone.g, 0.0f);
    EXPECT_EQ(gone.b, 0.0f);
}

TEST_F(Drawing, SlidingBlockIsOchre)
{
    SlidingBlock block(Vec3(-0.1, -0.2, 1.7), Vec3(0.1, 0.4, 1.7));
    // One update builds the slab's thin faces and lowers its top by 0.005 to 0.395, so a view at
    // height 0.1 still meets the side.
    block.update(game);
    clearTo(0, 0, 0);
    look(Vec3(0, 0.1, 2.2), Vec3(0, 0.1, 1.7));
    block.draw();
    const Pixel side = centre();
    EXPECT_GT(side.r, side.g);
    EXPECT_GT(side.g, 2 * side.b);   // blue only from the white highlight
    EXPECT_NEAR(side.g / side.r, 0.51 / 0.65, 0.1);
}

TEST_F(Drawing, WaterLetsTheGroundShowThrough)
{
    const Vec3 square[] = {Vec3(-2, -0.35, -2), Vec3(2, -0.35, -2), Vec3(2, -0.35, 2), Vec3(-2, -0.35, 2)};
    WaterHazard water(square, 4);
    clearTo(1, 0, 0);
    // Looking straight down, the default up vector would lie along the line of sight and give no
    // view, so -z is up here.
    look(Vec3(0, 0.5, 0), Vec3(0, -0.35, 0), Vec3(0, 0, -1));
    water.draw();
    const Pixel seen = centre();
    EXPECT_GT(seen.r, 0.4f);   // 40 % of the red behind it
    EXPECT_GT(seen.b, 0.2f);
    EXPECT_GT(seen.b, seen.g);
}

// Seen from behind, the plain faces are culled; the tinted ones are drawn from both sides.
TEST_F(Drawing, TintedFacesShowFromBothSides)
{
    const Vec3 panel[] = {Vec3(0, -1, 1), Vec3(0, 1, 1), Vec3(0, 1, -1), Vec3(0, -1, -1)};   // faces +x
    class Panel : public CourseObject {
    public:
        void update(Game&) override {}
        std::unique_ptr<CourseObject> clone() const override { return cloneOf(*this); }
    } object;
    // The second slot stays empty and ends the list after the panel.
    object.allocFaces(2);
    object.setFace(0, Face(panel, 4));

    applyMaterial(blockMaterial);
    struct Case { double eyeX; bool tinted; bool drawn; } cases[] = {
        {1.0, false, true},
        {-1.0, false, false},
        {1.0, true, true},
        {-1.0, true, true},
    };
    for (const auto& c : cases) {
        clearTo(0, 0, 0);
        look(Vec3(c.eyeX, 0, 0), Vec3(0, 0, 0));
        if (c.tinted)
            object.drawFacesTinted();
        else
            object.drawFaces();
        const Pixel seen = centre();
        EXPECT_EQ(seen.r + seen.g + seen.b > 0.0f, c.drawn) << c.eyeX << (c.tinted ? " tinted" : " plain");
        // Drawing tinted faces from both sides must not leave culling off, or plain faces drawn
        // later would show from behind.
        EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    }
}

TEST_F(Drawing, EveryObjectLeavesTheTransformationAsItFoundIt)
{
    // An oblique view, so that an object resetting the matrix to identity would be noticed.
    look(Vec3(1, 2, 3), Vec3(0, 0, 0));
    GLfloat before[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    for (size_t i = 0; i < game.course.objects.size(); ++i) {
        game.course.objects[i]->update(game);
        game.course.objects[i]->draw();
        GLint depth = 0;
        // A depth of 1 means each push was matched by a pop.
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
        EXPECT_EQ(depth, 1) << "object " << i + 1;
        GLfloat after[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, after);
        for (int k = 0; k < 16; ++k)
            EXPECT_EQ(after[k], before[k]) << "object " << i + 1;
        // Asked after each object, so that an error is reported against the one that raised it.
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "object " << i + 1;
    }
}

}  // namespace
}  // namespace pelmora

// One window with the game's graphics state for every test.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Google Test has already taken its own flags out of argv, so GLUT sees only the rest.
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(pelmora::windowSize, pelmora::windowSize);
    const int window = glutCreateWindow("course objects");
    // This needs the context that glutCreateWindow has just made current.
    pelmora::initScene();
    // Called by hand, because the GLUT main loop, which would deliver the resize, is never
    // entered.
    pelmora::reshape(pelmora::windowSize, pelmora::windowSize);
    const int result = RUN_ALL_TESTS();
    glutDestroyWindow(window);
    glutExit();
    return result;
}
