// The course objects through the game's own step loop, headless: the ball is put somewhere
// with a velocity and the frame driver's step runs the objects and the physics.
#include <algorithm>

#include <gtest/gtest.h>

#include "controls/putter.h"
#include "course/coin.h"
#include "course/course_layout.h"
#include "course/course_object.h"
#include "course/windmill.h"
#include "game/game_state.h"
#include "physics/ball_motion.h"
#include "physics/course_surface.h"
#include "simulation/frame_driver.h"
#include "support/game_fixture.h"

namespace pelmora {
namespace {

using testing::GameTest;
using testing::placeBall;

class CourseScenario : public GameTest {
protected:
    void sendBall(Vec3 lowestPoint, Vec3 velocity)
    {
        placeBall(game, lowestPoint, velocity);
        game.ball.moving = true;
    }

    // Steps until done() holds, at most limit steps; returns the steps taken.
    template <typename Done>
    int stepUntil(Done done, int limit)
    {
        for (int step = 1; step <= limit; ++step) {
            stepGame(game);
            if (done())
                return step;
        }
        return -1;
    }

    int countSound(const std::string& name) const
    {
        int count = 0;
        for (const std::string& sound : platform.sounds)
            count += sound == name;
        return count;
    }
};

TEST_F(CourseScenario, BallSentIntoABorderWallBouncesBack)
{
    sendBall(Vec3(1.5, -0.15, 0.0), Vec3(0.02, 0.0, 0.0));   // along the flat ridge of the start square
    const int steps = stepUntil([this] { return game.ball.velX < 0.0; }, 100);
    ASSERT_GT(steps, 0) << "no bounce";
    EXPECT_LT(game.ball.x, 2.0 - 0.04);
    EXPECT_EQ(platform.sounds, std::vector<std::string>{"wall.wav"});

    stepUntil([this] { return !game.ball.moving; }, 5000);
    EXPECT_LT(game.ball.x, 1.9);   // it rolled back into the start square
    EXPECT_EQ(game.strokeCount, 0);
}

TEST_F(CourseScenario, BallRollingDownIntoTheWaterIsReturnedToTheTee)
{
    sendBall(Vec3(0.45, courseHeight(0.45, 0.45), 0.45), Vec3(0.002, 0.0, 0.002));
    const int splash = stepUntil([this] { return game.strokeCount > 0; }, 500);
    ASSERT_GT(splash, 0) << "no splash";
    EXPECT_EQ(game.strokeCount, 1);
    EXPECT_EQ(countSound("water.wav"), 1);
    EXPECT_DOUBLE_EQ(game.gravity, 0.000015);
    EXPECT_GT(game.ball.x, 0.45);   // it went on down the slope towards the corner
    EXPECT_GT(game.ball.z, 0.45);

    const int returned = stepUntil([this] { return game.gravity == 0.00015; }, 300);
    ASSERT_GT(returned, 0) << "not returned";
    EXPECT_LE(returned, 299);
    EXPECT_DOUBLE_EQ(game.putter.restBallX, 0.75);   // the putter was re-armed at the tee

    ASSERT_GT(stepUntil([this] { return !game.ball.moving; }, 2000), 0) << "never settled";
    EXPECT_NEAR(game.ball.x, 0.75, 0.01);
    EXPECT_NEAR(game.ball.y, -0.15, 0.01);
    EXPECT_NEAR(game.ball.z, 0.0, 0.01);
    EXPECT_EQ(game.strokeCount, 1);
    EXPECT_EQ(countSound("water.wav"), 1);
}

TEST_F(CourseScenario, ABallSinkingIntoTheStepIsStillTheWatersToReturn)
{
    sendBall(Vec3(-1.7, -0.34, 1.0), Vec3(-0.01, -0.005, 0.0));   // splashes, then sinks towards the strip
    ASSERT_GT(stepUntil([this] { return game.strokeCount > 0; }, 10), 0) << "no splash";
    double nearestStep = 1.0;
    double fromX = game.ball.x;
    double fromZ = game.ball.z;
    const int returned = stepUntil([&] {
        nearestStep = std::min(nearestStep, game.ball.x + 2.0);
        EXPECT_FALSE(ballUnderTheGround(game.ball, fromX, fromZ)) << "under the ground at " << game.ball.x << ", " << game.ball.y << ", " << game.ball.z;
        fromX = game.ball.x;
        fromZ = game.ball.z;
        return game.gravity == 0.00015;
    }, 300);
    EXPECT_LT(nearestStep, 0.03) << "the sinking ball never reached the step";
    EXPECT_EQ(returned, 299) << "the water's wait was cut short or overrun";
    EXPECT_EQ(game.strokeCount, 1);
    EXPECT_EQ(countSound("water.wav"), 1);
    ASSERT_GT(stepUntil([this] { return !game.ball.moving; }, 2000), 0) << "never settled on the tee";
    EXPECT_NEAR(game.ball.x, 0.75, 0.01);
    EXPECT_EQ(game.strokeCount, 1);
}

TEST_F(CourseScenario, ABallPinnedOnTheGreensSlopesComesToRestWhereItLies)
{
    // Each place a little more than the ball's radius from the walls.
    struct Case { double x, z; const char* where; } cases[] = {
        {-7.955, -5.955, "the south-west corner"},
        {-7.955, -2.045, "the north-west corner"},
        {-4.045, -5.955, "the south-east corner"},
        {-4.045, -2.045, "the north-east corner"},
        // where a ring's steep side meets each wall square on, pressing the ball into it
        {-7.955, -4.0, "the west wall"},
        {-4.045, -4.0, "the east wall"},
        {-6.0, -5.955, "the south wall"},
        {-6.0, -2.045, "the north wall"},
    };
    for (const auto& c : cases) {
        game = freshGame();
        game.strokeCount = 3;
        sendBall(Vec3(c.x, courseHeight(c.x, c.z), c.z), Vec3(0.0, 0.0, 0.0));
        const int steps = stepUntil([this] { return !game.ball.moving; }, 3 * standstillStretch);
        ASSERT_GE(steps, standstillStretch) << c.where << ": it rested by the stop test, or never";
        EXPECT_LE(surfaceNormal(game.ball.x, game.ball.z).y, 0.98) << c.where << ": the ground is level enough for the stop test";
        EXPECT_LT(length2(game.ball.x - c.x, game.ball.z - c.z), 0.05) << c.where;
        EXPECT_EQ(game.putter.restBallX, game.ball.x) << c.where << ": the putter stands where the ball lies";
        EXPECT_EQ(game.putter.restBallZ, game.ball.z) << c.where;
        EXPECT_EQ(game.putter.lift, putterRestLift) << c.where;
        EXPECT_EQ(game.putter.mode, 0.0) << c.where;
        EXPECT_EQ(game.strokeCount, 3) << c.where;
    }
}

TEST_F(CourseScenario, ABallCreepingDownAlongAWallIsNotStoppedOnTheWay)
{
    // Pressed against the south wall above the trough, it creeps down along it at about a
    // ten-thousandth a step, taking thousands of steps.
    sendBall(Vec3(-6.42, courseHeight(-6.42, -5.96), -5.96), Vec3(0.0, 0.0, 0.0));
    const int steps = stepUntil([this] { return !game.ball.moving; }, 30 * standstillStretch);
    ASSERT_GT(steps, 2 * standstillStretch) << "it came to rest early, at " << game.ball.x;
    EXPECT_LT(game.ball.x, -6.7) << "stopped on the way down";
}

TEST_F(CourseScenario, ABallSunkInTheWatersCornerIsTheWatersToReturn)
{
    sendBall(Vec3(1.6, -0.34, 1.6), Vec3(0.004, -0.005, 0.004));   // into the pond's corner between two walls
    ASSERT_GT(stepUntil([this] { return game.strokeCount > 0; }, 10), 0) << "no splash";
    const int returned = stepUntil([this] { return game.gravity == 0.00015; }, 300);
    EXPECT_EQ(returned, 299) << "the water's wait was cut short";
    EXPECT_EQ(game.strokeCount, 1);
    EXPECT_DOUBLE_EQ(game.putter.restBallX, 0.75);
}

TEST_F(CourseScenario, WindmillTakesTheBallInAndThrowsItOntoTheGreen)
{
    const auto& windmill = static_cast<const Windmill&>(*game.course.objects[8]);
    sendBall(Vec3(-2.1, -0.15, -0.2), Vec3(-0.01, 0.0, 0.0));   // straight at the entrance

    const int captured = stepUntil([this] { return game.ball.heldByWindmill; }, 200);
    ASSERT_GT(captured, 0) << "not captured";
    EXPECT_TRUE(game.ball.moving);

    int heldSteps = 0;
    while (game.ball.heldByWindmill && heldSteps < 1000) {
        stepGame(game);
        ++heldSteps;
        EXPECT_TRUE(game.ball.moving) << "a held ball is not at rest, step " << heldSteps;
        if (game.ball.heldByWindmill) {
            EXPECT_DOUBLE_EQ(game.ball.x, -2.8);
            EXPECT_DOUBLE_EQ(game.ball.z, -0.2);
        }
    }
    EXPECT_EQ(heldSteps, 500);
    EXPECT_EQ(windmill.frameCounter, 0);
    EXPECT_EQ(countSound("crank.wav"), 1);
    EXPECT_EQ(countSound("wall.wav"), 0);

    // first touch of the ground after the throw
    ASSERT_GT(stepUntil([this] { return game.ball.y <= surfaceHeight(game.ball.x, game.ball.z); }, 1000), 0);
    EXPECT_LT(game.ball.x, -4.0);
    EXPECT_LT(game.ball.z, -2.0);
    EXPECT_GT(game.ball.x, -8.0);
    EXPECT_GT(game.ball.z, -6.0);
    EXPECT_EQ(game.strokeCount, 0);
}

TEST_F(CourseScenario, BallCrossingACoinCollectsItOnce)
{
    const CourseObject& coin = *game.course.objects[10];   // the light green one at (0, −0.08, 1.2)
    sendBall(Vec3(0.0, -0.15, 0.6), Vec3(0.0, 0.0, 0.01));
    ASSERT_GT(stepUntil([&] { return coin.collected; }, 200), 0) << "not collected";
    EXPECT_NEAR(game.ball.z, 1.2, 0.12 + 0.01);
    EXPECT_EQ(game.coinsCollected, 1);
    EXPECT_EQ(game.coinsOnCourse, 2);

    // back and forth past the coin off the sliding block beyond it, until it rests
    stepUntil([this] { return !game.ball.moving; }, 5000);
    EXPECT_EQ(game.coinsCollected, 1);
    EXPECT_EQ(countSound("beep3.wav"), 1);
    EXPECT_FALSE(game.course.objects[9]->collected);
    EXPECT_FALSE(game.course.objects[11]->collected);
}

// The block across z = 1.7 stands fully up again on step 240 of its cycle; a ball left
// resting on its top just then, sinking the last hair onto it, ends its stroke there.
TEST_F(CourseScenario, BallLeftOnTopOfASlidingBlockEndsItsStrokeThere)
{
    const CourseObject& block = *game.course.objects[13];
    game.ball.moving = false;
    for (int i = 0; i < 239; ++i)
        stepGame(game);
    ASSERT_EQ(block.frameCounter, 239);
    ASSERT_NEAR(block.faces()[2].vertices[0].y, 0.395, 1e-12);

    sendBall(Vec3(0.0, 0.3999, 1.7), Vec3(0.0, -0.0002, 0.0));
    stepGame(game);
    EXPECT_EQ(block.frameCounter, 0);
    EXPECT_FALSE(game.ball.moving);
    EXPECT_NEAR(game.ball.y, 0.401, 1e-9);   // 0.001 above the top at 0.4
    EXPECT_DOUBLE_EQ(game.putter.restBallZ, 1.7);
    EXPECT_TRUE(platform.sounds.empty());

    // the block sinks away beneath the resting ball; nothing moves it until the next stroke
    for (int i = 0; i < 60; ++i)
        stepGame(game);
    EXPECT_NEAR(block.faces()[2].vertices[0].y, 0.1, 1e-12);
    EXPECT_NEAR(game.ball.y, 0.401, 1e-9);
    EXPECT_FALSE(game.ball.moving);
}

}  // namespace
}  // namespace pelmora
