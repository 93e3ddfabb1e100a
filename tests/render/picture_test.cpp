// Pictures rendered by real Mesa offscreen: the winding seen from outside and from above, and
// the start of the game at 800 × 600, saved as PNG files under the build tree.
#include <gtest/gtest.h>

#include <GL/glu.h>

#include <cstdlib>
#include <filesystem>

#include "controls/camera.h"
#include "controls/putter.h"
#include "course/course_layout.h"
#include "game/game_state.h"
#include "graphics/display_lists.h"
#include "offscreen_gl.h"
#include "physics/course_surface.h"
#include "render/frame_rendering.h"
#include "render/scene.h"
#include "render_fixture.h"
#include "simulation/frame_driver.h"

namespace pelmora::testing {
namespace {

// The mean colour of the 5 × 5 pixels around (x, y).
Rgb meanAround(const Picture& p, int x, int y)
{
    int r = 0, g = 0, b = 0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const Rgb c = at(p, x + dx, y + dy);
            r += c.r;
            g += c.g;
            b += c.b;
        }
    return {r / 25, g / 25, b / 25};
}

bool isSky(Rgb c) { return c.r == 0 && c.g == 51 && c.b == 255; }
bool isGreen(Rgb c) { return c.g > c.r + 40 && c.g > c.b + 40; }
bool isGrey(Rgb c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 25; }
bool isLightGrey(Rgb c) { return isGrey(c) && c.r > 140; }

std::string describe(Rgb c)
{
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

struct Pixel {
    int x, y;   // from the top left
};

// Where a point lands in the picture with the current matrices.
Pixel project(double x, double y, double z)
{
    GLdouble modelview[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble wx, wy, wz;
    gluProject(x, y, z, modelview, projection, viewport, &wx, &wy, &wz);
    return {int(std::lround(wx)), viewport[3] - 1 - int(std::lround(wy))};
}

// The world point drawn at the centre of the picture, from the depth buffer.
std::vector<double> pointAtCentre()
{
    GLdouble modelview[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLfloat depth = 1.0f;
    glReadPixels(viewport[2] / 2, viewport[3] / 2, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    GLdouble x, y, z;
    gluUnProject(viewport[2] / 2, viewport[3] / 2, depth, modelview, projection, viewport, &x, &y, &z);
    return {x, y, z, depth};
}

// The build tree's picture folder, or PELMORA_PICTURES when a caller wants them elsewhere.
std::string pictureDir()
{
    const char* chosen = std::getenv("PELMORA_PICTURES");
    const std::string dir = chosen && *chosen ? chosen : PELMORA_PICTURE_DIR;
    std::filesystem::create_directories(dir);
    return dir;
}

class Pictures : public GameTest {
protected:
    Pictures() { prepareScene(); }

    static void clearToSky()
    {
        glClearColor(0.0f, 0.2f, 1.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // The modelview of the camera as the last frame placed it.
    void loadCameraView() const
    {
        glLoadIdentity();
        gluLookAt(game.camera.eyeX, game.camera.eyeY, game.camera.eyeZ, game.ball.x, game.ball.y + 0.2, game.ball.z,
                  0.0, 1.0, 0.0);
    }

    // The game from its start until the ball rests on the tee and the camera has closed in:
    // the real step loop, a frame every 13 steps.
    void playUntilTheBallRests()
    {
        int restingFrames = 0;
        for (int step = 0; step < 40000 && restingFrames < 80; ++step) {
            stepGame(game);
            if (step % 13 == 12) {
                display(game);
                restingFrames = game.ball.moving ? 0 : restingFrames + 1;
            }
        }
        ASSERT_FALSE(game.ball.moving) << "the ball never came to rest";
    }

    // One more frame, with the camera's distance kept where it was.
    Picture frame()
    {
        const double distance = game.camera.distance;
        display(game);
        game.camera.distance = distance;
        return readPicture();
    }
};

// With clockwise front faces and back faces culled, the ball shows its near side.
TEST_F(Pictures, BallIsSeenFromOutside)
{
    struct Case { double x, y, z; } eyes[] = {{0, 0, 0.3}, {0.3, 0, 0}, {0, 0.3, 0.001}, {0, -0.3, 0.001}, {-0.2, 0.1, -0.2}};
    for (const auto& e : eyes) {
        clearToSky();
        glLoadIdentity();
        gluLookAt(e.x, e.y, e.z, 0, 0, 0, 0, 1, 0);
        glCallList(ballList);
        const auto hit = pointAtCentre();
        ASSERT_LT(hit[3], 1.0) << "nothing drawn from " << e.x << ", " << e.y << ", " << e.z;
        const double distance = std::sqrt((hit[0] - e.x) * (hit[0] - e.x) + (hit[1] - e.y) * (hit[1] - e.y) +
                                          (hit[2] - e.z) * (hit[2] - e.z));
        const double eyeDistance = std::sqrt(e.x * e.x + e.y * e.y + e.z * e.z);
        EXPECT_NEAR(distance, eyeDistance - 0.04, 0.0015) << "from " << e.x << ", " << e.y << ", " << e.z;
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(Pictures, CourseIsSeenFromAboveAndCulledFromBelow)
{
    clearToSky();
    glLoadIdentity();
    gluLookAt(0.75, 2.0, 0.001, 0.75, 0.0, 0.0, 0, 1, 0);
    glCallList(courseList);
    const Picture above = readPicture();
    for (int y = 200; y < 400; y += 10)
        for (int x = 300; x < 500; x += 10)
            ASSERT_TRUE(isGreen(at(above, x, y))) << x << ", " << y << " is " << describe(at(above, x, y));

    clearToSky();
    glLoadIdentity();
    gluLookAt(0.75, -2.0, 0.001, 0.75, 0.0, 0.0, 0, 1, 0);
    glCallList(courseList);
    const Picture below = readPicture();
    for (int y = 200; y < 400; y += 10)
        for (int x = 300; x < 500; x += 10)
            ASSERT_TRUE(isSky(at(below, x, y))) << x << ", " << y << " is " << describe(at(below, x, y));
}

TEST_F(Pictures, StartOfTheGame)
{
    playUntilTheBallRests();
    const Picture start = frame();
    EXPECT_TRUE(savePng(start, pictureDir() + "/start.png"));

    for (int x : {5, 795})   // the sky at the top corners, clear of the shaft and the windmill's sails
        for (int y : {2, 40})
            EXPECT_TRUE(isSky(at(start, x, y))) << x << ", " << y << " is " << describe(at(start, x, y));

    loadCameraView();
    const Pixel ball = project(game.ball.x, game.ball.y + ballRadius, game.ball.z);
    EXPECT_NEAR(ball.x, 400, 40);   // near the centre, below the middle
    EXPECT_GT(ball.y, 300);
    EXPECT_TRUE(isLightGrey(meanAround(start, ball.x, ball.y))) << describe(meanAround(start, ball.x, ball.y));

    // the course beside the ball, on either hand
    const double sideX = std::cos(game.camera.angle) * 0.07;
    const double sideZ = -std::sin(game.camera.angle) * 0.07;
    for (double side : {-1.0, 1.0}) {
        const double x = game.ball.x + side * sideX;
        const double z = game.ball.z + side * sideZ;
        const Pixel ground = project(x, courseHeight(x, z), z);
        EXPECT_TRUE(isGreen(at(start, ground.x, ground.y))) << side << ": " << describe(at(start, ground.x, ground.y));
    }

    // the shadow's rim on the camera's side shows below the ball, unlit black
    const double x = game.ball.x + std::sin(game.camera.angle) * 0.028;
    const double z = game.ball.z + std::cos(game.camera.angle) * 0.028;
    const Pixel shadow = project(x, courseHeight(x, z) + 0.005, z);
    const Rgb dark = at(start, shadow.x, shadow.y);
    EXPECT_LT(std::max({dark.r, dark.g, dark.b}), 40) << describe(dark);
}

// The start exactly as the browser version draws its frame PELMORA_START_FRAMES: the same
// steps, a frame after every 13th. The browser's screenshot is compared with this picture.
TEST_F(Pictures, TheStartAtASetFrame)
{
    for (int frame = 0; frame < PELMORA_START_FRAMES; ++frame) {
        for (int step = 0; step < stepsPerFrame; ++step)
            stepGame(game);
        display(game);
    }
    ASSERT_FALSE(game.ball.moving) << "the ball is still rolling at the frame compared";
    EXPECT_TRUE(savePng(readPicture(), pictureDir() + "/start_at_frame_" + std::to_string(PELMORA_START_FRAMES) + ".png"));
}

// The markers lie along the lower left; each one is gone when its stroke has been used.
TEST_F(Pictures, StrokeMarkersAlongTheLowerLeft)
{
    playUntilTheBallRests();
    game.putter.restBallY = 100.0;   // the putter out of the picture, so that no marker lies on its metal
    const Picture twenty = frame();
    game.strokeCount = 19;
    const Picture one = frame();
    game.strokeCount = 20;
    const Picture none = frame();
    EXPECT_TRUE(savePng(none, pictureDir() + "/no_strokes_left.png"));

    glLoadIdentity();   // the row is drawn in eye coordinates
    for (int i = 0; i < 20; ++i) {
        const Pixel marker = project(i * 0.15 - 2.5, -1.8, -5.0);
        EXPECT_LT(marker.x, 480) << i;
        EXPECT_GT(marker.y, 540) << i;
        const Rgb shown = at(twenty, marker.x, marker.y);
        const Rgb gone = at(none, marker.x, marker.y);
        EXPECT_TRUE(isGrey(shown)) << i << ": " << describe(shown);
        EXPECT_FALSE(shown.r == gone.r && shown.g == gone.g && shown.b == gone.b) << i;
        const Rgb last = at(one, marker.x, marker.y);
        if (i == 0)
            EXPECT_TRUE(last.r == shown.r && last.g == shown.g && last.b == shown.b);
        else
            EXPECT_TRUE(last.r == gone.r && last.g == gone.g && last.b == gone.b) << i;
    }
}

// Turned four steps to the left, the view takes in the hole and its flagstick.
TEST_F(Pictures, TurnedTowardsTheHole)
{
    playUntilTheBallRests();
    for (int i = 0; i < 4; ++i)
        specialKey(game, keyLeft);
    const Picture turned = frame();
    EXPECT_TRUE(savePng(turned, pictureDir() + "/turned_to_the_hole.png"));

    loadCameraView();
    const double floor = surfaceHeight(holeX, holeZ);
    for (double height : {0.3, 0.8}) {
        const Pixel stick = project(holeX, floor + height, holeZ);
        ASSERT_GT(stick.x, 0);
        ASSERT_LT(stick.x, 800);
        // the stick is a pixel or two wide: grey at its projected centre or beside it
        bool grey = false;
        for (int dx = -1; dx <= 1; ++dx)
            grey = grey || (isGrey(at(turned, stick.x + dx, stick.y)) && !isSky(at(turned, stick.x + dx, stick.y)));
        EXPECT_TRUE(grey) << height << ": " << describe(at(turned, stick.x, stick.y));
    }
    EXPECT_LT(project(holeX, floor + 1.8, holeZ).y, 0);   // the knob is out of the top of the picture
}

// Resting on the green with the hole beyond it: the cup's pale wall and the grey flagstick
// stand out from the grass.
TEST_F(Pictures, TheHoleUpClose)
{
    placeBall(game, Vec3(-5.55, courseHeight(-5.55, -3.55), -3.55), Vec3(0, 0, 0));
    game.camera.angle = pi / 4;   // the eye beyond the ball, looking towards the hole
    endStroke(game);
    for (int frames = 0; frames < 80; ++frames)
        display(game);
    const Picture hole = frame();
    EXPECT_TRUE(savePng(hole, pictureDir() + "/hole.png"));

    loadCameraView();
    // beside the stick, across the cup's opening: the far inner wall
    const Pixel cup = project(holeX + 0.03, courseHeight(holeX, holeZ), holeZ - 0.03);
    EXPECT_TRUE(isGrey(at(hole, cup.x, cup.y)) && at(hole, cup.x, cup.y).r > 100) << cup.x << ", " << cup.y << ": " << describe(at(hole, cup.x, cup.y));
    const Pixel stick = project(holeX, surfaceHeight(holeX, holeZ) + 0.5, holeZ);
    bool grey = false;
    for (int dx = -2; dx <= 2; ++dx)
        grey = grey || isGrey(at(hole, stick.x + dx, stick.y));
    EXPECT_TRUE(grey) << describe(at(hole, stick.x, stick.y));
    const Pixel grass = project(holeX + 0.3, courseHeight(holeX + 0.3, holeZ - 0.3), holeZ - 0.3);
    EXPECT_TRUE(isGreen(at(hole, grass.x, grass.y))) << describe(at(hole, grass.x, grass.y));
}

}  // namespace
}  // namespace pelmora::testing
