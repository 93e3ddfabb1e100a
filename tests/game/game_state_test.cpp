#include "game/game_state.h"

#include <gtest/gtest.h>

#include "controls/camera.h"
#include "controls/putter.h"
#include "platform/clock.h"
#include "support/game_fixture.h"

namespace pelmora {
namespace {

using GameState = testing::GameTest;
using testing::ProcessEnded;

TEST_F(GameState, StartValuesComputedFrom314159)
{
    EXPECT_DOUBLE_EQ(holeRadius, 0.088);
    EXPECT_EQ(putterMaxLift, 3.14159 / 6);
    EXPECT_EQ(putterMinLift, 3.14159 / 100);
    EXPECT_EQ(putterRestLift, 3.14159 / 20);
    EXPECT_EQ(cameraAngle, 3.14159 / 2);
    EXPECT_EQ(camera.distance, 2.0);
    EXPECT_TRUE(ballMoving);
}

TEST_F(GameState, EndStrokeArmsThePutterBehindTheRestingBall)
{
    ballX = 1.25;
    ballY = -0.5;
    ballZ = 0.25;
    cameraAngle = 0.7;
    putterMode = 2.0;
    putterLift = 0.3;
    leftButtonDown = rightButtonDown = 1;
    standstillSteps = 900;
    strokeCount = 19;

    endStroke();   // 19 strokes: the game goes on

    EXPECT_FALSE(ballMoving);
    EXPECT_EQ(putterMode, 0.0);
    EXPECT_EQ(putterAngle, 0.7);
    EXPECT_EQ(rotateHandleX, 0.0);
    EXPECT_EQ(rotateHandleY, 30.0);
    EXPECT_EQ(putterLift, putterRestLift);
    EXPECT_EQ(restBallX, 1.25);
    EXPECT_EQ(restBallY, -0.5);
    EXPECT_EQ(restBallZ, 0.25);
    EXPECT_EQ(leftButtonDown, 0);
    EXPECT_EQ(rightButtonDown, 0);
    EXPECT_EQ(standstillSteps, 0) << "the next stroke counts its standstill afresh";
}

TEST_F(GameState, TheTwentiethStrokeEndsTheGame)
{
    for (const int strokes : {20, 23}) {
        strokeCount = strokes;
        ::testing::internal::CaptureStdout();
        try {
            endStroke();
            ADD_FAILURE() << strokes << " strokes did not end the game";
        } catch (const ProcessEnded& ended) {
            EXPECT_EQ(ended.code, 1);
        }
        EXPECT_EQ(::testing::internal::GetCapturedStdout(),
                  "\n\nYou've hit twenty strokes without getting the ball in.\nGAME OVER\n\n");
        EXPECT_FALSE(ballMoving);   // the putter was re-armed before the limit was tested
    }
}

TEST_F(GameState, HoleOutDecidesBetweenWinAndLoseAfterThePause)
{
    struct Case { int coins; const char* sound; const char* message; } cases[] = {
        {0, "bad.wav", "YOU LOSE (You have to get all three coins first!).  Try again\n"},
        {2, "bad.wav", "YOU LOSE (You have to get all three coins first!).  Try again\n"},
        {3, "levcomp.wav", "Y O U   W I N !\n"},
        {4, "levcomp.wav", "Y O U   W I N !\n"},
    };
    for (const auto& c : cases) {
        testing::FakePlatform fake;
        coinsCollected = c.coins;
        std::vector<std::string> printedAtPause;
        installSleep([&](std::uint32_t ms) {
            fake.sleeps.push_back(ms);
            printedAtPause.push_back(::testing::internal::GetCapturedStdout());
            ::testing::internal::CaptureStdout();
        });
        ::testing::internal::CaptureStdout();
        try {
            holeOut();
        } catch (const ProcessEnded& ended) {
            EXPECT_EQ(ended.code, 1);
        }
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.message);
        EXPECT_EQ(fake.sounds, std::vector<std::string>{c.sound}) << c.coins;
        EXPECT_EQ(fake.sleeps, std::vector<std::uint32_t>{4000});
        EXPECT_EQ(printedAtPause, std::vector<std::string>{""}) << "printed before the pause";
    }
}

}  // namespace
}  // namespace pelmora
