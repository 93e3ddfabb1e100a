#include "course/windmill.h"

#include <gtest/gtest.h>

#include "game/game_state.h"
#include "support/game_fixture.h"

namespace pelmora {
namespace {

using testing::GameTest;
using testing::placeBall;

class WindmillTest : public GameTest {
protected:
    const Vec3 p = Vec3(-2.8, -0.15, -0.2);
    Windmill windmill{p};

    // Rolling −x along the corridor floor; the leading point crossed the capture face in the last step.
    void rollIntoTheCaptureFace()
    {
        placeBall(game, Vec3(windmill.captureFace.centroid.x + 0.04 - 0.005, p.y, p.z), Vec3(-0.01, 0.0, 0.0));
        game.ball.moving = true;
        windmill.update(game);
    }

    void expectBallAt(Vec3 where)
    {
        EXPECT_NEAR(game.ball.x, where.x, 1e-12);
        EXPECT_NEAR(game.ball.y, where.y, 1e-12);
        EXPECT_NEAR(game.ball.z, where.z, 1e-12);
    }
};

TEST_F(WindmillTest, HouseCorridorAndCaptureFaceWhereTheyBelong)
{
    const Face& entranceWall = windmill.faces()[5];
    EXPECT_NEAR(entranceWall.boxMin.x, -2.2804, 1e-4);
    EXPECT_NEAR(entranceWall.boxMax.x, -2.2804, 1e-4);
    EXPECT_NEAR(entranceWall.boxMin.z, -0.5, 1e-4);
    EXPECT_NEAR(entranceWall.boxMax.z, 0.1, 1e-4);
    EXPECT_NEAR(entranceWall.boxMin.y, 0.15, 1e-12);   // open below: the entrance
    EXPECT_NEAR(windmill.faces()[4].boxMin.y, -0.3, 1e-12);

    const Face& capture = windmill.captureFace;
    EXPECT_NEAR(capture.boxMin.x, -2.65538, 1e-5);
    EXPECT_NEAR(capture.boxMax.x, -2.65538, 1e-5);
    EXPECT_NEAR(capture.boxMin.z, -0.725, 1e-4);
    EXPECT_NEAR(capture.boxMax.z, 0.325, 1e-4);
    EXPECT_NEAR(capture.boxMin.y, -0.15, 1e-12);
    EXPECT_NEAR(capture.boxMax.y, 0.15, 1e-12);
    EXPECT_NEAR(capture.normal.x, 1.0, 1e-9);   // pi as 3.14159 tilts it a hair

    EXPECT_NEAR(p.y + windmill.rotorHeight * windmill.scale, 1.425, 1e-12);   // the rotor hub
    EXPECT_FALSE(windmill.faces()[9].empty());   // the lid over the house
    EXPECT_TRUE(windmill.faces()[10].empty());
}

TEST_F(WindmillTest, WallsFaceOutwardsAndTheCorridorFacesInwards)
{
    for (int k = 0; k < 6; ++k) {
        const Face& wall = windmill.faces()[k];
        EXPECT_NEAR(wall.normal.y, 0.0, 1e-12) << k;
        EXPECT_GT(dot(wall.centroid - p, wall.normal), 0.5) << k;   // away from the centre
        for (int i = 0; i < 4; ++i) {
            const Vec3 corner = wall.vertices[i];
            EXPECT_NEAR(length2(corner.x - p.x, corner.z - p.z), 0.6, 1e-4) << k;
        }
    }
    EXPECT_LT(windmill.faces()[6].normal.z, 0.0);   // the side at z = 0.1 faces −z
    EXPECT_GT(windmill.faces()[7].normal.z, 0.0);   // the side at z = −0.5 faces +z
    EXPECT_LT(windmill.faces()[8].normal.y, 0.0);   // the roof faces down
    EXPECT_NEAR(windmill.faces()[9].normal.y, 1.0, 1e-12);   // the lid over the house faces up
    EXPECT_NEAR(windmill.faces()[9].centroid.y, p.y + 115 * 0.015, 1e-12);
}

TEST_F(WindmillTest, RotorTurnsEveryStep)
{
    for (int i = 0; i < 10; ++i)
        windmill.update(game);
    EXPECT_NEAR(windmill.rotorAngle, -8.0, 1e-9);
    for (int i = 0; i < 1000; ++i)
        windmill.update(game);
    EXPECT_GT(windmill.rotorAngle, -360.0);
    EXPECT_LE(windmill.rotorAngle, 0.0);
}

TEST_F(WindmillTest, CapturesHoldsForFiveHundredStepsAndThrows)
{
    rollIntoTheCaptureFace();
    EXPECT_TRUE(game.ball.heldByWindmill);
    EXPECT_EQ(windmill.frameCounter, 1);
    EXPECT_NEAR(game.ball.x, windmill.captureFace.centroid.x + 0.035, 1e-12);   // not yet moved
    EXPECT_TRUE(platform.sounds.empty());

    windmill.update(game);   // the first held step: the crank starts, the ball goes to p
    EXPECT_EQ(platform.sounds, std::vector<std::string>{"crank.wav"});
    expectBallAt(p);
    for (int i = 2; i < 500; ++i) {
        game.ball.x = 0.0;     // whatever moves the ball, the windmill puts it back
        windmill.update(game);
    }
    EXPECT_TRUE(game.ball.heldByWindmill);
    EXPECT_EQ(windmill.frameCounter, 500);
    expectBallAt(p);
    EXPECT_EQ(platform.sounds.size(), 1u);   // one crank per capture

    windmill.update(game);   // the 500th step after the capture: the throw
    EXPECT_FALSE(game.ball.heldByWindmill);
    EXPECT_EQ(windmill.frameCounter, 0);
    EXPECT_FALSE(windmill.crankStarted);
    expectBallAt(Vec3(-3.6, 0.65, -1.0));
    EXPECT_DOUBLE_EQ(game.ball.velX, -0.01);
    EXPECT_DOUBLE_EQ(game.ball.velY, 0.01);
    EXPECT_DOUBLE_EQ(game.ball.velZ, -0.01);
}

TEST_F(WindmillTest, EachCapturePlaysTheCrankOnce)
{
    for (int capture = 0; capture < 2; ++capture) {
        rollIntoTheCaptureFace();
        for (int i = 0; i < 500; ++i)
            windmill.update(game);
        EXPECT_FALSE(game.ball.heldByWindmill);
    }
    EXPECT_EQ(platform.sounds, (std::vector<std::string>{"crank.wav", "crank.wav"}));
}

TEST_F(WindmillTest, BallHittingTheHouseBouncesAndIsNotCaptured)
{
    // rolling +x into the back wall (k = 2, facing −x) from outside
    const Face& back = windmill.faces()[2];
    placeBall(game, Vec3(back.centroid.x - 0.04 + 0.005, -0.1, p.z), Vec3(0.01, 0.0, 0.0));
    windmill.update(game);
    EXPECT_LT(game.ball.velX, 0.0);
    EXPECT_FALSE(game.ball.heldByWindmill);
    EXPECT_EQ(windmill.frameCounter, 0);
    EXPECT_EQ(platform.sounds, std::vector<std::string>{"wall.wav"});
}

}  // namespace
}  // namespace pelmora
