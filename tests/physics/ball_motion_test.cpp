#include "physics/ball_motion.h"

#include <cmath>

#include <gtest/gtest.h>

#include "controls/putter.h"
#include "game/game_state.h"
#include "math/vec3.h"
#include "physics/course_surface.h"
#include "support/game_fixture.h"

namespace pelmora {
namespace {

using testing::placeBall;
using testing::ProcessEnded;

class BallMotion : public testing::GameTest {
protected:
    // Steps until the ball rests; returns the number of steps, or −1 past the bound.
    int stepUntilRest(int bound)
    {
        for (int step = 1; step <= bound; ++step) {
            advanceBall();
            if (!ballMoving)
                return step;
        }
        return -1;
    }
};

TEST_F(BallMotion, TheStartDropsOntoTheTeeAndArmsThePutter)
{
    const int steps = stepUntilRest(2000);
    ASSERT_GT(steps, 30);   // a fall of 0.15 and a few bounces first
    EXPECT_NEAR(ballY, -0.15, 0.001);
    EXPECT_NEAR(ballX, 0.75, 0.01);
    EXPECT_NEAR(ballZ, 0.0, 0.01);
    EXPECT_EQ(restBallY, -0.15);   // recorded before the last small move
    EXPECT_EQ(putterLift, putterRestLift);
    EXPECT_EQ(rotateHandleY, 30.0);
    EXPECT_EQ(strokeCount, 0);
    EXPECT_LT(ballSpeed, stopSpeed);
}

TEST_F(BallMotion, OffTheCourseReturnsToTheTeeWithAPenalty)
{
    placeBall(Vec3(3.0, -7.01, 0.5), Vec3(0.02, -0.3, 0.01));
    const float before = ballOrientation[1];
    advanceBall();
    EXPECT_EQ(ballX, 0.75);
    EXPECT_EQ(ballY, -0.15);
    EXPECT_EQ(ballZ, 0.0);
    EXPECT_EQ(ballVelX, 0.0001);
    EXPECT_EQ(ballVelY, 0.0001);
    EXPECT_EQ(ballVelZ, 0.0001);
    EXPECT_EQ(strokeCount, 1);
    EXPECT_TRUE(ballMoving);   // it settles once more before the putter is armed
    EXPECT_EQ(restBallX, 0.75);
    EXPECT_EQ(ballOrientation[1], before);   // no spin on the return step

    EXPECT_EQ(stepUntilRest(10), 1);   // on level ground it stops at once
    EXPECT_EQ(strokeCount, 1);
}

TEST_F(BallMotion, APenaltyThatReachesTheLimitEndsTheGame)
{
    placeBall(Vec3(3.0, -8.0, 0.0), Vec3(0.0, -0.1, 0.0));
    strokeCount = 19;
    ::testing::internal::CaptureStdout();
    try {
        advanceBall();
        FAIL() << "the twentieth stroke did not end the game";
    } catch (const ProcessEnded& ended) {
        EXPECT_EQ(ended.code, 1);
    }
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "\n\nYou've hit twenty strokes without getting the ball in.\nGAME OVER\n\n");
}

TEST_F(BallMotion, TheStopTestOnLevelGround)
{
    struct Case { double vx, vy; bool stops; } cases[] = {
        {0.0007,  0.0,    true },   // slow and resting on the ground
        {0.00083, 0.0,    false},   // friction leaves 0.000805, above the stop speed
        {0.0003, -0.0004, false},   // approaching at the contact speed: not resting
        {0.0003, -0.0003, true },   // approaching slower than that counts as contact
    };
    for (const auto& c : cases) {
        testing::resetGameState();
        placeBall(Vec3(-3.0, -0.15, 0.0), Vec3(c.vx, c.vy, 0.0));
        advanceBall();
        EXPECT_EQ(!ballMoving, c.stops) << c.vx << ", " << c.vy;
        EXPECT_DOUBLE_EQ(rollStep, ballSpeed / 0.04);
    }
}

TEST_F(BallMotion, FrictionTakesAFixedAmountAlongTheSlide)
{
    placeBall(Vec3(-3.0, -0.15, 0.0), Vec3(0.01, 0.0, 0.0));
    advanceBall();
    EXPECT_DOUBLE_EQ(ballVelX, 0.01 - rollingFriction);
    EXPECT_EQ(ballVelY, 0.0);   // gravity's pull along flat ground is nothing
    EXPECT_DOUBLE_EQ(ballX, -3.0 + 0.01 - rollingFriction);
}

TEST_F(BallMotion, AStraightDropBouncesWithNoSlideToRub)
{
    placeBall(Vec3(-3.0, -0.16, 0.0), Vec3(0.0, -0.01, 0.0));   // in the band under the flat strip
    advanceBall();
    EXPECT_NEAR(ballVelY, 0.004, 1e-12);   // −0.01 reflected and scaled by 0.4
    EXPECT_EQ(ballVelX, 0.0);              // no sliding direction: no friction, no NaN
    EXPECT_EQ(ballVelZ, 0.0);
    EXPECT_TRUE(ballMoving);
}

TEST_F(BallMotion, ASlowBallOnASlopeKeepsRolling)
{
    placeBall(Vec3(1.0, -0.35, 0.5), Vec3(0.0, 0.0, 0.0));   // normal y ≈ 0.82: never level enough to stop
    for (int step = 0; step < 50; ++step) {
        advanceBall();
        ASSERT_TRUE(ballMoving) << "step " << step;
    }
    EXPECT_GT(ballZ, 0.5);   // down the slope, towards the corner
}

TEST_F(BallMotion, SteepGroundDropsTheBallWithoutMovingIt)
{
    placeBall(Vec3(2.0, -0.35, 0.5), Vec3(0.001, 0.0, 0.002));   // the square's edge above the −10 ground
    advanceBall();
    EXPECT_DOUBLE_EQ(ballY, -0.40);
    EXPECT_EQ(ballX, 2.0);
    EXPECT_EQ(ballVelX, 0.001);
    EXPECT_EQ(ballVelZ, 0.002);
    EXPECT_EQ(ballOrientation[0], 1.0f);
    advanceBall();   // now in the band below: airborne
    EXPECT_DOUBLE_EQ(ballVelY, -gravity);
}

TEST_F(BallMotion, SkipGravityOnceSparesOneAirborneStep)
{
    placeBall(Vec3(-3.0, 0.5, 0.0), Vec3(0.001, 0.002, 0.0));
    skipGravityOnce = true;
    advanceBall();
    EXPECT_EQ(ballVelY, 0.002);
    EXPECT_FALSE(skipGravityOnce);
    advanceBall();
    EXPECT_DOUBLE_EQ(ballVelY, 0.002 - gravity);
}

TEST_F(BallMotion, TheBallRollsForwardAndAStraightDropDoesNotSpin)
{
    placeBall(Vec3(-3.0, 0.5, 0.0), Vec3(0.0, -0.001, 0.0));   // no horizontal motion: no spin axis
    rollStep = 0.5;
    advanceBall();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(ballOrientation[i], i % 5 == 0 ? 1.0f : 0.0f) << i;

    placeBall(Vec3(-3.0, -0.15, 0.0), Vec3(0.01, 0.0, 0.0));   // rolling towards +x
    advanceBall();
    EXPECT_GT(ballOrientation[4], 0.0f);   // the ball's top turns towards +x
    EXPECT_NEAR(ballOrientation[4], std::sin(rollStep / 2.0), 1e-4);
}

class HoleOut : public BallMotion {
protected:
    // Drops the ball into the cup; returns what the game printed when it ended.
    std::string sinkBall()
    {
        placeBall(Vec3(-6.0 + 0.02, -0.15, -4.0), Vec3(0.0, 0.0, 0.0));
        ::testing::internal::CaptureStdout();
        bool passedFloor = false;
        for (int step = 0; step < 1000; ++step) {
            try {
                advanceBall();
            } catch (const ProcessEnded& ended) {
                EXPECT_EQ(ended.code, 1);
                EXPECT_TRUE(passedFloor) << "ended before the ball passed the floor";
                return ::testing::internal::GetCapturedStdout();
            }
            EXPECT_FALSE(passedFloor) << "no hole-out on the step after passing the floor";
            passedFloor = ballY < courseHeight(ballX, ballZ) - holeDepth;
            if (passedFloor) {
                EXPECT_TRUE(ballInHole);
            }
        }
        ::testing::internal::GetCapturedStdout();
        ADD_FAILURE() << "the ball never holed out";
        return {};
    }
};

TEST_F(HoleOut, WithoutAllCoinsTheGameIsLost)
{
    coinsCollected = 2;
    EXPECT_EQ(sinkBall(), "YOU LOSE (You have to get all three coins first!).  Try again\n");
    EXPECT_EQ(platform.sounds, std::vector<std::string>{"bad.wav"});
    EXPECT_EQ(platform.sleeps, std::vector<std::uint32_t>{4000});
}

TEST_F(HoleOut, WithAllThreeCoinsTheGameIsWon)
{
    coinsCollected = 3;
    EXPECT_EQ(sinkBall(), "Y O U   W I N !\n");
    EXPECT_EQ(platform.sounds, std::vector<std::string>{"levcomp.wav"});
    EXPECT_EQ(platform.sleeps, std::vector<std::uint32_t>{4000});
}

}  // namespace
}  // namespace pelmora
