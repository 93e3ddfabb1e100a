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
    CourseScenario() { layOutCourse(); }

    void sendBall(Vec3 lowestPoint, Vec3 velocity)
    {
        placeBall(lowestPoint, velocity);
        ballMoving = true;
    }

    // Steps until done() holds, at most limit steps; returns the steps taken.
    template <typename Done>
    int stepUntil(Done done, int limit)
    {
        for (int step = 1; step <= limit; ++step) {
            stepGame();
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
    const int steps = stepUntil([] { return ballVelX < 0.0; }, 100);
    ASSERT_GT(steps, 0) << "no bounce";
    EXPECT_LT(ballX, 2.0 - 0.04);
    EXPECT_EQ(platform.sounds, std::vector<std::string>{"wall.wav"});

    stepUntil([] { return !ballMoving; }, 5000);
    EXPECT_LT(ballX, 1.9);   // it rolled back into the start square
    EXPECT_EQ(strokeCount, 0);
}

TEST_F(CourseScenario, BallRollingDownIntoTheWaterIsReturnedToTheTee)
{
    sendBall(Vec3(0.45, courseHeight(0.45, 0.45), 0.45), Vec3(0.002, 0.0, 0.002));
    const int splash = stepUntil([] { return strokeCount > 0; }, 500);
    ASSERT_GT(splash, 0) << "no splash";
    EXPECT_EQ(strokeCount, 1);
    EXPECT_EQ(countSound("water.wav"), 1);
    EXPECT_DOUBLE_EQ(gravity, 0.000015);
    EXPECT_GT(ballX, 0.45);   // it went on down the slope towards the corner
    EXPECT_GT(ballZ, 0.45);

    const int returned = stepUntil([] { return gravity == 0.00015; }, 300);
    ASSERT_GT(returned, 0) << "not returned";
    EXPECT_LE(returned, 299);
    EXPECT_DOUBLE_EQ(restBallX, 0.75);   // the putter was re-armed at the tee

    ASSERT_GT(stepUntil([] { return !ballMoving; }, 2000), 0) << "never settled";
    EXPECT_NEAR(ballX, 0.75, 0.01);
    EXPECT_NEAR(ballY, -0.15, 0.01);
    EXPECT_NEAR(ballZ, 0.0, 0.01);
    EXPECT_EQ(strokeCount, 1);
    EXPECT_EQ(countSound("water.wav"), 1);
}

TEST_F(CourseScenario, ABallSinkingIntoTheStepIsStillTheWatersToReturn)
{
    sendBall(Vec3(-1.7, -0.34, 1.0), Vec3(-0.01, -0.005, 0.0));   // splashes, then sinks towards the strip
    ASSERT_GT(stepUntil([] { return strokeCount > 0; }, 10), 0) << "no splash";
    double nearestStep = 1.0;
    double fromX = ballX;
    double fromZ = ballZ;
    const int returned = stepUntil([&] {
        nearestStep = std::min(nearestStep, ballX + 2.0);
        EXPECT_FALSE(ballUnderTheGround(fromX, fromZ)) << "under the ground at " << ballX << ", " << ballY << ", " << ballZ;
        fromX = ballX;
        fromZ = ballZ;
        return gravity == 0.00015;
    }, 300);
    EXPECT_LT(nearestStep, 0.03) << "the sinking ball never reached the step";
    EXPECT_EQ(returned, 299) << "the water's wait was cut short or overrun";
    EXPECT_EQ(strokeCount, 1);
    EXPECT_EQ(countSound("water.wav"), 1);
    ASSERT_GT(stepUntil([] { return !ballMoving; }, 2000), 0) << "never settled on the tee";
    EXPECT_NEAR(ballX, 0.75, 0.01);
    EXPECT_EQ(strokeCount, 1);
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
        testing::resetGameState();
        layOutCourse();
        strokeCount = 3;
        sendBall(Vec3(c.x, courseHeight(c.x, c.z), c.z), Vec3(0.0, 0.0, 0.0));
        const int steps = stepUntil([] { return !ballMoving; }, 3 * standstillStretch);
        ASSERT_GE(steps, standstillStretch) << c.where << ": it rested by the stop test, or never";
        computeSurfaceNormal(ballX, ballZ);
        EXPECT_LE(surfaceNormalY, 0.98) << c.where << ": the ground is level enough for the stop test";
        EXPECT_LT(length2(ballX - c.x, ballZ - c.z), 0.05) << c.where;
        EXPECT_EQ(restBallX, ballX) << c.where << ": the putter stands where the ball lies";
        EXPECT_EQ(restBallZ, ballZ) << c.where;
        EXPECT_EQ(putterLift, putterRestLift) << c.where;
        EXPECT_EQ(putterMode, 0.0) << c.where;
        EXPECT_EQ(strokeCount, 3) << c.where;
    }
}

TEST_F(CourseScenario, ABallCreepingDownAlongAWallIsNotStoppedOnTheWay)
{
    // Pressed against the south wall above the trough, it creeps down along it at about a
    // ten-thousandth a step, taking thousands of steps.
    sendBall(Vec3(-6.42, courseHeight(-6.42, -5.96), -5.96), Vec3(0.0, 0.0, 0.0));
    const int steps = stepUntil([] { return !ballMoving; }, 30 * standstillStretch);
    ASSERT_GT(steps, 2 * standstillStretch) << "it came to rest early, at " << ballX;
    EXPECT_LT(ballX, -6.7) << "stopped on the way down";
}

TEST_F(CourseScenario, ABallSunkInTheWatersCornerIsTheWatersToReturn)
{
    sendBall(Vec3(1.6, -0.34, 1.6), Vec3(0.004, -0.005, 0.004));   // into the pond's corner between two walls
    ASSERT_GT(stepUntil([] { return strokeCount > 0; }, 10), 0) << "no splash";
    const int returned = stepUntil([] { return gravity == 0.00015; }, 300);
    EXPECT_EQ(returned, 299) << "the water's wait was cut short";
    EXPECT_EQ(strokeCount, 1);
    EXPECT_DOUBLE_EQ(restBallX, 0.75);
}

TEST_F(CourseScenario, WindmillTakesTheBallInAndThrowsItOntoTheGreen)
{
    const Windmill& windmill = *static_cast<Windmill*>(courseObjects[8]);
    sendBall(Vec3(-2.1, -0.15, -0.2), Vec3(-0.01, 0.0, 0.0));   // straight at the entrance

    const int captured = stepUntil([] { return ballHeldByWindmill; }, 200);
    ASSERT_GT(captured, 0) << "not captured";
    EXPECT_TRUE(ballMoving);

    int heldSteps = 0;
    while (ballHeldByWindmill && heldSteps < 1000) {
        stepGame();
        ++heldSteps;
        EXPECT_TRUE(ballMoving) << "a held ball is not at rest, step " << heldSteps;
        if (ballHeldByWindmill) {
            EXPECT_DOUBLE_EQ(ballX, -2.8);
            EXPECT_DOUBLE_EQ(ballZ, -0.2);
        }
    }
    EXPECT_EQ(heldSteps, 500);
    EXPECT_EQ(windmill.frameCounter, 0);
    EXPECT_EQ(countSound("crank.wav"), 1);
    EXPECT_EQ(countSound("wall.wav"), 0);

    // first touch of the ground after the throw
    ASSERT_GT(stepUntil([] { return ballY <= surfaceHeight(ballX, ballZ); }, 1000), 0);
    EXPECT_LT(ballX, -4.0);
    EXPECT_LT(ballZ, -2.0);
    EXPECT_GT(ballX, -8.0);
    EXPECT_GT(ballZ, -6.0);
    EXPECT_EQ(strokeCount, 0);
}

TEST_F(CourseScenario, BallCrossingACoinCollectsItOnce)
{
    const CourseObject& coin = *courseObjects[10];   // the light green one at (0, −0.08, 1.2)
    sendBall(Vec3(0.0, -0.15, 0.6), Vec3(0.0, 0.0, 0.01));
    ASSERT_GT(stepUntil([&] { return coin.collected; }, 200), 0) << "not collected";
    EXPECT_NEAR(ballZ, 1.2, 0.12 + 0.01);
    EXPECT_EQ(coinsCollected, 1);
    EXPECT_EQ(coinsOnCourse, 2);

    // back and forth past the coin off the sliding block beyond it, until it rests
    stepUntil([] { return !ballMoving; }, 5000);
    EXPECT_EQ(coinsCollected, 1);
    EXPECT_EQ(countSound("beep3.wav"), 1);
    EXPECT_FALSE(courseObjects[9]->collected);
    EXPECT_FALSE(courseObjects[11]->collected);
}

// The block across z = 1.7 stands fully up again on step 240 of its cycle; a ball left
// resting on its top just then, sinking the last hair onto it, ends its stroke there.
TEST_F(CourseScenario, BallLeftOnTopOfASlidingBlockEndsItsStrokeThere)
{
    const CourseObject& block = *courseObjects[13];
    ballMoving = false;
    for (int i = 0; i < 239; ++i)
        stepGame();
    ASSERT_EQ(block.frameCounter, 239);
    ASSERT_NEAR(block.faces[2].vertices[0].y, 0.395, 1e-12);

    sendBall(Vec3(0.0, 0.3999, 1.7), Vec3(0.0, -0.0002, 0.0));
    stepGame();
    EXPECT_EQ(block.frameCounter, 0);
    EXPECT_FALSE(ballMoving);
    EXPECT_NEAR(ballY, 0.401, 1e-9);   // 0.001 above the top at 0.4
    EXPECT_DOUBLE_EQ(restBallZ, 1.7);
    EXPECT_TRUE(platform.sounds.empty());

    // the block sinks away beneath the resting ball; nothing moves it until the next stroke
    for (int i = 0; i < 60; ++i)
        stepGame();
    EXPECT_NEAR(block.faces[2].vertices[0].y, 0.1, 1e-12);
    EXPECT_NEAR(ballY, 0.401, 1e-9);
    EXPECT_FALSE(ballMoving);
}

}  // namespace
}  // namespace pelmora
