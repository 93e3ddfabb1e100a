#include "controls/putter.h"

#include <cmath>
#include <cstdint>

#include "controls/camera.h"
#include "game/game_state.h"
#include "math/rounded_trig.h"
#include "math/vec3.h"
#include "platform/clock.h"
#include "platform/sound.h"

namespace pelmora {

namespace {

constexpr double rotateMode = 1.0;
constexpr double swingMode = 2.0;
constexpr double handleLength = 30.0;   // pixels

// Milliseconds since the push began, in 32-bit arithmetic so a clock wrap does not
// disturb it, and at least 1 so a push within one clock tick still gives a finite speed.
double pushDurationMs()
{
    const std::uint32_t elapsed = currentTimeMs() - std::uint32_t(swingStartTime);
    return elapsed == 0 ? 1.0 : double(elapsed);
}

void strike()
{
    ballMoving = true;
    zoomHeld = false;   // the stroke ends the zoom
    putterMode = 0.0;
    ballVelY = 0.0;
    ballVelX = roundedSin(putterAngle) * (swingSpeed * strikeFactor);
    ballVelZ = roundedCos(putterAngle) * (swingSpeed * strikeFactor);
    ballSpeed = length3(ballVelX, ballVelY, ballVelZ);
    rollStep = ballSpeed / ballRadius;
    strokeCount += 1;
    playSoundAsync("putthit.wav");
}

// The handle trails the pointer; the aim turns by the handle's turn on the screen, reversed.
void rotatePutter(int x, int y)
{
    double hx = x + rotateHandleX - lastMouseX;
    double hy = y + rotateHandleY - lastMouseY;
    if (hx != 0.0 || hy != 0.0) {   // a zero sum has no direction: keep aim and handle
        normalize2(&hx, &hy);
        hx = hx * handleLength;
        hy = hy * handleLength;
        putterAngle = (roundedAtan2(rotateHandleY, rotateHandleX) - roundedAtan2(hy, hx)) + putterAngle;
        rotateHandleX = hx;
        rotateHandleY = hy;
    }
    putterLift = putterRestLift;
}

// Each pixel up lowers the lift by 1/200 radian; the speed is timed over the last upward run.
void swingPutter(int y)
{
    putterLift = putterLift - (lastMouseY - y) / pixelsPerLiftRadian;
    if (putterLift > putterMaxLift)
        putterLift = putterMaxLift;
    if (putterLift < putterMinLift)
        putterLift = putterMinLift;

    if (y < lastMouseY) {
        swingSpeed = (putterLift - swingStartLift) / pushDurationMs();
    } else {
        swingStartTime = currentTimeMs();
        swingStartLift = putterLift;
        swingSpeed = 0.0;
    }
    if (putterLift == putterMinLift)
        strike();
}

}  // namespace

void mouseButton(int button, int state, int x, int y)
{
    if (button == leftButton)
        leftButtonDown = state == buttonPressed ? 1 : 0;
    else if (button == rightButton)
        rightButtonDown = state == buttonPressed ? 1 : 0;

    if (ballMoving)
        return;
    if (rightButtonDown == 1) {
        lastMouseX = x;
        lastMouseY = y;
        putterMode = swingMode;
        putterLift = putterRestLift;
        swingSpeed = 0.0;
        movePutter(x, y);
    } else if (leftButtonDown == 1) {
        lastMouseX = x;
        lastMouseY = y;
        putterMode = rotateMode;
        movePutter(x, y);
    }
}

void mouseMotion(int x, int y)
{
    if (!ballMoving)
        movePutter(x, y);
}

void movePutter(int x, int y)
{
    if (putterMode == 0.0)
        return;
    if (putterMode == rotateMode)
        rotatePutter(x, y);
    else
        swingPutter(y);
    lastMouseX = x;
    lastMouseY = y;
}

}  // namespace pelmora
