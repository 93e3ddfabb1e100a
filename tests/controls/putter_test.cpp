#include "controls/putter.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/camera.h"
#include "game/game_state.h"
#include "support/game_fixture.h"

namespace pelmora {
namespace {

constexpr int left = leftButton;
constexpr int middle = middleButton;
constexpr int right = rightButton;
constexpr int down = buttonPressed;
constexpr int up = buttonReleased;

// Every putter test starts from the ready state the resting ball gives, the pointer at (400, 300).
class Putter : public testing::GameTest {
protected:
    Putter() { restart(0.7); }

    // A fresh game whose ball has come to rest with the camera at `angle`.
    void restart(double angle)
    {
        game = freshGame();
        platform.sounds.clear();
        game.ball.x = 0.5;
        game.ball.y = -0.2;
        game.ball.z = 0.25;
        game.camera.angle = angle;
        endStroke(game);
    }

    // The clock reads `ms` for the next event.
    void at(std::uint32_t ms) { platform.nowMs = ms; }

    // Right button down at (400, 300), pulled back by `pixels`, the push starting at `startMs`.
    void pullBack(int pixels, std::uint32_t startMs)
    {
        at(startMs);
        mouseButton(game, right, down, 400, 300);
        mouseMotion(game, 400, 300 + pixels);
    }

    static constexpr double fullTurn = 2 * M_PI;
};

TEST_F(Putter, UpwardTravelFromTheRestLift)
{
    // 25 pixels lower the lift by 0.125 and leave it above the smallest; 26 reach it and strike.
    mouseButton(game, right, down, 400, 300);
    mouseMotion(game, 400, 275);
    EXPECT_NEAR(game.putter.lift, 0.0320795, 1e-12);
    EXPECT_FALSE(game.ball.moving);
    EXPECT_EQ(game.strokeCount, 0);
    EXPECT_TRUE(platform.sounds.empty());

    restart(0.7);
    mouseButton(game, right, down, 400, 300);
    mouseMotion(game, 400, 274);
    EXPECT_EQ(game.putter.lift, putterMinLift);
    EXPECT_TRUE(game.ball.moving);
    EXPECT_EQ(game.putter.mode, 0.0);
    EXPECT_EQ(game.strokeCount, 1);
    EXPECT_EQ(platform.sounds, std::vector<std::string>{"putthit.wav"});
}

TEST_F(Putter, PressAndReleaseWithoutMovingDoesNotStrike)
{
    mouseButton(game, right, down, 400, 300);
    mouseButton(game, right, up, 400, 300);
    EXPECT_EQ(game.putter.lift, putterRestLift);
    EXPECT_EQ(game.putter.rightButtonDown, 0);
    EXPECT_FALSE(game.ball.moving);
    EXPECT_EQ(game.strokeCount, 0);
    EXPECT_TRUE(platform.sounds.empty());
}

TEST_F(Putter, StrikeVelocityIs31TimesTheAngularSpeedAlongTheAim)
{
    // A full-range push in 250 ms, in two upward events, with 4 strokes already counted.
    game.strokeCount = 4;
    pullBack(80, 5000);
    EXPECT_EQ(game.putter.lift, putterMaxLift);
    at(5100);
    mouseMotion(game, 400, 330);
    EXPECT_FALSE(game.ball.moving);
    at(5250);
    mouseMotion(game, 400, 280);

    ASSERT_TRUE(game.ball.moving);
    EXPECT_NEAR(game.putter.swingSpeed, -0.00196873, 1e-8);
    EXPECT_EQ(game.putter.swingSpeed, (putterMinLift - putterMaxLift) / 250.0);
    const double speed = game.putter.swingSpeed * 31.0;
    EXPECT_DOUBLE_EQ(game.ball.velX, std::sin(0.7) * speed);
    EXPECT_EQ(game.ball.velY, 0.0);
    EXPECT_DOUBLE_EQ(game.ball.velZ, std::cos(0.7) * speed);
    EXPECT_NEAR(game.ball.speed, 0.0610, 5e-5);
    EXPECT_DOUBLE_EQ(game.ball.speed, -speed);
    EXPECT_DOUBLE_EQ(game.ball.rollStep, game.ball.speed / 0.04);
    EXPECT_EQ(game.strokeCount, 5);
    EXPECT_EQ(platform.sounds, std::vector<std::string>{"putthit.wav"});
}

TEST_F(Putter, TheLastEventThatIsNotUpwardStartsTheTiming)
{
    struct Case { int dx, dy; const char* what; } cases[] = {
        {0, 10, "a further pull back"},
        {15, 0, "a sideways move"},
    };
    for (const auto& c : cases) {
        restart(0.7);
        pullBack(40, 1000);                      // lift rest + 0.2, the timing starts at 1000
        at(1400);
        mouseMotion(game, 400 + c.dx, 340 + c.dy);   // restarts it at 1400
        const double startLift = game.putter.lift;
        EXPECT_EQ(game.putter.swingStartTime, 1400.0) << c.what;
        EXPECT_EQ(game.putter.swingStartLift, startLift) << c.what;
        EXPECT_EQ(game.putter.swingSpeed, 0.0) << c.what;

        at(1500);
        mouseMotion(game, 400, 340 + c.dy - 10);
        EXPECT_DOUBLE_EQ(game.putter.swingSpeed, (game.putter.lift - startLift) / 100.0) << c.what;
        EXPECT_NEAR(game.putter.swingSpeed, -0.0005, 1e-12) << c.what;
    }
}

TEST_F(Putter, OverPullIsLostAtTheLargestLift)
{
    pullBack(300, 1000);
    EXPECT_EQ(game.putter.lift, putterMaxLift);
    mouseMotion(game, 400, 599);                 // the first pixel back up counts at once
    EXPECT_DOUBLE_EQ(game.putter.lift, putterMaxLift - 0.005);
}

TEST_F(Putter, RotatingAfterAHalfSwingPutsTheLiftBackToRest)
{
    pullBack(40, 1000);
    mouseButton(game, right, up, 400, 340);
    EXPECT_GT(game.putter.lift, putterRestLift);
    mouseButton(game, left, down, 400, 340);
    EXPECT_EQ(game.putter.mode, 1.0);
    EXPECT_EQ(game.putter.lift, putterRestLift);
}

TEST_F(Putter, TheHandleDirectionAloneSetsTheAim)
{
    // One pointer move from the ready state, whose handle points down the screen.
    struct Case { int dx, dy; double turn; const char* what; } cases[] = {
        {300, -30, M_PI / 2, "handle pointing right"},
        {0, -60, M_PI, "handle pointing up: aim towards the camera"},
        {-300, -30, -M_PI / 2, "handle pointing left"},
        {0, 200, 0.0, "handle still pointing down"},
    };
    for (const auto& c : cases) {
        restart(0.7);
        mouseButton(game, left, down, 400, 300);
        mouseMotion(game, 400 + c.dx, 300 + c.dy);
        EXPECT_NEAR(game.putter.angle, 0.7 + c.turn, 1e-12) << c.what;
        EXPECT_NEAR(std::hypot(game.putter.rotateHandleX, game.putter.rotateHandleY), 30.0, 1e-12) << c.what;
        EXPECT_EQ(game.putter.lift, putterRestLift) << c.what;
    }
}

TEST_F(Putter, LoopsOfThePointerCancelOut)
{
    // Three clockwise loops of radius 40 around (400, 300), then a long move down.
    mouseButton(game, left, down, 440, 300);
    double lowest = game.putter.angle, highest = game.putter.angle;
    double previous = game.putter.angle;
    int increases = 0;
    for (int i = 1; i <= 3 * 36; ++i) {
        const double t = i * fullTurn / 36;
        mouseMotion(game, 400 + int(std::lround(40 * std::cos(t))), 300 + int(std::lround(40 * std::sin(t))));
        lowest = std::min(lowest, game.putter.angle);
        highest = std::max(highest, game.putter.angle);
        if (std::remainder(game.putter.angle - previous, fullTurn) >= 0.0)
            increases += 1;
        previous = game.putter.angle;
    }
    EXPECT_EQ(increases, 0);                       // clockwise on the screen turns the aim down
    EXPECT_GT(highest - lowest, 0.9 * fullTurn);   // each loop turned the putter all the way round
    EXPECT_LT(highest - lowest, fullTurn + 1e-9);  // but the turns did not add up

    mouseMotion(game, 440, 3300);
    const double handleTurn = M_PI / 2 - std::atan2(game.putter.rotateHandleY, game.putter.rotateHandleX);
    EXPECT_NEAR(game.putter.angle, 0.7 + handleTurn, 1e-9);
    EXPECT_NEAR(game.putter.angle, 0.7, 0.01);
}

TEST_F(Putter, ArrowKeyTurnsAddToTheHandle)
{
    specialKey(game, keyRight);                  // right arrow: aim and camera + 0.1
    mouseButton(game, left, down, 400, 300);
    mouseMotion(game, 700, 270);                 // handle to the right: + pi/2
    EXPECT_NEAR(game.putter.angle, 0.8 + M_PI / 2, 1e-12);
}

TEST_F(Putter, AZeroRotateSumLeavesAimAndHandle)
{
    // 30 pixels straight up cancel the ready state's handle (0, 30) exactly.
    mouseButton(game, left, down, 400, 300);
    mouseMotion(game, 400, 270);
    EXPECT_EQ(game.putter.angle, 0.7);
    EXPECT_EQ(game.putter.rotateHandleX, 0.0);
    EXPECT_EQ(game.putter.rotateHandleY, 30.0);
    EXPECT_EQ(game.putter.lastMouseY, 270);

    mouseMotion(game, 430, 240);                 // the gesture goes on from there
    EXPECT_TRUE(std::isfinite(game.putter.angle));
    EXPECT_NEAR(game.putter.angle, 0.7 + M_PI / 2, 1e-12);
}

TEST_F(Putter, BothButtonsHeldSwing)
{
    struct Case { int first, second; const char* what; } cases[] = {
        {left, right, "left, then right"},
        {right, left, "right, then left"},
    };
    for (const auto& c : cases) {
        restart(0.7);
        mouseButton(game, c.first, down, 400, 300);
        mouseMotion(game, 400, 320);
        mouseButton(game, c.second, down, 400, 320);
        EXPECT_EQ(game.putter.mode, 2.0) << c.what;
        EXPECT_EQ(game.putter.lift, putterRestLift) << c.what;   // the swing starts again from rest
        mouseMotion(game, 400, 330);
        EXPECT_DOUBLE_EQ(game.putter.lift, putterRestLift + 0.05) << c.what;
    }

    // Letting go of the right button while the left is held goes back to rotating.
    mouseButton(game, right, up, 400, 330);
    EXPECT_EQ(game.putter.mode, 1.0);
    // And letting go of the left while the right is held restarts the swing.
    mouseButton(game, right, down, 400, 330);
    mouseMotion(game, 400, 350);
    mouseButton(game, left, up, 400, 350);
    EXPECT_EQ(game.putter.mode, 2.0);
    EXPECT_EQ(game.putter.lift, putterRestLift);
}

TEST_F(Putter, AMiddleButtonDragContinuesTheLastMode)
{
    // Swing: the right button is let go, then the middle button drags the putter on.
    mouseButton(game, right, down, 400, 300);
    mouseButton(game, right, up, 400, 300);
    mouseButton(game, middle, down, 400, 300);
    mouseMotion(game, 400, 320);
    EXPECT_EQ(game.putter.mode, 2.0);
    EXPECT_DOUBLE_EQ(game.putter.lift, putterRestLift + 0.1);
    mouseMotion(game, 400, 270);                 // and can strike
    EXPECT_TRUE(game.ball.moving);

    // Rotate likewise.
    restart(0.7);
    mouseButton(game, left, down, 400, 300);
    mouseButton(game, left, up, 400, 300);
    mouseButton(game, middle, down, 400, 300);
    mouseMotion(game, 700, 270);
    EXPECT_EQ(game.putter.mode, 1.0);
    EXPECT_NEAR(game.putter.angle, 0.7 + M_PI / 2, 1e-12);
}

TEST_F(Putter, PushTimesStayFinite)
{
    // A push that begins and ends within one clock tick counts as 1 ms; a clock that wraps
    // between the two readings still gives the true duration.
    struct Case { std::uint32_t startMs, endMs; double elapsedMs; const char* what; } cases[] = {
        {7000, 7000, 1.0, "same tick"},
        {0xFFFFFFFBu, 3, 8.0, "clock wrap"},
    };
    for (const auto& c : cases) {
        restart(0.7);
        at(c.startMs);
        mouseButton(game, right, down, 400, 300);
        at(c.endMs);
        mouseMotion(game, 400, 260);
        ASSERT_TRUE(game.ball.moving) << c.what;
        EXPECT_DOUBLE_EQ(game.putter.swingSpeed, (putterMinLift - putterRestLift) / c.elapsedMs) << c.what;
        EXPECT_TRUE(std::isfinite(game.ball.velX) && std::isfinite(game.ball.velZ)) << c.what;
        EXPECT_TRUE(std::isfinite(game.ball.speed) && game.ball.speed > 0.0) << c.what;
    }
}

TEST_F(Putter, AStrikeFromTheReadyStateGoesStraightAwayFromTheCamera)
{
    for (const double angle : {0.7, -2.4, 13.0}) {
        restart(angle);
        pullBack(20, 1000);
        at(1100);
        mouseMotion(game, 400, 250);
        ASSERT_TRUE(game.ball.moving) << angle;

        // The eye lies along (sin, ·, cos) of the camera angle from the ball.
        const double awayX = -std::sin(angle), awayZ = -std::cos(angle);
        EXPECT_NEAR((game.ball.velX * awayX + game.ball.velZ * awayZ) / game.ball.speed, 1.0, 1e-12) << angle;
        EXPECT_NEAR(game.ball.velX * awayZ - game.ball.velZ * awayX, 0.0, 1e-15) << angle;
    }
}

TEST_F(Putter, WhileTheBallMovesOnlyTheButtonsAreTracked)
{
    game.ball.moving = true;
    mouseButton(game, right, down, 400, 300);
    mouseMotion(game, 400, 200);
    mouseButton(game, left, down, 400, 200);
    EXPECT_EQ(game.putter.rightButtonDown, 1);
    EXPECT_EQ(game.putter.leftButtonDown, 1);
    EXPECT_EQ(game.putter.mode, 0.0);
    EXPECT_EQ(game.putter.lift, putterRestLift);
    EXPECT_EQ(game.putter.angle, 0.7);
    EXPECT_EQ(game.strokeCount, 0);
    mouseButton(game, left, up, 400, 200);
    EXPECT_EQ(game.putter.leftButtonDown, 0);
}

TEST_F(Putter, ABallSetMovingDuringASwingIgnoresTheRestOfIt)
{
    // Something else (a sliding block, say) knocks the ball while the putter is drawn back.
    pullBack(20, 1000);
    const double lift = game.putter.lift;
    game.ball.moving = true;
    mouseMotion(game, 400, 250);
    EXPECT_EQ(game.putter.lift, lift);
    EXPECT_EQ(game.strokeCount, 0);
    EXPECT_TRUE(platform.sounds.empty());
}

TEST_F(Putter, WithNoModeTheMotionIsIgnored)
{
    mouseButton(game, middle, down, 123, 456);
    movePutter(game, 200, 100);
    EXPECT_EQ(game.putter.lastMouseX, 0);
    EXPECT_EQ(game.putter.lastMouseY, 0);
    EXPECT_EQ(game.putter.lift, putterRestLift);
    EXPECT_EQ(game.putter.angle, 0.7);
}

}  // namespace
}  // namespace pelmora
