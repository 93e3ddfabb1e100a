/*
 * Drives a flat water polygon through its splash, the slowed time under water and the return to
 * the tee. One helper puts the ball through the surface and runs a single update; each later
 * update call stands for one more step, with no physics in between, so the tests set position and
 * the moving flag themselves. The hazard's frameCounter carries the state between calls: 0 means
 * no ball in the water, and it counts up from 1 after a splash until the return clears it.
 */
#include "course/water_hazard.h"

#include <gtest/gtest.h>

#include "controls/putter.h"
#include "game/game_state.h"
#include "physics/ball_motion.h"
#include "support/game_fixture.h"

namespace pelmora {
namespace {

using testing::GameTest;

class WaterTest : public GameTest {
protected:
    const Vec3 square[4] = {Vec3(-2, -0.35, -2), Vec3(2, -0.35, -2), Vec3(2, -0.35, 2), Vec3(-2, -0.35, 2)};
    WaterHazard water{square, 4};

    // The ball's lowest point went from 0.002 above the water to 0.002 below in the last step.
    void splashAt(double x, double z)
    {
        game.ball.x = x;
        // The crossing is inferred from position and velocity together: -0.352 minus -0.004 gives
        // -0.348 a step earlier, on the other side of the plane at -0.35.
        game.ball.y = -0.352;
        game.ball.z = z;
        game.ball.velX = 0.001;
        game.ball.velY = -0.004;
        game.ball.velZ = 0.002;
        game.ball.moving = true;
        water.update(game);
    }

    // The return undoes everything the splash changed: gravity is back at full strength and the
    // counter is cleared for another splash. The ball gets a tiny velocity and is moving again,
    // even if it had come to rest under water.
    void expectBackOnTheTee()
    {
        EXPECT_EQ(water.frameCounter, 0);
        EXPECT_DOUBLE_EQ(game.gravity, 0.00015);
        EXPECT_DOUBLE_EQ(game.ball.x, 0.75);
        EXPECT_DOUBLE_EQ(game.ball.y, 0.0);
        EXPECT_DOUBLE_EQ(game.ball.z, 0.0);
        EXPECT_DOUBLE_EQ(game.ball.velX, 0.0001);
        EXPECT_DOUBLE_EQ(game.ball.velY, 0.0001);
        EXPECT_DOUBLE_EQ(game.ball.velZ, 0.0001);
        EXPECT_TRUE(game.ball.moving);
    }
};

TEST_F(WaterTest, SquareFacesUpAndIsFlat)
{
    EXPECT_DOUBLE_EQ(water.faces()[0].normal.y, 1.0);
    EXPECT_TRUE(water.faces()[1].empty());
    EXPECT_DOUBLE_EQ(water.boxMin.y, -0.35);
    EXPECT_DOUBLE_EQ(water.boxMax.y, -0.35);
    EXPECT_DOUBLE_EQ(water.savedGravity, 0.00015);
}

TEST_F(WaterTest, SplashCostsAStrokeAndSlowsTheBall)
{
    splashAt(1.0, 1.0);
    EXPECT_EQ(water.frameCounter, 1);
    EXPECT_EQ(game.strokeCount, 1);
    EXPECT_EQ(platform.sounds, std::vector<std::string>{"water.wav"});
    EXPECT_DOUBLE_EQ(game.ball.velX, 0.001 / 5);
    EXPECT_DOUBLE_EQ(game.ball.velY, -0.004 / 10);
    EXPECT_DOUBLE_EQ(game.ball.velZ, 0.002 / 5);
    EXPECT_DOUBLE_EQ(game.gravity, 0.00015 / 10);
    EXPECT_DOUBLE_EQ(game.ball.y, -0.352);   // the ball itself is not moved
}

TEST_F(WaterTest, MovingBallIsReturnedOnTheTwoHundredNinetyNinthStep)
{
    splashAt(1.0, 1.0);
    // The splash left the counter at 1, so these 298 updates bring it to 299 with the ball still
    // in play; the next update makes the return.
    for (int i = 1; i < 299; ++i) {
        game.ball.x = 1.5;   // keeps rolling somewhere in the water
        water.update(game);
    }
    EXPECT_EQ(water.frameCounter, 299);
    EXPECT_DOUBLE_EQ(game.ball.x, 1.5);
    // Still one tenth of 0.00015: the division happens once at the splash, not on every step under
    // water.
    EXPECT_DOUBLE_EQ(game.gravity, 0.000015);

    game.ball.moving = true;
    water.update(game);
    expectBackOnTheTee();
    EXPECT_EQ(game.strokeCount, 1);
    EXPECT_DOUBLE_EQ(game.putter.restBallX, 0.75);   // the putter was re-armed at the tee
}

TEST_F(WaterTest, BallAtRestIsReturnedOnTheNextStep)
{
    splashAt(1.0, 1.0);
    water.update(game);
    water.update(game);
    game.ball.moving = false;   // the physics ended the stroke under water
    water.update(game);
    expectBackOnTheTee();
}

TEST_F(WaterTest, NoSplashOutsideThePolygonOrAboveThePlane)
{
    splashAt(2.03, 0.0);   // within the face box margin but past the edge
    EXPECT_EQ(water.frameCounter, 0);

    game.ball.x = 0.5;
    game.ball.y = -0.3;          // within 0.08 of the flat box, rolling level above it
    game.ball.z = 0.5;
    game.ball.velX = 0.01;
    // With no vertical speed the ball was at -0.3 a step earlier too, so it never crossed -0.35.
    game.ball.velY = 0.0;
    game.ball.velZ = 0.0;
    water.update(game);
    EXPECT_EQ(water.frameCounter, 0);
    EXPECT_EQ(game.strokeCount, 0);
    EXPECT_TRUE(platform.sounds.empty());
}

TEST_F(WaterTest, PenaltyReachingTheLimitEndsTheGameOnTheReturn)
{
    game.strokeCount = 19;
    splashAt(1.0, 1.0);
    EXPECT_EQ(game.strokeCount, 20);
    EXPECT_FALSE(game.ended()) << "the game goes on until the ball is back";
    // Rest triggers the return on the next update, without counting through the full wait.
    game.ball.moving = false;
    water.update(game);
    EXPECT_EQ(game.ending, Ending::strokeLimit) << "the game went on";
    EXPECT_FALSE(game.ball.moving) << "the ended game's ball is not set rolling on the tee";
    EXPECT_DOUBLE_EQ(game.ball.x, 0.75);
}

}  // namespace
}  // namespace pelmora
