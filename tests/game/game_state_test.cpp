/*
 * Drives the rules that end a stroke or a game by setting fields of a fresh game, calling
 * endStroke or holeOut directly and reading the fields back, with no steps simulated. An ending is
 * checked in two stages: the rule only stores it in game.ending, then tellEnding turns it into
 * words, a pause where there is one, and the exit code 1. Standard output is captured separately
 * around each stage, so that a rule which printed anything itself would fail.
 */
#include "game/game_state.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "play/game_ending.h"
#include "support/game_fixture.h"

namespace pelmora {
namespace {

using GameStateTest = testing::GameTest;

TEST_F(GameStateTest, StartValuesComputedFrom314159)
{
    EXPECT_DOUBLE_EQ(holeRadius, 0.088);
    // Exact comparison: these hold only while the constants are computed from 3.14159, since a
    // more precise pi would give different doubles.
    EXPECT_EQ(putterMaxLift, 3.14159 / 6);
    EXPECT_EQ(putterMinLift, 3.14159 / 100);
    EXPECT_EQ(putterRestLift, 3.14159 / 20);
    EXPECT_EQ(game.camera.angle, 3.14159 / 2);
    EXPECT_EQ(game.camera.distance, 2.0);
    EXPECT_TRUE(game.ball.moving);
    EXPECT_FALSE(game.ended());
}

TEST_F(GameStateTest, EndStrokeArmsThePutterBehindTheRestingBall)
{
    // Each value set here differs from the one expected afterwards or is copied to the putter, so
    // a field that endStroke left alone would show.
    game.ball.x = 1.25;
    game.ball.y = -0.5;
    game.ball.z = 0.25;
    game.camera.angle = 0.7;
    game.putter.mode = 2.0;
    game.putter.lift = 0.3;
    game.putter.leftButtonDown = game.putter.rightButtonDown = 1;
    game.ball.standstillSteps = 900;
    game.strokeCount = 19;

    endStroke(game);   // 19 strokes: the game goes on

    EXPECT_FALSE(game.ended());
    EXPECT_FALSE(game.ball.moving);
    EXPECT_EQ(game.putter.mode, 0.0);
    // The putter takes its angle from the camera, which was set to 0.7 above.
    EXPECT_EQ(game.putter.angle, 0.7);
    EXPECT_EQ(game.putter.rotateHandleX, 0.0);
    EXPECT_EQ(game.putter.rotateHandleY, 30.0);
    EXPECT_EQ(game.putter.lift, putterRestLift);
    EXPECT_EQ(game.putter.restBallX, 1.25);
    EXPECT_EQ(game.putter.restBallY, -0.5);
    EXPECT_EQ(game.putter.restBallZ, 0.25);
    EXPECT_EQ(game.putter.leftButtonDown, 0);
    EXPECT_EQ(game.putter.rightButtonDown, 0);
    EXPECT_EQ(game.ball.standstillSteps, 0) << "the next stroke counts its standstill afresh";
}

TEST_F(GameStateTest, TheTwentiethStrokeEndsTheGame)
{
    // 23 shows that the limit is a threshold, not a match on exactly 20.
    for (const int strokes : {20, 23}) {
        game = freshGame();
        game.strokeCount = strokes;
        ::testing::internal::CaptureStdout();
        endStroke(game);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << "the rule itself prints nothing";
        ASSERT_EQ(game.ending, Ending::strokeLimit) << strokes << " strokes did not end the game";
        EXPECT_FALSE(game.ball.moving);   // the putter was re-armed before the limit was tested
        EXPECT_TRUE(platform.sleeps.empty());

        ::testing::internal::CaptureStdout();
        EXPECT_EQ(tellEnding(*game.ending, {}), 1);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(),
                  "\n\nYou've hit twenty strokes without getting the ball in.\nGAME OVER\n\n");
    }
}

TEST_F(GameStateTest, HoleOutDecidesBetweenWinAndLoseAfterThePause)
{
    // Two and three coins lie on either side of the deciding count; four shows that more than
    // three still wins.
    struct Case { int coins; const char* sound; Ending ending; const char* message; } cases[] = {
        {0, "bad.wav", Ending::lost, "YOU LOSE (You have to get all three coins first!).  Try again\n"},
        {2, "bad.wav", Ending::lost, "YOU LOSE (You have to get all three coins first!).  Try again\n"},
        {3, "levcomp.wav", Ending::won, "Y O U   W I N !\n"},
        {4, "levcomp.wav", Ending::won, "Y O U   W I N !\n"},
    };
    for (const auto& c : cases) {
        testing::FakePlatform fake;
        game = freshGame();
        game.coinsCollected = c.coins;
        std::vector<std::string> printedAtPause;
        // Ends the capture at the moment of the pause and starts another, so text printed before
        // the pause lands in printedAtPause and text after it in the capture read later.
        installSleep([&](std::uint32_t ms) {
            fake.sleeps.push_back(ms);
            printedAtPause.push_back(::testing::internal::GetCapturedStdout());
            ::testing::internal::CaptureStdout();
        });
        ::testing::internal::CaptureStdout();
        holeOut(game);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << "the rule itself prints nothing";
        ASSERT_EQ(game.ending, c.ending) << c.coins;
        EXPECT_EQ(fake.sounds, std::vector<std::string>{c.sound}) << c.coins;
        EXPECT_TRUE(fake.sleeps.empty()) << "the rule itself does not pause";

        ::testing::internal::CaptureStdout();
        EXPECT_EQ(tellEnding(*game.ending, {}), 1);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.message);
        EXPECT_EQ(fake.sleeps, std::vector<std::uint32_t>{4000});
        // One empty entry means one pause with nothing printed before it; the message came after
        // the 4000 ms.
        EXPECT_EQ(printedAtPause, std::vector<std::string>{""}) << "printed before the pause";
    }
}

}  // namespace
}  // namespace pelmora
