/*
 * Checks how a coin reacts to the ball's position: when it counts as picked up, how fast it turns
 * and how long it stays visible. Most tests build a coin of their own, put the ball near or far,
 * and step the coin with update(). Timing is counted in those calls, so the number of calls before
 * and after a pick-up matters.
 */
#include "course/coin.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "game/game_state.h"
#include "support/game_fixture.h"

namespace pelmora {
namespace {

using testing::GameTest;

class CoinTest : public GameTest {
protected:
    void putBallAt(double x, double y, double z)
    {
        game.ball.x = x;
        game.ball.y = y;
        game.ball.z = z;
    }
};

TEST_F(CoinTest, TakesTheNumberItIsLaidOutWith)
{
    const Coin first(0, Vec3(0, 0, 0));
    const Coin second(1, Vec3(1, 0, 0));
    EXPECT_EQ(first.index, 0);
    EXPECT_EQ(second.index, 1);
    EXPECT_EQ(first.kindTag, 55);
    EXPECT_FALSE(first.collected);
    EXPECT_DOUBLE_EQ(first.boxMin.x, -0.04);
    EXPECT_DOUBLE_EQ(first.boxMax.y, 0.04);
}

// The axes are compared one by one, not as a distance: the first row is about 0.164 away in a
// straight line and still counts.
TEST_F(CoinTest, BallWithinPointOneTwoOnEveryAxisPicksItUp)
{
    struct Case { double x, y, z; bool picked; } cases[] = {
        {0.12, 0.05, -0.1, true},    // exactly 0.12 away on x
        {-0.1, -0.12, 0.0, true},    // exactly 0.12 below
        {0.0, 0.0, 0.1201, false},   // just too far on z
        {0.13, 0.0, 0.0, false},
    };
    for (const auto& c : cases) {
        // A new coin for each row, so one row's pick-up cannot carry over to the next.
        Coin coin(0, Vec3(0, 0, 0));
        putBallAt(c.x, c.y, c.z);
        coin.update(game);
        EXPECT_EQ(coin.collected, c.picked) << c.x << ", " << c.y << ", " << c.z;
    }
}

TEST_F(CoinTest, PickUpCountsOnceAndPlaysTheBeep)
{
    Coin coin(1, Vec3(0, -0.08, 1.2));
    // The ball is 0.07 below the coin and stays there, so all ten updates find it in reach but the
    // first alone may count.
    putBallAt(0, -0.15, 1.2);
    for (int i = 0; i < 10; ++i)
        coin.update(game);
    EXPECT_TRUE(coin.collected);
    EXPECT_EQ(game.coinsCollected, 1);
    EXPECT_EQ(game.coinsOnCourse, 2);   // of the three laid out
    EXPECT_EQ(platform.sounds, std::vector<std::string>{"beep3.wav"});
}

TEST_F(CoinTest, SpinsFastForOneHundredFiftyStepsAfterThePickUp)
{
    Coin coin(0, Vec3(0, 0, 0));
    putBallAt(5, 0, 0);
    coin.update(game);
    EXPECT_NEAR(coin.spinAngle, -0.8, 1e-12);
    putBallAt(0, 0, 0);
    coin.update(game);                                   // the pick-up step: still the slow turn
    EXPECT_NEAR(coin.spinAngle, -1.6, 1e-12);
    putBallAt(5, 0, 0);
    coin.update(game);                                   // the fast spin starts
    EXPECT_NEAR(coin.spinAngle, -3.8, 1e-12);
    // Starts at 1 because one fast step has already run. The total is then -1.6 - 330 = -331.6,
    // still short of a full turn.
    for (int i = 1; i < 150; ++i)
        coin.update(game);
    EXPECT_NEAR(coin.spinAngle, std::fmod(-1.6 - 150 * 2.2, 360), 1e-9);
    coin.update(game);                                   // slow again
    EXPECT_NEAR(coin.spinAngle, std::fmod(-1.6 - 150 * 2.2 - 0.8, 360), 1e-9);
}

// draw() shows the coin while shownOnCourse() holds: from the pick-up step on, 150 frames.
TEST_F(CoinTest, ShownOnTheCourseForOneHundredFiftyFramesAfterThePickUp)
{
    Coin coin(0, Vec3(0, 0, 0));
    putBallAt(5, 0, 0);
    for (int i = 0; i < 20; ++i) {
        coin.update(game);
        EXPECT_TRUE(coin.shownOnCourse());
    }
    putBallAt(0, 0, 0);
    int framesShown = 0;
    for (int i = 0; i < 1000; ++i) {
        coin.update(game);
        if (coin.shownOnCourse())
            ++framesShown;
    }
    EXPECT_EQ(framesShown, 150);
    EXPECT_FALSE(coin.shownOnCourse());
}

TEST_F(CoinTest, SpinAngleStaysWithinOneTurnBelowZero)
{
    Coin coin(0, Vec3(0, 0, 0));
    putBallAt(5, 0, 0);
    double lowest = 0;
    for (int i = 0; i < 2000; ++i) {
        // 700 slow steps make -560, wrapped to -200, so the fast spin is also tested across the
        // wrap.
        if (i == 700)
            putBallAt(0, 0, 0);
        coin.update(game);
        EXPECT_LE(coin.spinAngle, 0.0);
        EXPECT_GT(coin.spinAngle, -360.0);
        lowest = std::min(lowest, coin.spinAngle);
    }
    // Slow steps of 0.8 reach -359.2 after 449 updates, just before the wrap.
    EXPECT_LT(lowest, -359.0);   // it went all the way round
}

TEST(CoinColours, RedLightGreenBlueByNumber)
{
    // Addresses are compared, so the function must return the shared materials and not copies.
    // Number 3 starts the colours again at red.
    EXPECT_EQ(&coinMaterial(0), &redCoinMaterial);
    EXPECT_EQ(&coinMaterial(1), &lightGreenMaterial);
    EXPECT_EQ(&coinMaterial(2), &blueCoinMaterial);
    EXPECT_EQ(&coinMaterial(3), &redCoinMaterial);
    EXPECT_FLOAT_EQ(redCoinMaterial.ambient[1], 0.4f);
    EXPECT_FLOAT_EQ(blueCoinMaterial.ambient[2], 1.0f);
}

}  // namespace
}  // namespace pelmora
