// The orbiting camera: its distance following the ball's speed, and the keys that turn and
// zoom it while the ball rests, never touching the ball.
#include <gtest/gtest.h>

#include "controls/camera.h"
#include "controls/putter.h"
#include "game/game_state.h"
#include "math/vec3.h"
#include "support/game_fixture.h"

namespace pelmora::testing {
namespace {

class CameraTest : public GameTest {
protected:
    CameraTest()
    {
        game.ball.moving = false;
        game.ball.velX = game.ball.velY = game.ball.velZ = 0.0;
    }

    void press(int key, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            specialKey(game, key);
    }

    // Where the distance settles for the current velocity, from a fresh camera's distance.
    double settledDistance() const
    {
        CameraState c = game.camera;
        c.distance = CameraState().distance;
        for (int i = 0; i < 400; ++i)
            updateCameraDistance(c, game.ball);
        return c.distance;
    }
};

TEST_F(CameraTest, StartsTwoUnitsOutAndLooksAlongAQuarterTurn)
{
    const CameraState& fresh = game.camera;   // a fresh game's
    EXPECT_EQ(fresh.distance, 2.0);
    EXPECT_EQ(fresh.eyeX, 0.0);
    EXPECT_EQ(fresh.eyeY, 0.0);
    EXPECT_EQ(fresh.eyeZ, 0.0);
    EXPECT_DOUBLE_EQ(fresh.angle, 3.14159 / 2);
}

TEST_F(CameraTest, DistanceCoversATenthOfTheGapPerFrame)
{
    updateCameraDistance(game.camera, game.ball);
    EXPECT_DOUBLE_EQ(game.camera.distance, 1.86);
    updateCameraDistance(game.camera, game.ball);
    EXPECT_DOUBLE_EQ(game.camera.distance, 1.734);
    EXPECT_NEAR(settledDistance(), 0.6, 1e-12);   // a resting ball brings it in to 0.6

    game.ball.velX = 0.03;   // a ball rolling at 0.05 per step pulls it out towards 5.6
    game.ball.velZ = -0.04;
    EXPECT_NEAR(settledDistance(), 5.6, 1e-9);
}

// The zoom keys work on the camera's copy of the resting ball's velocity; the ball keeps its own.
TEST_F(CameraTest, ArrowKeysZoomThroughTheCamerasCopyOfTheRestingBallsVelocity)
{
    press(keyDown, 4);
    EXPECT_NEAR(game.camera.zoomVelX, 0.012, 1e-15);
    EXPECT_NEAR(settledDistance(), 1.8, 1e-9);

    press(keyUp, 4);   // a tiny positive residue of double arithmetic is left
    EXPECT_GT(game.camera.zoomVelX, 0.0);
    EXPECT_LT(game.camera.zoomVelX, 1e-17);
    EXPECT_NEAR(settledDistance(), 0.6, 1e-9);

    press(keyUp);      // ... so a fifth press still subtracts, and the camera goes out again
    EXPECT_NEAR(game.camera.zoomVelX, -0.003, 1e-15);
    EXPECT_NEAR(settledDistance(), 0.9, 1e-9);
    EXPECT_EQ(game.ball.velX, 0.0);
    EXPECT_EQ(game.ball.velY, 0.0);
}

TEST_F(CameraTest, TheZoomEndsWhenTheBallMovesAgain)
{
    game.ball.velX = 0.0005;   // what the last stroke left
    press(keyDown, 2);
    EXPECT_NEAR(game.camera.zoomVelX, 0.0065, 1e-15);
    EXPECT_EQ(game.ball.velX, 0.0005);
    game.ball.moving = true;
    updateCameraDistance(game.camera, game.ball);
    EXPECT_FALSE(game.camera.zoomHeld);
    EXPECT_DOUBLE_EQ(game.camera.distance, (0.0005 * 100.0 + 0.6 - 2.0) * 0.1 + 2.0);
}

TEST_F(CameraTest, UpDoesNothingUnlessTheVelocityIsPositive)
{
    struct Case { double before, after, distance; } cases[] = {
        {0.0, 0.0, 0.6},
        {-0.002, -0.002, 0.8},
        {0.001, -0.002, 0.8},   // its magnitude moves the camera out again
    };
    for (const auto& c : cases) {
        game.camera.zoomHeld = false;
        game.ball.velX = c.before;
        press(keyUp);
        EXPECT_NEAR(game.camera.zoomVelX, c.after, 1e-15) << c.before;
        EXPECT_EQ(game.ball.velX, c.before) << c.before;
        EXPECT_NEAR(settledDistance(), c.distance, 1e-9) << c.before;
    }
}

TEST_F(CameraTest, F10MovesTheCameraOutHalfAUnitPerPressWithoutLimit)
{
    press(keyF10, 3);
    EXPECT_NEAR(game.camera.zoomVelY, 0.015, 1e-15);
    EXPECT_NEAR(settledDistance(), 0.6 + 1.5, 1e-9);
    press(keyDown, 100);
    EXPECT_NEAR(game.camera.zoomVelX, 0.3, 1e-12);
    EXPECT_EQ(game.ball.velY, 0.0);
}

TEST_F(CameraTest, LeftAndRightTurnTheViewAndThePutterTogether)
{
    game.putter.angle = 0.25;
    press(keyLeft, 20);
    EXPECT_NEAR(game.camera.angle, 3.14159 / 2 - 2.0, 1e-12);
    EXPECT_NEAR(game.putter.angle, 0.25 - 2.0, 1e-12);
    press(keyRight, 3);
    EXPECT_NEAR(game.camera.angle, 3.14159 / 2 - 1.7, 1e-12);
    EXPECT_NEAR(game.putter.angle, 0.25 - 1.7, 1e-12);
    press(keyRight, 100);   // never wrapped
    EXPECT_NEAR(game.camera.angle, 3.14159 / 2 + 8.3, 1e-9);
}

TEST_F(CameraTest, KeysAreIgnoredWhileTheBallMovesAndOtherKeysAlways)
{
    game.ball.moving = true;
    for (int key : {keyLeft, keyRight, keyUp, keyDown, keyF10})
        press(key);
    game.ball.moving = false;
    for (int key : {1, 11, 104, 105, 106, 107, 108})   // F1, F11, page up and down, home, end, insert
        press(key);
    EXPECT_DOUBLE_EQ(game.camera.angle, 3.14159 / 2);
    EXPECT_EQ(game.putter.angle, 0.0);
    EXPECT_EQ(game.ball.velX, 0.0);
    EXPECT_EQ(game.ball.velY, 0.0);
    EXPECT_EQ(game.ball.velZ, 0.0);
}

TEST_F(CameraTest, WhileTheBallRollsTheDistanceFollowsItsSpeed)
{
    game.ball.moving = true;
    game.ball.velX = 0.02;
    press(keyUp);
    EXPECT_EQ(game.ball.velX, 0.02);
    updateCameraDistance(game.camera, game.ball);
    EXPECT_DOUBLE_EQ(game.camera.distance, (0.02 * 100.0 + 0.6 - 2.0) * 0.1 + 2.0);
}

}  // namespace
}  // namespace pelmora::testing
