#include "physics/ball_motion.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "controls/putter.h"
#include "game/game_state.h"
#include "math/vec3.h"
#include "physics/course_surface.h"
#include "play/game_ending.h"
#include "support/game_fixture.h"

namespace pelmora {
namespace {

using testing::placeBall;

class BallMotion : public testing::GameTest {
protected:
    // Steps until the ball rests; returns the number of steps, or −1 past the bound.
    int stepUntilRest(int bound)
    {
        for (int step = 1; step <= bound; ++step) {
            advanceBall(game);
            if (!game.ball.moving)
                return step;
        }
        return -1;
    }
};

TEST_F(BallMotion, TheStartDropsOntoTheTeeAndArmsThePutter)
{
    const int steps = stepUntilRest(2000);
    ASSERT_GT(steps, 30);   // a fall of 0.15 and a few bounces first
    EXPECT_NEAR(game.ball.y, -0.15, 0.001);
    EXPECT_NEAR(game.ball.x, 0.75, 0.01);
    EXPECT_NEAR(game.ball.z, 0.0, 0.01);
    EXPECT_EQ(game.putter.restBallY, -0.15);   // recorded before the last small move
    EXPECT_EQ(game.putter.lift, putterRestLift);
    EXPECT_EQ(game.putter.rotateHandleY, 30.0);
    EXPECT_EQ(game.strokeCount, 0);
    EXPECT_LT(game.ball.speed, stopSpeed);
}

TEST_F(BallMotion, OffTheCourseReturnsToTheTeeWithAPenalty)
{
    placeBall(game, Vec3(3.0, -7.01, 0.5), Vec3(0.02, -0.3, 0.01));
    const float before = game.ball.orientation[1];
    advanceBall(game);
    EXPECT_EQ(game.ball.x, 0.75);
    EXPECT_EQ(game.ball.y, -0.15);
    EXPECT_EQ(game.ball.z, 0.0);
    EXPECT_EQ(game.ball.velX, 0.0001);
    EXPECT_EQ(game.ball.velY, 0.0001);
    EXPECT_EQ(game.ball.velZ, 0.0001);
    EXPECT_EQ(game.strokeCount, 1);
    EXPECT_TRUE(game.ball.moving);   // it settles once more before the putter is armed
    EXPECT_EQ(game.putter.restBallX, 0.75);
    EXPECT_EQ(game.ball.orientation[1], before);   // no spin on the return step

    EXPECT_EQ(stepUntilRest(10), 1);   // on level ground it stops at once
    EXPECT_EQ(game.strokeCount, 1);
}

TEST_F(BallMotion, APenaltyThatReachesTheLimitEndsTheGame)
{
    placeBall(game, Vec3(3.0, -8.0, 0.0), Vec3(0.0, -0.1, 0.0));
    game.strokeCount = 19;
    advanceBall(game);
    ASSERT_EQ(game.ending, Ending::strokeLimit) << "the twentieth stroke did not end the game";
    EXPECT_EQ(game.strokeCount, 20);
    EXPECT_FALSE(game.ball.moving) << "nothing moves after the ending";
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(tellEnding(*game.ending, {}), 1);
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
        game = freshGame();
        placeBall(game, Vec3(-3.0, -0.15, 0.0), Vec3(c.vx, c.vy, 0.0));
        advanceBall(game);
        EXPECT_EQ(!game.ball.moving, c.stops) << c.vx << ", " << c.vy;
        EXPECT_DOUBLE_EQ(game.ball.rollStep, game.ball.speed / 0.04);
    }
}

TEST_F(BallMotion, FrictionTakesAFixedAmountAlongTheSlide)
{
    placeBall(game, Vec3(-3.0, -0.15, 0.0), Vec3(0.01, 0.0, 0.0));
    advanceBall(game);
    EXPECT_DOUBLE_EQ(game.ball.velX, 0.01 - rollingFriction);
    EXPECT_EQ(game.ball.velY, 0.0);   // gravity's pull along flat ground is nothing
    EXPECT_DOUBLE_EQ(game.ball.x, -3.0 + 0.01 - rollingFriction);
}

TEST_F(BallMotion, AStraightDropBouncesWithNoSlideToRub)
{
    placeBall(game, Vec3(-3.0, -0.16, 0.0), Vec3(0.0, -0.01, 0.0));   // in the band under the flat strip
    advanceBall(game);
    EXPECT_NEAR(game.ball.velY, 0.004, 1e-12);   // −0.01 reflected and scaled by 0.4
    EXPECT_EQ(game.ball.velX, 0.0);              // no sliding direction: no friction, no NaN
    EXPECT_EQ(game.ball.velZ, 0.0);
    EXPECT_TRUE(game.ball.moving);
}

TEST_F(BallMotion, ASlowBallOnASlopeKeepsRolling)
{
    placeBall(game, Vec3(1.0, -0.35, 0.5), Vec3(0.0, 0.0, 0.0));   // normal y ≈ 0.82: never level enough to stop
    for (int step = 0; step < 50; ++step) {
        advanceBall(game);
        ASSERT_TRUE(game.ball.moving) << "step " << step;
    }
    EXPECT_GT(game.ball.z, 0.5);   // down the slope, towards the corner
}

TEST_F(BallMotion, SteepGroundDropsTheBallWithoutMovingIt)
{
    placeBall(game, Vec3(2.0, -0.35, 0.5), Vec3(0.001, 0.0, 0.002));   // the square's edge above the −10 ground
    advanceBall(game);
    EXPECT_DOUBLE_EQ(game.ball.y, -0.40);
    EXPECT_EQ(game.ball.x, 2.0);
    EXPECT_EQ(game.ball.velX, 0.001);
    EXPECT_EQ(game.ball.velZ, 0.002);
    EXPECT_EQ(game.ball.orientation[0], 1.0f);
    advanceBall(game);   // now in the band below: airborne
    EXPECT_DOUBLE_EQ(game.ball.velY, -game.gravity);
}

TEST_F(BallMotion, SkipGravityOnceSparesOneAirborneStep)
{
    placeBall(game, Vec3(-3.0, 0.5, 0.0), Vec3(0.001, 0.002, 0.0));
    game.ball.skipGravityOnce = true;
    advanceBall(game);
    EXPECT_EQ(game.ball.velY, 0.002);
    EXPECT_FALSE(game.ball.skipGravityOnce);
    advanceBall(game);
    EXPECT_DOUBLE_EQ(game.ball.velY, 0.002 - game.gravity);
}

TEST_F(BallMotion, TheBallRollsForwardAndAStraightDropDoesNotSpin)
{
    placeBall(game, Vec3(-3.0, 0.5, 0.0), Vec3(0.0, -0.001, 0.0));   // no horizontal motion: no spin axis
    game.ball.rollStep = 0.5;
    advanceBall(game);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(game.ball.orientation[i], i % 5 == 0 ? 1.0f : 0.0f) << i;

    placeBall(game, Vec3(-3.0, -0.15, 0.0), Vec3(0.01, 0.0, 0.0));   // rolling towards +x
    advanceBall(game);
    EXPECT_GT(game.ball.orientation[4], 0.0f);   // the ball's top turns towards +x
    EXPECT_NEAR(game.ball.orientation[4], std::sin(game.ball.rollStep / 2.0), 1e-4);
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
        game = freshGame();
        placeBall(game, Vec3(c.x, courseHeight(c.x, c.z), c.z), Vec3(c.vx, 0.0, c.vz));
        for (int step = 0; step < 400 && courseArea(game.ball.x, game.ball.z) == CourseArea::green; ++step) {
            const double fromX = game.ball.x;
            const double fromZ = game.ball.z;
            advanceBall(game);
            ASSERT_FALSE(ballUnderTheGround(game.ball, fromX, fromZ)) << "step " << step << " of " << c.vx << ", " << c.vz;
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
        game = freshGame();
        placeBall(game, Vec3(-1.8, courseHeight(-1.8, c.z), c.z), Vec3(-c.speed, 0.0, 0.0));
        bool bounced = false;
        bool onTheStrip = false;
        for (int step = 0; step < 300 && !bounced && !onTheStrip; ++step) {
            const double fromX = game.ball.x;
            const double fromZ = game.ball.z;
            advanceBall(game);
            ASSERT_FALSE(ballUnderTheGround(game.ball, fromX, fromZ)) << "step " << step << " at z " << c.z;
            bounced = game.ball.velX > 0.0;
            onTheStrip = courseArea(game.ball.x, game.ball.z) == CourseArea::strip;
        }
        EXPECT_EQ(onTheStrip, c.climbs) << "z " << c.z;
        EXPECT_EQ(bounced, !c.climbs) << "z " << c.z;
        for (int step = 0; step < 300; ++step) {   // and on from there, never under the ground
            const double fromX = game.ball.x;
            const double fromZ = game.ball.z;
            advanceBall(game);
            ASSERT_FALSE(ballUnderTheGround(game.ball, fromX, fromZ)) << "step " << step << " after, at z " << c.z;
        }
    }
}

class HoleOut : public BallMotion {
protected:
    // Steps the ball from p at v until the game ends or the steps run out. Returns whether it
    // holed out; checks that it did so inside the cup, either on the step after passing its
    // floor or on the floor itself.
    bool rollIntoCup(Vec3 p, Vec3 v, int steps)
    {
        placeBall(game, p, v);
        bool passedFloor = false;
        bool wentOnBelowFloor = false;
        for (int step = 0; step < steps; ++step) {
            passedFloor = game.ball.inHole && insideCupDisc(game.ball.x, game.ball.z) && game.ball.y < cupFloor();
            advanceBall(game);
            if (game.ended())
                break;
            wentOnBelowFloor = wentOnBelowFloor || passedFloor;
        }
        EXPECT_FALSE(wentOnBelowFloor) << "no hole-out on the step after passing the floor";
        if (!game.ended())
            return false;
        EXPECT_NE(game.ending, Ending::strokeLimit);
        EXPECT_TRUE(passedFloor || game.ball.y == cupFloor()) << "ended above the floor";
        EXPECT_TRUE(insideCupDisc(game.ball.x, game.ball.z)) << "holed out outside the cup";
        return true;
    }

    // Drops the ball into the cup; returns what the game tells of its ending.
    std::string sinkBall()
    {
        EXPECT_TRUE(rollIntoCup(Vec3(-6.0 + 0.02, -0.15, -4.0), Vec3(0.0, 0.0, 0.0), 1000));
        if (!game.ended())
            return "";
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(tellEnding(*game.ending, {}), 1);
        return ::testing::internal::GetCapturedStdout();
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
        game = freshGame();
        const double x = holeX + holeRadius + 0.01;
        const bool holed = rollIntoCup(Vec3(x, courseHeight(x, holeZ), holeZ), Vec3(-c.speed, 0.0, 0.0), 3000);
        EXPECT_EQ(holed, c.holesOut) << c.speed;
        if (!holed) {
            EXPECT_FALSE(game.ball.inHole) << "the ball that crossed the cup still counts as in it, " << c.speed;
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
        game = freshGame();
        game.ball.inHole = true;   // it dropped in
        EXPECT_TRUE(rollIntoCup(Vec3(holeX + c.dx, cupFloor() - c.belowFloor, holeZ), Vec3(0.0001, 0.0, 0.0), 2))
            << c.what;
    }
}

TEST_F(HoleOut, WithoutAllCoinsTheGameIsLost)
{
    game.coinsCollected = 2;
    EXPECT_EQ(sinkBall(), "YOU LOSE (You have to get all three coins first!).  Try again\n");
    EXPECT_EQ(game.ending, Ending::lost);
    EXPECT_EQ(platform.sounds, std::vector<std::string>{"bad.wav"});
    EXPECT_EQ(platform.sleeps, std::vector<std::uint32_t>{4000});
}

TEST_F(HoleOut, WithAllThreeCoinsTheGameIsWon)
{
    game.coinsCollected = 3;
    EXPECT_EQ(sinkBall(), "Y O U   W I N !\n");
    EXPECT_EQ(game.ending, Ending::won);
    EXPECT_EQ(platform.sounds, std::vector<std::string>{"levcomp.wav"});
    EXPECT_EQ(platform.sleeps, std::vector<std::uint32_t>{4000});
}

}  // namespace
}  // namespace pelmora
