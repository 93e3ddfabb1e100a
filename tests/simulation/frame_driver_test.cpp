#include "simulation/frame_driver.h"

#include <gtest/gtest.h>

#include "game/game_state.h"
#include "support/game_fixture.h"

namespace pelmora {
namespace {

using FrameDriver = testing::GameTest;

TEST_F(FrameDriver, ThirteenStepsGiveOneRedraw)
{
    platform.nowMs = 5000;
    for (int round = 0; round < 3; ++round) {
        int redraws = 0;
        for (int step = 0; step < 13; ++step)
            redraws += paceFrame() ? 1 : 0;
        EXPECT_EQ(redraws, 1) << "round " << round;
        platform.nowMs += 100;   // a slow machine: no wait needed
    }
}

TEST_F(FrameDriver, TheFirstCheckpointDoesNotWait)
{
    platform.nowMs = 70000;
    platform.clockStepMs = 1;
    for (int step = 0; step < 12; ++step)
        EXPECT_FALSE(paceFrame());
    EXPECT_EQ(platform.nowMs, 70000u) << "the clock is read only at a checkpoint";
    EXPECT_TRUE(paceFrame());
    EXPECT_EQ(lastPaceTime, 70000u);
    EXPECT_EQ(platform.nowMs, 70001u) << "one reading, no wait";
}

TEST_F(FrameDriver, CheckpointsAreAtLeast50msApart)
{
    platform.nowMs = 90000;
    platform.clockStepMs = 1;   // the steps between checkpoints take almost no time
    std::vector<std::uint32_t> checkpoints;
    for (int step = 0; step < 13 * 4; ++step)
        if (paceFrame())
            checkpoints.push_back(lastPaceTime);
    ASSERT_EQ(checkpoints.size(), 4u);
    for (std::size_t i = 1; i < checkpoints.size(); ++i)
        EXPECT_EQ(checkpoints[i] - checkpoints[i - 1], 50u);
}

TEST_F(FrameDriver, AClockWrapDoesNotDisturbThePacing)
{
    platform.clockStepMs = 1;
    lastPaceTime = 0xFFFFFFF0u;   // 16 ms before the 32-bit wrap
    platform.nowMs = 0xFFFFFFF8u;
    idleCounter = 12;
    EXPECT_TRUE(paceFrame());
    EXPECT_EQ(lastPaceTime, 0xFFFFFFF0u + 50u);   // wrapped to 34, 50 ms after
}

TEST_F(FrameDriver, ARestingOrHeldBallIsNotMoved)
{
    for (const bool held : {false, true}) {
        testing::resetGameState();
        ballMoving = held;   // a held ball is still in play; a resting one is not
        ballHeldByWindmill = held;
        ballX = -3.0;
        ballY = 0.3;
        ballZ = 0.5;
        ballVelX = 0.003;
        ballVelY = 0.005;
        ballVelZ = -0.002;
        stepGame();
        EXPECT_EQ(ballX, -3.0);
        EXPECT_EQ(ballY, 0.3);
        EXPECT_EQ(ballVelX, 0.003);
        EXPECT_EQ(ballVelY, 0.005);
        EXPECT_EQ(ballMoving, held);
        EXPECT_EQ(ballOrientation[0], 1.0f);
    }
}

TEST_F(FrameDriver, AMovingBallTakesAPhysicsStep)
{
    ballX = -3.0;
    ballY = 0.3;
    ballVelX = 0.003;
    stepGame();
    EXPECT_DOUBLE_EQ(ballX, -2.997);
}

}  // namespace
}  // namespace pelmora
