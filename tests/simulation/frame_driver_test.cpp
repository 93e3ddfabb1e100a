#include "simulation/frame_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "game/game_state.h"
#include "platform/clock.h"
#include "simulation/state_text.h"
#include "support/game_fixture.h"

namespace pelmora {
namespace {

using FrameDriver = testing::GameTest;
using testing::placeBall;

TEST_F(FrameDriver, ThirteenStepsGiveOneRedraw)
{
    platform.nowMs = 5000;
    for (int round = 0; round < 3; ++round) {
        int redraws = 0;
        for (int step = 0; step < 13; ++step)
            redraws += paceFrame(game.pace) ? 1 : 0;
        EXPECT_EQ(redraws, 1) << "round " << round;
        platform.nowMs += 100;   // a slow machine: no wait needed
    }
}

TEST_F(FrameDriver, TheFirstCheckpointDoesNotWait)
{
    platform.nowMs = 70000;
    platform.clockStepMs = 1;
    for (int step = 0; step < 12; ++step)
        EXPECT_FALSE(paceFrame(game.pace));
    EXPECT_EQ(platform.nowMs, 70000u) << "the clock is read only at a checkpoint";
    EXPECT_TRUE(paceFrame(game.pace));
    EXPECT_EQ(game.pace.lastPaceTime, 70000u);
    EXPECT_EQ(platform.nowMs, 70001u) << "one reading, no wait";
}

TEST_F(FrameDriver, CheckpointsAreAtLeast50msApart)
{
    platform.nowMs = 90000;
    platform.clockStepMs = 1;   // the steps between checkpoints take almost no time
    std::vector<std::uint32_t> checkpoints;
    for (int step = 0; step < 13 * 4; ++step)
        if (paceFrame(game.pace))
            checkpoints.push_back(game.pace.lastPaceTime);
    ASSERT_EQ(checkpoints.size(), 4u);
    for (std::size_t i = 1; i < checkpoints.size(); ++i)
        EXPECT_EQ(checkpoints[i] - checkpoints[i - 1], 50u);
}

TEST_F(FrameDriver, AClockWrapDoesNotDisturbThePacing)
{
    platform.clockStepMs = 1;
    game.pace.lastPaceTime = 0xFFFFFFF0u;   // 16 ms before the 32-bit wrap
    platform.nowMs = 0xFFFFFFF8u;
    game.pace.idleCounter = 12;
    EXPECT_TRUE(paceFrame(game.pace));
    EXPECT_EQ(game.pace.lastPaceTime, 0xFFFFFFF0u + 50u);   // wrapped to 34, 50 ms after
}

// Installs the test clock again, and a sleep that records each request and moves the clock
// on by passes(ms). A wait that reads the clock 1000 times or sleeps 100 times hangs.
void passTimeInSleeps(testing::FakePlatform& platform, std::function<std::uint32_t(std::uint32_t)> passes)
{
    auto readings = std::make_shared<int>(0);
    installClock([&platform, readings] {
        if (++*readings > 1000)
            throw std::runtime_error("the wait spins on the clock");
        const std::uint32_t now = platform.nowMs;
        platform.nowMs += platform.clockStepMs;
        return now;
    });
    installSleep([&platform, passes](std::uint32_t ms) {
        platform.sleeps.push_back(ms);
        if (platform.sleeps.size() > 100)
            throw std::runtime_error("the wait does not end");
        platform.nowMs += passes(ms);
    });
}

// The step before a checkpoint, the previous one at previous and the clock reading now.
void comeToACheckpoint(testing::FakePlatform& platform, FramePace& pace, std::uint32_t previous, std::uint32_t now)
{
    pace.lastPaceTime = previous;
    pace.idleCounter = 12;
    platform.nowMs = now;
}

TEST_F(FrameDriver, TheWaitSleepsForWhatIsLeftOfThe50ms)
{
    struct Case {
        std::uint32_t elapsed;               // since the previous checkpoint when it is reached
        std::vector<std::uint32_t> sleeps;
    };
    const Case cases[] = {
        {0, {50}}, {1, {49}}, {12, {38}}, {49, {1}},
        {50, {}}, {51, {}}, {120, {}},   // a machine too slow for the pace does not wait
    };
    passTimeInSleeps(platform, [](std::uint32_t ms) { return ms; });
    for (const Case& c : cases) {
        platform.sleeps.clear();
        comeToACheckpoint(platform, game.pace, 300000, 300000 + c.elapsed);
        ASSERT_TRUE(paceFrame(game.pace));
        EXPECT_EQ(platform.sleeps, c.sleeps) << "after " << c.elapsed << " ms";
        EXPECT_EQ(game.pace.lastPaceTime, 300000 + std::max(c.elapsed, 50u)) << "after " << c.elapsed << " ms";
    }
}

TEST_F(FrameDriver, TheCheckpointTakesTheFirstReadingAtOrPastTheMark)
{
    struct Case {
        const char* sleep;
        std::function<std::uint32_t(std::uint32_t)> passes;   // how long a sleep of ms lasts
        std::uint32_t clockStepMs;                            // what each reading takes
        std::vector<std::uint32_t> sleeps;
        std::uint32_t lastPaceTime;
    };
    std::vector<std::uint32_t> countdown;   // a sleep that lets no time pass: the clock's own ticks
    for (std::uint32_t left = 38; left > 0; --left)
        countdown.push_back(left);
    const Case cases[] = {
        {"exact", [](std::uint32_t ms) { return ms; }, 0, {38}, 400050},
        {"3 ms late", [](std::uint32_t ms) { return ms + 3; }, 0, {38}, 400053},
        {"waking early", [](std::uint32_t ms) { return (ms + 1) / 2; }, 0, {38, 19, 9, 4, 2, 1}, 400050},
        {"no time at all", [](std::uint32_t) { return 0u; }, 1, countdown, 400050},
    };
    for (const Case& c : cases) {
        passTimeInSleeps(platform, c.passes);
        platform.sleeps.clear();
        platform.clockStepMs = c.clockStepMs;
        comeToACheckpoint(platform, game.pace, 400000, 400012);
        ASSERT_TRUE(paceFrame(game.pace)) << c.sleep;
        EXPECT_EQ(platform.sleeps, c.sleeps) << c.sleep;
        EXPECT_EQ(game.pace.lastPaceTime, c.lastPaceTime) << c.sleep;
    }
}

TEST_F(FrameDriver, ALateCheckpointMovesTheNextMarkOn)
{
    passTimeInSleeps(platform, [](std::uint32_t ms) { return ms + 3; });
    comeToACheckpoint(platform, game.pace, 500000, 500010);
    ASSERT_TRUE(paceFrame(game.pace));
    ASSERT_EQ(game.pace.lastPaceTime, 500053u);
    for (int step = 0; step < 12; ++step)
        ASSERT_FALSE(paceFrame(game.pace));
    platform.nowMs += 20;
    platform.sleeps.clear();
    ASSERT_TRUE(paceFrame(game.pace));
    EXPECT_EQ(platform.sleeps, std::vector<std::uint32_t>{30}) << "50 ms from the late reading";
    EXPECT_EQ(game.pace.lastPaceTime, 500053u + 53u);
}

TEST_F(FrameDriver, AClockThatJumpsOrWrapsNeitherHangsNorSleepsLong)
{
    struct Case {
        const char* clock;
        std::uint32_t previous;
        std::uint32_t now;
        std::int64_t jump;   // added to the clock by the first sleep in place of its length, if not 0
        std::vector<std::uint32_t> sleeps;
        std::uint32_t lastPaceTime;
    };
    const Case cases[] = {
        {"10 ms back before the checkpoint", 90000000, 89999990, 0, {}, 89999990},
        {"a day back before the checkpoint", 90000000, 3600000, 0, {}, 3600000},
        {"a day ahead before the checkpoint", 90000000, 176400000, 0, {}, 176400000},
        {"10 s back during the wait", 90000000, 90000012, -10000, {38}, 89990012},
        {"wrapping during the wait", 0xFFFFFFF0u, 0xFFFFFFF8u, 0, {42}, 34},
        {"wrapping before the checkpoint", 0xFFFFFFE0u, 20, 0, {}, 20},
    };
    for (const Case& c : cases) {
        passTimeInSleeps(platform, [this, &c](std::uint32_t ms) {
            return platform.sleeps.size() == 1 && c.jump != 0 ? std::uint32_t(c.jump) : ms;
        });
        platform.sleeps.clear();
        comeToACheckpoint(platform, game.pace, c.previous, c.now);
        ASSERT_TRUE(paceFrame(game.pace)) << c.clock;
        EXPECT_EQ(platform.sleeps, c.sleeps) << c.clock;
        EXPECT_EQ(game.pace.lastPaceTime, c.lastPaceTime) << c.clock;
    }
}

// The frame driver's own part of a step, with no course objects to move the ball.
Game gameWithoutObjects()
{
    Game game = freshGame();
    game.course.objects.clear();
    return game;
}

TEST_F(FrameDriver, ARestingOrHeldBallIsNotMoved)
{
    for (const bool held : {false, true}) {
        game = gameWithoutObjects();
        game.ball.moving = held;   // a held ball is still in play; a resting one is not
        game.ball.heldByWindmill = held;
        game.ball.x = -3.0;
        game.ball.y = 0.3;
        game.ball.z = 0.5;
        game.ball.velX = 0.003;
        game.ball.velY = 0.005;
        game.ball.velZ = -0.002;
        stepGame(game);
        EXPECT_EQ(game.ball.x, -3.0);
        EXPECT_EQ(game.ball.y, 0.3);
        EXPECT_EQ(game.ball.velX, 0.003);
        EXPECT_EQ(game.ball.velY, 0.005);
        EXPECT_EQ(game.ball.moving, held);
        EXPECT_EQ(game.ball.orientation[0], 1.0f);
    }
}

TEST_F(FrameDriver, AMovingBallTakesAPhysicsStep)
{
    game = gameWithoutObjects();
    game.ball.x = -3.0;
    game.ball.y = 0.3;
    game.ball.velX = 0.003;
    stepGame(game);
    EXPECT_DOUBLE_EQ(game.ball.x, -2.997);
}

// The step that ended the game was its last: nothing steps or changes it after.
TEST_F(FrameDriver, AnEndedGameDoesNotStep)
{
    placeBall(game, Vec3(1.5, -0.15, 0.0), Vec3(0.02, 0.0, 0.0));
    game.ending = Ending::lost;
    const Game before = game;
    for (int step = 0; step < 300; ++step)
        stepGame(game);
    EXPECT_EQ(firstDifference(game, before), "");
    EXPECT_TRUE(platform.sounds.empty());
}

}  // namespace
}  // namespace pelmora
