#include "controls/key_putter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "controls/putter.h"
#include "game/game_state.h"
#include "math/rounded_trig.h"
#include "platform/clock.h"
#include "simulation/frame_driver.h"

namespace pelmora {

namespace {

constexpr int longestDrawBack = 73;     // pixels; one more and the lift reaches its limit
constexpr int lowestPushY = 276;        // a push from keyGestureStartY stays short of the strike above this
constexpr int strikeY = 270;            // and strikes here, whatever the draw-back
constexpr int mostStepsAtOnce = 25;     // a clock that jumps ahead does not flood the game

}  // namespace

// The rotate gesture's handle turned by one step: the aim turns by the handle's turn reversed.
void KeyPutter::sendTurnStep(const PutterState& putter)
{
    const double turn = -turnDirection * keyAimStep;
    const double hx = putter.rotateHandleX;
    const double hy = putter.rotateHandleY;
    pointerX += int(std::lround(hx * roundedCos(turn) - hy * roundedSin(turn) - hx));
    pointerY += int(std::lround(hx * roundedSin(turn) + hy * roundedCos(turn) - hy));
    motionOutput(pointerX, pointerY);
    ++turnStepsSent;
}

void KeyPutter::startTurning(const PutterState& putter, int direction)
{
    gesture = Gesture::turning;
    turnDirection = direction;
    turnStepsSent = 0;
    buttonOutput(leftButton, buttonPressed, pointerX, pointerY);
    if (putter.rotateHandleX == 0.0 && putter.rotateHandleY == 0.0) {
        // A handle not yet set points along the first movement: set it to the right, which
        // turns nothing.
        pointerX += 30;
        motionOutput(pointerX, pointerY);
    }
    sendTurnStep(putter);
}

void KeyPutter::stepTurning(const PutterState& putter, std::uint32_t elapsed)
{
    if (releasePending) {
        buttonOutput(leftButton, buttonReleased, pointerX, pointerY);
        gesture = Gesture::none;
        return;
    }
    const long due = elapsed < keyRepeatDelayMs ? 1 : 2 + long((elapsed - keyRepeatDelayMs) / keyStepMs);
    for (int sent = 0; turnStepsSent < due && sent < mostStepsAtOnce; ++sent)
        sendTurnStep(putter);
}

// Drawn back at a steady pace; on release the push is timed for the stroke the hold chose,
// from a pause that starts the push's timing at this step.
void KeyPutter::stepDrawingBack(const PutterState& putter, std::uint32_t elapsed, std::uint32_t now)
{
    const int back = int(std::min<std::uint32_t>(elapsed, fullDrawBackMs) * longestDrawBack / fullDrawBackMs);
    if (keyGestureStartY + back > pointerY) {
        pointerY = keyGestureStartY + back;
        motionOutput(pointerX, pointerY);
    }
    if (!releasePending)
        return;
    releasePending = false;
    motionOutput(pointerX, pointerY);
    pushMs = (putter.lift - putterMinLift) * strikeFactor / keyStrokeSpeed(elapsed);
    pushStart = now;
    pushBackY = std::max(pointerY, lowestPushY);
    gesture = Gesture::pushing;
}

// Upward without a break, short of the strike, then the strike at the frame nearest the
// push's time: the ball's speed is the lift swept over the clock's time since the pause.
void KeyPutter::stepPushing(std::uint32_t now)
{
    const std::uint32_t elapsed = now - pushStart;   // a clock gone backwards reads as far ahead
    if (elapsed > 0 && double(elapsed) + frameFloorMs / 2 >= pushMs) {
        motionOutput(pointerX, strikeY);
        buttonOutput(rightButton, buttonReleased, pointerX, strikeY);
        gesture = Gesture::none;
        return;
    }
    const double share = std::min(1.0, elapsed / pushMs);   // of the way up to the strike
    const int y = std::max(lowestPushY, pushBackY - int((pushBackY - lowestPushY) * share));
    if (y < pointerY) {
        pointerY = y;
        motionOutput(pointerX, pointerY);
    }
}

void KeyPutter::connect(ButtonOutput button, MotionOutput motion)
{
    buttonOutput = std::move(button);
    motionOutput = std::move(motion);
    gesture = Gesture::none;
    releasePending = false;
}

bool KeyPutter::handleKey(const GameState& game, unsigned char key, bool down)
{
    key = static_cast<unsigned char>(std::tolower(key));   // Shift may change between press and release
    const int direction = key == 'a' ? 1 : key == 'd' ? -1 : 0;
    if (direction == 0 && key != ' ')
        return false;
    if (!down) {
        if (gesture != Gesture::none && key == heldKey)
            releasePending = true;
        return true;
    }
    if (gesture == Gesture::turning && key == heldKey && releasePending) {
        // tapped again before a step saw the release: that turn ends now, a new one begins
        buttonOutput(leftButton, buttonReleased, pointerX, pointerY);
        gesture = Gesture::none;
    }
    if (gesture != Gesture::none)   // a held key's repeat, or a key while another works
        return true;
    if (!buttonOutput || game.ball.moving || game.putter.leftButtonDown || game.putter.rightButtonDown)
        return true;
    heldKey = key;
    releasePending = false;
    pressTime = currentTimeMs();
    pointerX = keyGestureStartX;
    pointerY = keyGestureStartY;
    if (direction != 0) {
        startTurning(game.putter, direction);
    } else {
        gesture = Gesture::drawingBack;
        buttonOutput(rightButton, buttonPressed, pointerX, pointerY);
    }
    return true;
}

void KeyPutter::step(const GameState& game)
{
    if (gesture == Gesture::none)
        return;
    const std::uint32_t now = currentTimeMs();
    switch (gesture) {
    case Gesture::turning: stepTurning(game.putter, now - pressTime); break;
    case Gesture::drawingBack: stepDrawingBack(game.putter, now - pressTime, now); break;
    case Gesture::pushing: stepPushing(now); break;
    case Gesture::none: break;
    }
}

double keyStrokeSpeed(std::uint32_t heldMs)
{
    const double share = double(std::min(heldMs, fullDrawBackMs)) / fullDrawBackMs;
    return gentlestKeyStroke * std::pow(hardestKeyStroke / gentlestKeyStroke, share);
}

}  // namespace pelmora
