#include "course/water_hazard.h"

#include <gtest/gtest.h>

#include "controls/putter.h"
#include "game/game_state.h"
#include "physics/ball_motion.h"
#include "support/game_fixture.h"

namespace pelmora {
namespace {

using testing::GameTest;
using testing::ProcessEnded;

class WaterTest : public GameTest {
protected:
    const Vec3 square[4] = {Vec3(-2, -0.35, -2), Vec3(2, -0.35, -2), Vec3(2, -0.35, 2), Vec3(-2, -0.35, 2)};
    WaterHazard water{square, 4};

    // The ball's lowest point went from 0.002 above the water to 0.002 below in the last step.
    void splashAt(double x, double z)
    {
        ballX = x;
        ballY = -0.352;
        ballZ = z;
        ballVelX = 0.001;
        ballVelY = -0.004;
        ballVelZ = 0.002;
        ballMoving = true;
        water.update();
    }

    void expectBackOnTheTee()
    {
        EXPECT_EQ(water.frameCounter, 0);
        EXPECT_DOUBLE_EQ(gravity, 0.00015);
        EXPECT_DOUBLE_EQ(ballX, 0.75);
        EXPECT_DOUBLE_EQ(ballY, 0.0);
        EXPECT_DOUBLE_EQ(ballZ, 0.0);
        EXPECT_DOUBLE_EQ(ballVelX, 0.0001);
        EXPECT_DOUBLE_EQ(ballVelY, 0.0001);
        EXPECT_DOUBLE_EQ(ballVelZ, 0.0001);
        EXPECT_TRUE(ballMoving);
    }
};

TEST_F(WaterTest, SquareFacesUpAndIsFlat)
{
    EXPECT_DOUBLE_EQ(water.faces[0].normal.y, 1.0);
    EXPECT_TRUE(water.faces[1].empty());
    EXPECT_DOUBLE_EQ(water.boxMin.y, -0.35);
    EXPECT_DOUBLE_EQ(water.boxMax.y, -0.35);
    EXPECT_DOUBLE_EQ(water.savedGravity, 0.00015);
}

TEST_F(WaterTest, SplashCostsAStrokeAndSlowsTheBall)
{
    splashAt(1.0, 1.0);
    EXPECT_EQ(water.frameCounter, 1);
    EXPECT_EQ(strokeCount, 1);
    EXPECT_EQ(platform.sounds, std::vector<std::string>{"water.wav"});
    EXPECT_DOUBLE_EQ(ballVelX, 0.001 / 5);
    EXPECT_DOUBLE_EQ(ballVelY, -0.004 / 10);
    EXPECT_DOUBLE_EQ(ballVelZ, 0.002 / 5);
    EXPECT_DOUBLE_EQ(gravity, 0.00015 / 10);
    EXPECT_DOUBLE_EQ(ballY, -0.352);   // the ball itself is not moved
}

TEST_F(WaterTest, MovingBallIsReturnedOnTheTwoHundredNinetyNinthStep)
{
    splashAt(1.0, 1.0);
    for (int i = 1; i < 299; ++i) {
        ballX = 1.5;   // keeps rolling somewhere in the water
        water.update();
    }
    EXPECT_EQ(water.frameCounter, 299);
    EXPECT_DOUBLE_EQ(ballX, 1.5);
    EXPECT_DOUBLE_EQ(gravity, 0.000015);

    ballMoving = true;
    water.update();
    expectBackOnTheTee();
    EXPECT_EQ(strokeCount, 1);
    EXPECT_DOUBLE_EQ(restBallX, 0.75);   // the putter was re-armed at the tee
}

TEST_F(WaterTest, BallAtRestIsReturnedOnTheNextStep)
{
    splashAt(1.0, 1.0);
    water.update();
    water.update();
    ballMoving = false;   // the physics ended the stroke under water
    water.update();
    expectBackOnTheTee();
}

TEST_F(WaterTest, NoSplashOutsideThePolygonOrAboveThePlane)
{
    splashAt(2.03, 0.0);   // within the face box margin but past the edge
    EXPECT_EQ(water.frameCounter, 0);

    ballX = 0.5;
    ballY = -0.3;          // within 0.08 of the flat box, rolling level above it
    ballZ = 0.5;
    ballVelX = 0.01;
    ballVelY = 0.0;
    ballVelZ = 0.0;
    water.update();
    EXPECT_EQ(water.frameCounter, 0);
    EXPECT_EQ(strokeCount, 0);
    EXPECT_TRUE(platform.sounds.empty());
}

TEST_F(WaterTest, PenaltyReachingTheLimitEndsTheGameOnTheReturn)
{
    strokeCount = 19;
    splashAt(1.0, 1.0);
    EXPECT_EQ(strokeCount, 20);
    ballMoving = false;
    try {
        water.update();
        FAIL() << "the game went on";
    } catch (const ProcessEnded& ended) {
        EXPECT_EQ(ended.code, 1);
    }
}

}  // namespace
}  // namespace pelmora
