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

TEST_F(BallMotion, AFastRollOverTheRipplesStaysOnOrAboveTheGround)
{
    struct Case { double x, z, vx, vz; } cases[] = {
        {-5.86, -3.74, 0.0566, 0.0566},   // a hard putt out from the cup towards a corner
        {-6.0, -4.3, 0.0, -0.12},         // harder, towards a wall
        {-5.7, -3.9, 0.2, 0.0},           // a flick
        {-5.24, -3.76, 0.2, 0.0},         // into the first ring's rising side at once
    };
    for (const auto& c : cases) {
        testing::resetGameState();
        placeBall(Vec3(c.x, courseHeight(c.x, c.z), c.z), Vec3(c.vx, 0.0, c.vz));
        for (int step = 0; step < 400 && courseArea(ballX, ballZ) == CourseArea::green; ++step) {
            const double fromX = ballX;
            const double fromZ = ballZ;
            advanceBall();
            ASSERT_FALSE(ballUnderTheGround(fromX, fromZ)) << "step " << step << " of " << c.vx << ", " << c.vz;
        }
    }
}

TEST_F(BallMotion, TheStepUpToTheStripIsAWallUnlessItIsLowerThanTheBand)
{
    struct Case { double z, speed; bool climbs; } cases[] = {
        {0.8, 0.02, false},   // a step of 0.41: the ball bounces back into the square
        {1.6, 0.005, false},  // 0.97 high and steep at its foot: a slow ball too
        {-0.5, 0.3, false},   // a flick into it
        {0.25, 0.01, true},   // 0.025 high, within the ground band: it rolls up onto the strip
    };
    for (const auto& c : cases) {
        testing::resetGameState();
        placeBall(Vec3(-1.8, courseHeight(-1.8, c.z), c.z), Vec3(-c.speed, 0.0, 0.0));
        bool bounced = false;
        bool onTheStrip = false;
        for (int step = 0; step < 300 && !bounced && !onTheStrip; ++step) {
            const double fromX = ballX;
            const double fromZ = ballZ;
            advanceBall();
            ASSERT_FALSE(ballUnderTheGround(fromX, fromZ)) << "step " << step << " at z " << c.z;
            bounced = ballVelX > 0.0;
            onTheStrip = courseArea(ballX, ballZ) == CourseArea::strip;
        }
        EXPECT_EQ(onTheStrip, c.climbs) << "z " << c.z;
        EXPECT_EQ(bounced, !c.climbs) << "z " << c.z;
        for (int step = 0; step < 300; ++step) {   // and on from there, never under the ground
            const double fromX = ballX;
            const double fromZ = ballZ;
            advanceBall();
            ASSERT_FALSE(ballUnderTheGround(fromX, fromZ)) << "step " << step << " after, at z " << c.z;
        }
    }
}

class HoleOut : public BallMotion {
protected:
    // Steps the ball from p at v until the game ends or the steps run out. Returns whether it
    // holed out; checks that it did so inside the cup, either on the step after passing its
    // floor or on the floor itself.
    bool rollIntoCup(Vec3 p, Vec3 v, int steps, std::string* printed = nullptr)
    {
        placeBall(p, v);
        bool passedFloor = false;
        bool wentOnBelowFloor = false;
        const testing::Ending ending = testing::playToTheEnd([&] {
            for (int step = 0; step < steps; ++step) {
                passedFloor = ballInHole && insideCupDisc(ballX, ballZ) && ballY < cupFloor();
                advanceBall();
                wentOnBelowFloor = wentOnBelowFloor || passedFloor;
            }
        });
        EXPECT_FALSE(wentOnBelowFloor) << "no hole-out on the step after passing the floor";
        if (printed)
            *printed = ending.printed;
        if (ending.code == -1)
            return false;
        EXPECT_EQ(ending.code, 1);
        EXPECT_TRUE(passedFloor || ballY == cupFloor()) << "ended above the floor";
        EXPECT_TRUE(insideCupDisc(ballX, ballZ)) << "holed out outside the cup";
        return true;
    }

    // Drops the ball into the cup; returns what the game printed when it ended.
    std::string sinkBall()
    {
        std::string printed;
        EXPECT_TRUE(rollIntoCup(Vec3(-6.0 + 0.02, -0.15, -4.0), Vec3(0.0, 0.0, 0.0), 1000, &printed));
        return printed;
    }
};

TEST_F(HoleOut, TheCupHoldsASlowBallAndLetsAFastOneGo)
{
    struct Case { double speed; bool holesOut; } cases[] = {
        {0.002, true},    // drops in and falls to the floor
        {0.005, true},    // would fly on under the green: the cup's wall turns it back
        {0.02, false},    // over the cup and on across the green
        {0.05, false},
    };
    for (const auto& c : cases) {
        testing::resetGameState();
        const double x = holeX + holeRadius + 0.01;
        const bool holed = rollIntoCup(Vec3(x, courseHeight(x, holeZ), holeZ), Vec3(-c.speed, 0.0, 0.0), 3000);
        EXPECT_EQ(holed, c.holesOut) << c.speed;
        if (!holed) {
            EXPECT_FALSE(ballInHole) << "the ball that crossed the cup still counts as in it, " << c.speed;
        }
    }
}

TEST_F(HoleOut, ABallOnTheCupFloorHolesOut)
{
    struct Case { double dx, belowFloor; const char* what; } cases[] = {
        {0.0, 0.0, "at rest on the floor at the centre"},
        {0.06, 0.0, "at rest on the floor near the wall"},
        {0.085, 2e-5, "just through the floor at the wall, where the green lies lower"},
    };
    for (const auto& c : cases) {
        testing::resetGameState();
        ballInHole = true;   // it dropped in
        EXPECT_TRUE(rollIntoCup(Vec3(holeX + c.dx, cupFloor() - c.belowFloor, holeZ), Vec3(0.0001, 0.0, 0.0), 2))
            << c.what;
    }
}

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
