// The faults the walls, blocks, windmill, ground and camera once let through, each through
// the game's own step loop on the laid-out course: the ball is looked at where every object
// of a step has had its say on the last move, as the fuzzer looks at it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/camera.h"
#include "course/course_layout.h"
#include "course/course_object.h"
#include "controls/putter.h"
#include "course/wall_block.h"
#include "game/game_state.h"
#include "physics/course_surface.h"
#include "simulation/frame_driver.h"
#include "support/game_fixture.h"

namespace pelmora {
namespace {

using testing::GameTest;
using testing::placeBall;

class WallsHold : public GameTest {
protected:
    // A fresh course with the ball sent from lowest with velocity.
    void sendBall(Vec3 lowest, Vec3 velocity)
    {
        game = freshGame();
        placeBall(game, lowest, velocity);
        game.ball.moving = true;
    }

    // A fresh course with the ball struck from lowest: its path starts there.
    void strikeBall(Vec3 lowest, Vec3 velocity)
    {
        game = freshGame();
        game.ball.place(lowest.x, lowest.y, lowest.z);
        game.ball.velX = velocity.x;
        game.ball.velY = velocity.y;
        game.ball.velZ = velocity.z;
        game.ball.moving = true;
    }

    // One step; true while the ball, where the objects have left it, is on the right side.
    template <typename Wrong>
    bool stepAndLook(Wrong wrong)
    {
        stepCourseObjects(game);
        const bool right = !wrong(game.ball);
        stepBall(game);
        return right;
    }
};

// Placed shots into every kind of face, from a roll at the ball's radius per step to the
// hardest stroke; the first is the shot that once went through the west wall in one step.
TEST_F(WallsHold, PlacedShotsNeverGetThrough)
{
    const double captureX = -2.8 + 0.6 * 0.866025 - 25 * 0.015;   // ≈ −2.655
    struct Case { Vec3 lowest, velocity; bool (*wrong)(const Ball&); const char* what; } cases[] = {
        {Vec3(-3.903218, -0.15, -1.019082), Vec3(-0.05, 0, 0), [](const Ball& ball) { return ball.x < -4.0 + ballRadius && ball.y < 0; }, "west wall at 0.05"},
        {Vec3(-3.9, -0.15, 1.0), Vec3(-1.0, 0, 0), [](const Ball& ball) { return ball.x < -4.0 + ballRadius && ball.y < 0; }, "west wall at 1.0"},
        {Vec3(1.9, -0.15, 0.0), Vec3(0.15, 0, 0), [](const Ball& ball) { return ball.x > 2.0 - ballRadius && ball.y < 0; }, "east wall at 0.15"},
        {Vec3(0.5, -0.15, 0.0), Vec3(1.0, 0, 0.3), [](const Ball& ball) { return ball.x > 2.0 - ballRadius && ball.y < 0; }, "east wall at 1.0"},
        {Vec3(-6.0, courseHeight(-6.0, -5.8), -5.8), Vec3(0, 0, -0.3), [](const Ball& ball) { return ball.z < -6.0 + ballRadius && ball.y < 0; }, "the green's far wall at 0.3"},
        {Vec3(0.0, -0.15, 1.5), Vec3(0, 0, 0.1), [](const Ball& ball) { return ball.z > 1.68 - ballRadius && ball.y < 0.4; }, "a standing block's side at 0.1"},
        {Vec3(0.0, -0.15, 1.9), Vec3(0, 0, -0.3), [](const Ball& ball) { return ball.z < 1.72 + ballRadius && ball.y < 0.4; }, "its other side at 0.3"},
        {Vec3(-2.1, -0.15, -0.2), Vec3(-0.15, 0, 0),
         [](const Ball& ball) { return !ball.heldByWindmill && ball.x < -2.8 + 0.6 * 0.866025 - 25 * 0.015 && ball.y < 0.15; },
         "the windmill's entrance at 0.15"},
    };
    for (const auto& c : cases) {
        sendBall(c.lowest, c.velocity);
        bool held = false;
        for (int step = 0; step < 60; ++step) {   // the shot, its bounce and what follows
            ASSERT_TRUE(stepAndLook(c.wrong)) << c.what << ": through at step " << step << ", ball "
                                              << game.ball.x << ", " << game.ball.y << ", " << game.ball.z;
            held = held || game.ball.heldByWindmill;
        }
        if (std::string(c.what).find("windmill") != std::string::npos) {
            EXPECT_TRUE(held) << "the windmill did not take the ball in at its capture face, x " << captureX;
        }
        EXPECT_EQ(game.strokeCount, 0) << c.what << ": a penalty";
    }
}

// What a frame draws and the next step's objects see: after every whole step the ball is where
// the faces left it. Each of these once ended a step beyond the face, the hardest stroke 15
// units past the east wall; the last, a push off the tee, crossed the south and north walls.
TEST_F(WallsHold, EveryStepEndsWithTheBallWhereTheFacesLeftIt)
{
    const double hardest = (putterMaxLift - putterMinLift) * strikeFactor;   // 15.26 per step
    struct Case { Vec3 lowest, velocity; bool (*wrong)(const Ball&); const char* what; } cases[] = {
        {Vec3(-3.903218, -0.15, -1.019082), Vec3(-0.05, 0, 0), [](const Ball& ball) { return ball.x < -4.0 + ballRadius; }, "west wall at 0.05"},
        {Vec3(1.9, -0.15, 0.5), Vec3(0.08, 0, 0), [](const Ball& ball) { return ball.x > 2.0 - ballRadius; }, "east wall at 0.08"},
        {Vec3(1.9, -0.15, 0.5), Vec3(hardest, 0, 0), [](const Ball& ball) { return ball.x > 2.0 - ballRadius; }, "east wall at the hardest stroke"},
        {Vec3(0.0, -0.15, 1.5), Vec3(0, 0, 0.1), [](const Ball& ball) { return ball.z > 1.68 - ballRadius && ball.y < 0.4; }, "a standing block's side at 0.1"},
        {Vec3(teeX, courseHeight(teeX, teeZ), teeZ), Vec3(0, 0, hardest), [](const Ball& ball) { return ball.z > 2.0 - ballRadius || ball.z < -2.0 + ballRadius; }, "off the tee at the hardest stroke"},
    };
    for (const auto& c : cases) {
        strikeBall(c.lowest, c.velocity);
        for (int step = 0; step < 60; ++step) {
            stepGame(game);
            ASSERT_FALSE(c.wrong(game.ball)) << c.what << ": beyond the face after step " << step << ", ball "
                                             << game.ball.x << ", " << game.ball.y << ", " << game.ball.z;
        }
    }
}

// At the hardest stroke off the east wall the ball comes back through the windmill's entrance
// at 9 units a step: the windmill takes it at its capture face, never where the step ended
// beyond the course's west wall.
TEST_F(WallsHold, TheWindmillTakesTheBallOnlyAtItsCaptureFace)
{
    const double captureX = -2.8 + 0.6 * 0.866025 - 25 * 0.015;   // ≈ −2.655
    strikeBall(Vec3(1.9, -0.15, -0.2), Vec3((putterMaxLift - putterMinLift) * strikeFactor, 0, 0));
    bool held = false;
    for (int step = 0; step < 10; ++step) {
        stepGame(game);
        if (game.ball.heldByWindmill) {
            held = true;
            EXPECT_GE(game.ball.x, -2.8 - 1e-9) << "held outside the house at step " << step;
            EXPECT_LE(game.ball.x, captureX + ballRadius + 1e-6) << "held before the capture face at step " << step;
        } else {
            EXPECT_GE(game.ball.x, -4.0 + ballRadius) << "beyond the west wall at step " << step;
        }
    }
    EXPECT_TRUE(held);
}

// The middle block sinks below the ground and rises again under a ball resting on it: the
// ball is lifted on the top, still at rest, never inside the slab.
TEST_F(WallsHold, ARisingBlockLiftsTheBallRestingOverIt)
{
    const auto* block = dynamic_cast<const SlidingBlock*>(game.course.objects[12].get());
    ASSERT_NE(block, nullptr);
    for (int step = 0; step < 119; ++step)
        stepGame(game);   // all but sunk: the top at −0.2, under the ground at −0.15
    placeBall(game, Vec3(0.0, -0.15, 0.0), Vec3(0, 0, 0));
    game.ball.moving = false;
    double lifted = -0.15;
    for (int step = 0; step < 121; ++step) {   // up to the wrap, where it stands fully up
        stepCourseObjects(game);
        const double top = block->faces()[2].centroid.y;
        EXPECT_GE(game.ball.y, top) << "inside the block at step " << step;
        lifted = game.ball.y;
        stepBall(game);
    }
    EXPECT_NEAR(lifted, 0.1 + 0.001, 1e-9);   // on the standing top, 0.001 clear of it
    EXPECT_FALSE(game.ball.moving);
    EXPECT_EQ(game.strokeCount, 0);
}

// From the start square onto the strip where the step between them is 0.02 to 0.07 high: a
// slow roll climbs it, or bounces back off it, and never flies up.
TEST_F(WallsHold, ASlowRollOntoTheStripRisesAtMostOneBallDiameter)
{
    for (const double z : {0.25, 0.28, 0.31}) {
        for (const double speed : {0.02, 0.035, 0.05}) {
            sendBall(Vec3(-1.97, courseHeight(-1.97, z), z), Vec3(-speed, 0, 0));
            double highest = -10.0;
            for (int step = 0; step < 600 && game.ball.moving; ++step) {
                stepGame(game);
                if (game.ball.x < -2.0)
                    highest = std::max(highest, game.ball.y);
            }
            EXPECT_LE(highest, -0.15 + 2 * ballRadius) << "z " << z << ", speed " << speed;
        }
    }
}

// Camera keys on a resting ball: Down against the west wall, F10 with the ball at the
// waterline. The ball stays where it rests; nothing bounces or splashes.
TEST_F(WallsHold, ZoomKeysOnARestingBallMoveOnlyTheCamera)
{
    struct Case { Vec3 lowest; int key, presses; const char* what; } cases[] = {
        {Vec3(-3.959, -0.15, 1.0), keyDown, 1, "one Down press against the west wall"},
        {Vec3(-3.959, -0.15, 1.0), keyDown, 5, "five Down presses against the west wall"},
        {Vec3(1.0, -0.3499, 0.5), keyF10, 1, "one F10 press at the waterline"},
    };
    for (const auto& c : cases) {
        game = freshGame();
        placeBall(game, c.lowest, Vec3(0, 0, 0));
        game.ball.moving = false;
        for (int i = 0; i < c.presses; ++i)
            specialKey(game, c.key);
        for (int step = 0; step < 500; ++step)
            stepGame(game);
        EXPECT_FALSE(game.ball.moving) << c.what;
        EXPECT_EQ(game.ball.x, c.lowest.x) << c.what;
        EXPECT_EQ(game.ball.y, c.lowest.y) << c.what;
        EXPECT_EQ(game.strokeCount, 0) << c.what;
        EXPECT_TRUE(platform.sounds.empty()) << c.what;
        EXPECT_TRUE(game.camera.zoomHeld) << c.what;
    }
}

}  // namespace
}  // namespace pelmora
