// A raced game's ghost drawn by real Mesa offscreen: its ball translucent in its own pale blue
// over the course, behind the player's ball where that ball is nearer, and, once its game has
// ended, its ball alone.
#include <gtest/gtest.h>

#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "course/course_layout.h"
#include "game/tuning.h"
#include "offscreen_gl.h"
#include "physics/course_surface.h"
#include "render/frame_rendering.h"
#include "render/ghost_drawing.h"
#include "render_fixture.h"
#include "simulation/frame_driver.h"

namespace pelmora::testing {
namespace {

bool operator==(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

std::string describe(Rgb c)
{
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// What was blended over the frame without the ghost to give the frame with it, at the
// ghost's alpha, and whether that is the ghost's colour as the scene's white light lights
// it: the colour times a light of at least the ambient 0.3, plus a white highlight.
bool ghostBlendedOver(Rgb without, Rgb with)
{
    if (with == without)
        return false;
    const auto drawn = [](int over, int under) { return (over - (1.0 - ghostAlpha) * under) / ghostAlpha; };
    const double r = drawn(with.r, without.r);
    const double g = drawn(with.g, without.g);
    const double b = drawn(with.b, without.b);
    const double light = (g - r) / ((ghostColour[1] - ghostColour[0]) * 255.0);
    const double highlight = r - light * ghostColour[0] * 255.0;
    const double blue = std::min(255.0, light * ghostColour[2] * 255.0 + highlight);
    return light > 0.25 && highlight > -6.0 && std::abs(b - blue) < 8.0;
}

struct Disc {
    int x, y;        // the centre, from the top left
    double radius;   // pixels
    bool holds(int px, int py, double share = 1.0) const
    {
        return std::hypot(px - x, py - y) <= radius * share;
    }
};

class GhostPictures : public GameTest {
protected:
    GhostPictures()
    {
        prepareScene();
        // the ball resting on the tee and the camera closed in, as in the real step loop
        int restingFrames = 0;
        for (int step = 0; step < 40000 && restingFrames < 80; ++step) {
            stepGame(game);
            if (step % stepsPerFrame == stepsPerFrame - 1) {
                display(game);
                restingFrames = game.ball.moving ? 0 : restingFrames + 1;
            }
        }
        game.putter.restBallY = 100.0;   // the putter out of the picture: it is drawn over everything
    }

    // A frame with the camera's distance kept where it was, and the view it was drawn with.
    Picture frame(const Game* ghost)
    {
        const double distance = game.camera.distance;
        display(game, ghost);
        game.camera.distance = distance;
        glLoadIdentity();
        gluLookAt(game.camera.eyeX, game.camera.eyeY, game.camera.eyeZ, game.ball.x, game.ball.y + 0.2, game.ball.z,
                  0.0, 1.0, 0.0);
        return readPicture();
    }

    // Where a ball whose lowest point is at (x, y, z) lies in the frame just drawn.
    Disc discOf(double x, double y, double z) const
    {
        GLdouble modelview[16], projection[16];
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        GLdouble cx, cy, cz, ex, ey, ez;
        gluProject(x, y + ballRadius, z, modelview, projection, viewport, &cx, &cy, &cz);
        gluProject(x + std::cos(game.camera.angle) * ballRadius, y + ballRadius, z - std::sin(game.camera.angle) * ballRadius,
                   modelview, projection, viewport, &ex, &ey, &ez);
        return {int(std::lround(cx)), viewport[3] - 1 - int(std::lround(cy)), std::hypot(ex - cx, ey - cy)};
    }

    // A ghost whose ball rests at the player's moved by `right` along the camera's right and
    // by `ahead` away from the eye, on the ground there.
    Game ghostAt(double right, double ahead) const
    {
        Game ghost = freshGame();
        const double a = game.camera.angle;
        const double x = game.ball.x + std::cos(a) * right - std::sin(a) * ahead;
        const double z = game.ball.z - std::sin(a) * right - std::cos(a) * ahead;
        ghost.ball.place(x, courseHeight(x, z), z);
        ghost.ball.moving = false;
        return ghost;
    }

    static int ghostPixels(const Picture& without, const Picture& with, const Disc& disc)
    {
        int count = 0;
        for (int y = disc.y - int(disc.radius); y <= disc.y + int(disc.radius); ++y)
            for (int x = disc.x - int(disc.radius); x <= disc.x + int(disc.radius); ++x)
                if (disc.holds(x, y) && ghostBlendedOver(at(without, x, y), at(with, x, y)))
                    ++count;
        return count;
    }
};

// Beside the player's ball the ghost's ball shows in its own colour, blended over the course;
// without a ghost the course alone is there.
TEST_F(GhostPictures, BallBesideThePlayersInItsColour)
{
    const Game ghost = ghostAt(0.15, 0.0);
    const Picture without = frame(nullptr);
    const Picture with = frame(&ghost);
    std::filesystem::create_directories(PELMORA_PICTURE_DIR);
    EXPECT_TRUE(savePng(with, std::string(PELMORA_PICTURE_DIR) + "/ghost_beside.png"));

    const Disc disc = discOf(ghost.ball.x, ghost.ball.y, ghost.ball.z);
    ASSERT_GT(disc.radius, 10.0);
    ASSERT_TRUE(disc.x > disc.radius && disc.x < 800 - disc.radius && disc.y > disc.radius && disc.y < 600 - disc.radius)
        << disc.x << ", " << disc.y;
    const Disc player = discOf(game.ball.x, game.ball.y, game.ball.z);
    ASSERT_GT(std::hypot(disc.x - player.x, disc.y - player.y), disc.radius + player.radius) << "the balls overlap";

    const double area = pi * disc.radius * disc.radius;
    EXPECT_GT(ghostPixels(without, with, disc), 0.6 * area) << "at " << disc.x << ", " << disc.y << ": "
                                                            << describe(at(without, disc.x, disc.y)) << " became "
                                                            << describe(at(with, disc.x, disc.y));
    int grass = 0;
    for (int y = disc.y - int(disc.radius); y <= disc.y + int(disc.radius); ++y)
        for (int x = disc.x - int(disc.radius); x <= disc.x + int(disc.radius); ++x) {
            const Rgb c = at(without, x, y);
            grass += disc.holds(x, y) && c.g > c.r + 40 && c.g > c.b + 40;
        }
    EXPECT_GT(grass, 0.9 * area) << "without the ghost, the course is not all there is";
}

// Behind the player's ball, on either order of the frame (the player's ball before the
// objects, the putter on the camera's side; or after them), the ghost leaves every pixel of
// the player's ball as it was where the two overlap, and shows beside it.
TEST_F(GhostPictures, PlayersBallNearerIsUntouched)
{
    const Game ghost = ghostAt(0.03, 0.08);
    for (const double putterTurn : {0.0, pi}) {
        game.putter.angle = game.camera.angle + putterTurn;
        SCOPED_TRACE(putterTurn == 0.0 ? "the ball drawn first" : "the ball drawn last");
        const Picture without = frame(nullptr);
        const Picture with = frame(&ghost);
        const Disc player = discOf(game.ball.x, game.ball.y, game.ball.z);
        const Disc behind = discOf(ghost.ball.x, ghost.ball.y, ghost.ball.z);
        ASSERT_LT(behind.radius, player.radius);

        int overlap = 0;
        int besideShown = 0;
        for (int y = behind.y - int(behind.radius); y <= behind.y + int(behind.radius); ++y)
            for (int x = behind.x - int(behind.radius); x <= behind.x + int(behind.radius); ++x) {
                if (!behind.holds(x, y, 0.9))
                    continue;
                if (player.holds(x, y, 0.95)) {
                    ++overlap;
                    EXPECT_TRUE(at(with, x, y) == at(without, x, y))
                        << x << ", " << y << ": " << describe(at(without, x, y)) << " became " << describe(at(with, x, y));
                } else if (!player.holds(x, y, 1.1) && ghostBlendedOver(at(without, x, y), at(with, x, y))) {
                    ++besideShown;
                }
            }
        EXPECT_GT(overlap, 100) << "the ghost's ball is not behind the player's";
        EXPECT_GT(besideShown, 50) << "the ghost's ball does not show beside the player's";
    }
}

// While its game runs the ghost's row stands under the player's: a marker for every stroke it
// has left. Once it has ended the frame is the frame without a ghost but for its ball.
TEST_F(GhostPictures, EndedGhostDrawsItsBallAlone)
{
    Game ghost = ghostAt(0.15, 0.0);
    ghost.strokeCount = 4;
    const Picture without = frame(nullptr);
    const Picture racing = frame(&ghost);
    ghost.ending = Ending::won;
    const Picture ended = frame(&ghost);
    const Disc disc = discOf(ghost.ball.x, ghost.ball.y, ghost.ball.z);

    glLoadIdentity();   // the row is drawn in eye coordinates
    GLdouble modelview[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    for (int i = 0; i < strokeLimit; ++i) {
        GLdouble wx, wy, wz;
        gluProject(i * 0.15 - 2.5, ghostRowHeight, -5.0, modelview, projection, viewport, &wx, &wy, &wz);
        const int x = int(std::lround(wx));
        const int y = viewport[3] - 1 - int(std::lround(wy));
        if (i < strokeLimit - ghost.strokeCount)
            EXPECT_FALSE(at(racing, x, y) == at(without, x, y)) << "no marker " << i << " at " << x << ", " << y;
        else
            EXPECT_TRUE(at(racing, x, y) == at(without, x, y)) << "a marker " << i << " for a stroke played";
        EXPECT_TRUE(at(ended, x, y) == at(without, x, y)) << "marker " << i << " of an ended game";
    }

    // the ball and its shadow keep within twice its radius of its centre
    int changedElsewhere = 0;
    for (int y = 0; y < ended.height; ++y)
        for (int x = 0; x < ended.width; ++x)
            if (!disc.holds(x, y, 2.0) && !(at(ended, x, y) == at(without, x, y)))
                ++changedElsewhere;
    EXPECT_EQ(changedElsewhere, 0);
    EXPECT_GT(ghostPixels(without, ended, disc), 0.6 * pi * disc.radius * disc.radius);
}

}  // namespace
}  // namespace pelmora::testing
