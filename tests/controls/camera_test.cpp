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
        ballMoving = false;
        ballVelX = ballVelY = ballVelZ = 0.0;
    }

    static void press(int key, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            specialKey(key, 123, 456);
    }

    // Where the distance settles for the current velocity.
    static double settledDistance()
    {
        Camera c;
        for (int i = 0; i < 400; ++i)
            c.updateDistance();
        return c.distance;
    }
};

TEST_F(CameraTest, StartsTwoUnitsOutAndLooksAlongAQuarterTurn)
{
    const Camera fresh;
    EXPECT_EQ(fresh.distance, 2.0);
    EXPECT_EQ(fresh.eyeX, 0.0);
    EXPECT_EQ(fresh.eyeY, 0.0);
    EXPECT_EQ(fresh.eyeZ, 0.0);
    EXPECT_DOUBLE_EQ(cameraAngle, 3.14159 / 2);
}

TEST_F(CameraTest, DistanceCoversATenthOfTheGapPerFrame)
{
    camera.updateDistance();
    EXPECT_DOUBLE_EQ(camera.distance, 1.86);
    camera.updateDistance();
    EXPECT_DOUBLE_EQ(camera.distance, 1.734);
    EXPECT_NEAR(settledDistance(), 0.6, 1e-12);   // a resting ball brings it in to 0.6

    ballVelX = 0.03;   // a ball rolling at 0.05 per step pulls it out towards 5.6
    ballVelZ = -0.04;
    EXPECT_NEAR(settledDistance(), 5.6, 1e-9);
}

// The zoom keys work on the camera's copy of the resting ball's velocity; the ball keeps its own.
TEST_F(CameraTest, ArrowKeysZoomThroughTheCamerasCopyOfTheRestingBallsVelocity)
{
    press(keyDown, 4);
    EXPECT_NEAR(zoomVelX, 0.012, 1e-15);
    EXPECT_NEAR(settledDistance(), 1.8, 1e-9);

    press(keyUp, 4);   // a tiny positive residue of double arithmetic is left
    EXPECT_GT(zoomVelX, 0.0);
    EXPECT_LT(zoomVelX, 1e-17);
    EXPECT_NEAR(settledDistance(), 0.6, 1e-9);

    press(keyUp);      // ... so a fifth press still subtracts, and the camera goes out again
    EXPECT_NEAR(zoomVelX, -0.003, 1e-15);
    EXPECT_NEAR(settledDistance(), 0.9, 1e-9);
    EXPECT_EQ(ballVelX, 0.0);
    EXPECT_EQ(ballVelY, 0.0);
}

TEST_F(CameraTest, TheZoomEndsWhenTheBallMovesAgain)
{
    ballVelX = 0.0005;   // what the last stroke left
    press(keyDown, 2);
    EXPECT_NEAR(zoomVelX, 0.0065, 1e-15);
    EXPECT_EQ(ballVelX, 0.0005);
    ballMoving = true;
    camera.updateDistance();
    EXPECT_FALSE(zoomHeld);
    EXPECT_DOUBLE_EQ(camera.distance, (0.0005 * 100.0 + 0.6 - 2.0) * 0.1 + 2.0);
}

TEST_F(CameraTest, UpDoesNothingUnlessTheVelocityIsPositive)
{
    struct Case { double before, after, distance; } cases[] = {
        {0.0, 0.0, 0.6},
        {-0.002, -0.002, 0.8},
        {0.001, -0.002, 0.8},   // its magnitude moves the camera out again
    };
    for (const auto& c : cases) {
        zoomHeld = false;
        ballVelX = c.before;
        press(keyUp);
        EXPECT_NEAR(zoomVelX, c.after, 1e-15) << c.before;
        EXPECT_EQ(ballVelX, c.before) << c.before;
        EXPECT_NEAR(settledDistance(), c.distance, 1e-9) << c.before;
    }
}

TEST_F(CameraTest, F10MovesTheCameraOutHalfAUnitPerPressWithoutLimit)
{
    press(keyF10, 3);
    EXPECT_NEAR(zoomVelY, 0.015, 1e-15);
    EXPECT_NEAR(settledDistance(), 0.6 + 1.5, 1e-9);
    press(keyDown, 100);
    EXPECT_NEAR(zoomVelX, 0.3, 1e-12);
    EXPECT_EQ(ballVelY, 0.0);
}

TEST_F(CameraTest, LeftAndRightTurnTheViewAndThePutterTogether)
{
    putterAngle = 0.25;
    press(keyLeft, 20);
    EXPECT_NEAR(cameraAngle, 3.14159 / 2 - 2.0, 1e-12);
    EXPECT_NEAR(putterAngle, 0.25 - 2.0, 1e-12);
    press(keyRight, 3);
    EXPECT_NEAR(cameraAngle, 3.14159 / 2 - 1.7, 1e-12);
    EXPECT_NEAR(putterAngle, 0.25 - 1.7, 1e-12);
    press(keyRight, 100);   // never wrapped
    EXPECT_NEAR(cameraAngle, 3.14159 / 2 + 8.3, 1e-9);
}

TEST_F(CameraTest, KeysAreIgnoredWhileTheBallMovesAndOtherKeysAlways)
{
    ballMoving = true;
    for (int key : {keyLeft, keyRight, keyUp, keyDown, keyF10})
        press(key);
    ballMoving = false;
    for (int key : {1, 11, 104, 105, 106, 107, 108})   // F1, F11, page up and down, home, end, insert
        press(key);
    EXPECT_DOUBLE_EQ(cameraAngle, 3.14159 / 2);
    EXPECT_EQ(putterAngle, 0.0);
    EXPECT_EQ(ballVelX, 0.0);
    EXPECT_EQ(ballVelY, 0.0);
    EXPECT_EQ(ballVelZ, 0.0);
}

TEST_F(CameraTest, WhileTheBallRollsTheDistanceFollowsItsSpeed)
{
    ballMoving = true;
    ballVelX = 0.02;
    press(keyUp);
    EXPECT_EQ(ballVelX, 0.02);
    camera.updateDistance();
    EXPECT_DOUBLE_EQ(camera.distance, (0.02 * 100.0 + 0.6 - 2.0) * 0.1 + 2.0);
}

}  // namespace
}  // namespace pelmora::testing
