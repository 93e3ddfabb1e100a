#include "controls/putter.h"

#include <cmath>
#include <cstdint>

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
double pushDurationMs(const PutterState& putter)
{
    const std::uint32_t elapsed = currentTimeMs() - std::uint32_t(putter.swingStartTime);
    return elapsed == 0 ? 1.0 : double(elapsed);
}

void strike(GameState& game)
{
    game.ball.moving = true;
    game.camera.zoomHeld = false;   // the stroke ends the zoom
    game.putter.mode = 0.0;
    game.ball.velY = 0.0;
    game.ball.velX = roundedSin(game.putter.angle) * (game.putter.swingSpeed * strikeFactor);
    game.ball.velZ = roundedCos(game.putter.angle) * (game.putter.swingSpeed * strikeFactor);
    game.ball.speed = length3(game.ball.velX, game.ball.velY, game.ball.velZ);
    game.ball.rollStep = game.ball.speed / ballRadius;
    game.strokeCount += 1;
    playSoundAsync("putthit.wav");
}

// The handle trails the pointer; the aim turns by the handle's turn on the screen, reversed.
void rotatePutter(PutterState& putter, int x, int y)
{
    double hx = x + putter.rotateHandleX - putter.lastMouseX;
    double hy = y + putter.rotateHandleY - putter.lastMouseY;
    if (hx != 0.0 || hy != 0.0) {   // a zero sum has no direction: keep aim and handle
        normalize2(&hx, &hy);
        hx = hx * handleLength;
        hy = hy * handleLength;
        putter.angle = (roundedAtan2(putter.rotateHandleY, putter.rotateHandleX) - roundedAtan2(hy, hx)) + putter.angle;
        putter.rotateHandleX = hx;
        putter.rotateHandleY = hy;
    }
    putter.lift = putterRestLift;
}

// Each pixel up lowers the lift by 1/200 radian; the speed is timed over the last upward run.
void swingPutter(GameState& game, int y)
{
    game.putter.lift = game.putter.lift - (game.putter.lastMouseY - y) / pixelsPerLiftRadian;
    if (game.putter.lift > putterMaxLift)
        game.putter.lift = putterMaxLift;
    if (game.putter.lift < putterMinLift)
        game.putter.lift = putterMinLift;

    if (y < game.putter.lastMouseY) {
        game.putter.swingSpeed = (game.putter.lift - game.putter.swingStartLift) / pushDurationMs(game.putter);
    } else {
        game.putter.swingStartTime = currentTimeMs();
        game.putter.swingStartLift = game.putter.lift;
        game.putter.swingSpeed = 0.0;
    }
    if (game.putter.lift == putterMinLift)
        strike(game);
}

}  // namespace

void mouseButton(GameState& game, int button, int state, int x, int y)
{
    if (button == leftButton)
        game.putter.leftButtonDown = state == buttonPressed ? 1 : 0;
    else if (button == rightButton)
        game.putter.rightButtonDown = state == buttonPressed ? 1 : 0;

    if (game.ball.moving)
        return;
    if (game.putter.rightButtonDown == 1) {
        game.putter.lastMouseX = x;
        game.putter.lastMouseY = y;
        game.putter.mode = swingMode;
        game.putter.lift = putterRestLift;
        game.putter.swingSpeed = 0.0;
        movePutter(game, x, y);
    } else if (game.putter.leftButtonDown == 1) {
        game.putter.lastMouseX = x;
        game.putter.lastMouseY = y;
        game.putter.mode = rotateMode;
        movePutter(game, x, y);
    }
}

void mouseMotion(GameState& game, int x, int y)
{
    if (!game.ball.moving)
        movePutter(game, x, y);
}

void movePutter(GameState& game, int x, int y)
{
    if (game.putter.mode == 0.0)
        return;
    if (game.putter.mode == rotateMode)
        rotatePutter(game.putter, x, y);
    else
        swingPutter(game, y);
    game.putter.lastMouseX = x;
    game.putter.lastMouseY = y;
}

}  // namespace pelmora
