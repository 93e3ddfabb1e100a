#include "controls/key_putter.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "controls/putter.h"
#include "course/course_layout.h"
#include "course/course_object.h"
#include "game/game_state.h"
#include "simulation/frame_driver.h"
#include "support/game_fixture.h"

namespace pelmora {
namespace {

// The events the keys make, as the mouse's callbacks would receive them.
struct Sent {
    int buttonEvents = 0;
    int motionEvents = 0;
};

// The ball at rest with the putter ready, the keys connected to the real putter, and a clock
// that moves on by one drawn frame (50 ms) between the steps, as the window's does.
class KeyPutterTest : public testing::GameTest {
protected:
    KeyPutterTest()
    {
        game.ball.x = 0.5;
        game.ball.y = -0.2;
        game.ball.z = 0.25;
        game.camera.angle = 0.7;
        endStroke(game);
        keys.connect(
            [this](int button, int state, int x, int y) {
                ++sent.buttonEvents;
                mouseButton(game, button, state, x, y);
            },
            [this](int x, int y) {
                ++sent.motionEvents;
                mouseMotion(game, x, y);
            });
    }

    KeyPutter keys;
    Sent sent;

    // Steps the putter for ms of clock time, one frame at a time.
    void frames(std::uint32_t ms)
    {
        for (std::uint32_t t = 0; t < ms && !game.ball.moving; t += 50) {
            platform.nowMs += 50;
            keys.step(game);
        }
    }

    // Space held for ms, then released; returns the ball's speed once it is struck.
    double strokeHeld(std::uint32_t ms)
    {
        keys.handleKey(game, ' ', true);
        frames(ms);
        keys.handleKey(game, ' ', false);
        frames(5000);
        return game.ball.moving ? game.ball.speed : 0.0;
    }
};

TEST_F(KeyPutterTest, TheHoldSetsTheStrokeFromTheGentlestToTheHardest)
{
    // The speed the hold asks for, and the speed the real putter gives it with a 50 ms
    // clock: the release is seen at the next frame, and the strike falls on the frame
    // nearest the push's time.
    EXPECT_DOUBLE_EQ(keyStrokeSpeed(0), gentlestKeyStroke);
    EXPECT_DOUBLE_EQ(keyStrokeSpeed(fullDrawBackMs), hardestKeyStroke);
    struct Case { std::uint32_t heldMs; double tolerance; } cases[] = {
        {0, 0.03},                      // a tap: a push over 1.2 s
        {1000, 0.10},
        {fullDrawBackMs, 0.15},          // all the way back: a push over 0.17 s
        {fullDrawBackMs + 3000, 0.15},   // held longer: no harder
    };
    for (const auto& c : cases) {
        game = freshGame();
        game.ball.x = 0.5;
        game.ball.y = -0.2;
        game.ball.z = 0.25;
        endStroke(game);
        const double speed = strokeHeld(c.heldMs);
        EXPECT_EQ(game.strokeCount, 1) << c.heldMs;
        EXPECT_NEAR(speed / keyStrokeSpeed(c.heldMs + 50), 1.0, c.tolerance) << c.heldMs;
    }
    EXPECT_LT(keyStrokeSpeed(500), keyStrokeSpeed(1500));
}

TEST_F(KeyPutterTest, ATapOfAOrDTurnsThePutterOneSmallStep)
{
    // Shift pressed or let go while the key is held changes the letter the window gives.
    struct Case { unsigned char key, released; double turn; } cases[] = {
        {'a', 'a', keyAimStep}, {'A', 'a', keyAimStep}, {'d', 'D', -keyAimStep}, {'D', 'D', -keyAimStep},
    };
    for (const auto& c : cases) {
        const double before = game.putter.angle;
        EXPECT_TRUE(keys.handleKey(game, c.key, true));
        EXPECT_TRUE(keys.handleKey(game, c.released, false));
        frames(50);
        // whole pixels of a 30-pixel handle: the step is near, not exact
        EXPECT_NEAR(game.putter.angle - before, c.turn, 0.02) << c.key;
        EXPECT_EQ(game.putter.mode, 1.0);
        EXPECT_EQ(game.putter.leftButtonDown, 0) << "the rotate gesture ends with the key";
    }
    EXPECT_FALSE(game.ball.moving);
}

TEST_F(KeyPutterTest, AHeldKeyTurnsSteadilyThroughItsRepeats)
{
    const double before = game.putter.angle;
    keys.handleKey(game, 'd', true);
    for (int frame = 0; frame < 20; ++frame) {   // one second, the key repeating every frame
        keys.handleKey(game, 'd', true);
        platform.nowMs += 50;
        keys.step(game);
    }
    EXPECT_EQ(game.putter.leftButtonDown, 1) << "a repeat released the gesture";
    keys.handleKey(game, 'd', false);
    frames(50);
    const int steps = 2 + (1000 - keyRepeatDelayMs) / keyStepMs;
    EXPECT_NEAR(game.putter.angle - before, -steps * keyAimStep, steps * 0.01);
    EXPECT_EQ(game.putter.leftButtonDown, 0);
}

TEST_F(KeyPutterTest, TapsBetweenTwoStepsAreEachATurn)
{
    // A busy window may see three taps before its next step: three rotate gestures.
    const double before = game.putter.angle;
    for (int tap = 0; tap < 3; ++tap) {
        keys.handleKey(game, 'a', true);
        keys.handleKey(game, 'a', false);
    }
    frames(50);
    EXPECT_EQ(sent.buttonEvents, 6);
    EXPECT_NEAR(game.putter.angle - before, 3 * keyAimStep, 0.05);
    EXPECT_EQ(game.putter.leftButtonDown, 0);
}

TEST_F(KeyPutterTest, OtherKeysAndADisconnectedPutterDoNothing)
{
    EXPECT_FALSE(keys.handleKey(game, 'x', true));
    EXPECT_FALSE(keys.handleKey(game, 'h', true));
    keys.connect({}, {});
    EXPECT_TRUE(keys.handleKey(game, ' ', true));
    frames(500);
    EXPECT_TRUE(keys.handleKey(game, ' ', false));
    frames(3000);
    EXPECT_EQ(sent.buttonEvents + sent.motionEvents, 0);
    EXPECT_EQ(game.strokeCount, 0);
}

TEST_F(KeyPutterTest, AMovingBallTakesNoGesture)
{
    game.ball.moving = true;
    keys.handleKey(game, ' ', true);
    frames(500);
    keys.handleKey(game, ' ', false);
    frames(3000);
    EXPECT_EQ(sent.buttonEvents + sent.motionEvents, 0);
}

// A ball rolled onto the middle sliding block as it rises comes to rest there, carried up; Space
// held through the block's turn at the top and released strikes it as on the ground. The
// game steps as the window steps it, the keys before every step, 13 steps to a 50 ms frame.
TEST(KeyPutterOnTheBlock, SpaceStrikesTheBallRestingOnTheMovingMiddleBlock)
{
    testing::FakePlatform platform;
    Game game = freshGame();
    const CourseObject& block = *game.course.objects[12];
    ASSERT_EQ(block.kindTag, slidingBlockKindTag);
    while (block.frameCounter != 200)   // rising, 40 steps short of standing fully up
        stepGame(game);
    game.ball.place(0.0, block.faces()[2].centroid.y - 0.0005, 0.0);   // just into the rising top
    game.ball.velX = 0.0003;
    game.ball.velY = 0.0;
    game.ball.velZ = 0.0;
    game.ball.moving = true;
    for (int step = 0; step < 5; ++step)
        stepGame(game);
    ASSERT_FALSE(game.ball.moving) << "the block did not bring the ball to rest on its top";
    ASSERT_EQ(game.strokeCount, 0);

    KeyPutter keys;
    keys.connect([&game](int button, int state, int x, int y) { mouseButton(game, button, state, x, y); },
                 [&game](int x, int y) { mouseMotion(game, x, y); });
    const auto playFor = [&](int steps) {
        for (int step = 0; step < steps && game.strokeCount == 0; ++step) {
            platform.nowMs += 4;
            keys.step(game);
            stepGame(game);
        }
    };
    keys.handleKey(game, ' ', true);
    playFor(300);   // 1.2 s: past the block's turn at the top
    keys.handleKey(game, ' ', false);
    playFor(1000);
    EXPECT_EQ(game.strokeCount, 1);
    EXPECT_TRUE(game.ball.moving);
}

}  // namespace
}  // namespace pelmora
