#include "human_player.h"

#include <algorithm>
#include <cmath>

#include "controls/camera.h"
#include "controls/putter.h"
#include "course/course_object.h"
#include "course/windmill.h"
#include "game/game_state.h"
#include "math/rounded_trig.h"
#include "math/vec3.h"
#include "demo/demo_planner.h"
#include "simulation/frame_driver.h"

namespace pelmora {

namespace {

constexpr double gestureReach = 90.0;      // pixels the pointer swings round in one gesture move
constexpr double aimTolerance = 0.015;     // radians: close enough to let go of the gesture
constexpr int mouseGapSteps = 2;           // a mouse reports about every 8 ms
constexpr double rollPerSpeedSquared = 20000.0;   // a ball at speed v rolls about 20000 v² on the flat

// The green lies inside its walls between these.
constexpr double greenLowX = -8.0;
constexpr double greenHighX = -4.0;
constexpr double greenLowZ = -6.0;
constexpr double greenHighZ = -2.0;
constexpr double wallGap = 0.05;           // how far inside a wall or corner a putt is aimed

const CourseObject* coinLeft(const Course& course, int index)
{
    for (const auto& object : course.objects)
        if (object->kindTag == coinKindTag && object->index == index && !object->collected)
            return object.get();
    return nullptr;
}

}  // namespace

HumanPlayer::HumanPlayer(const Game& game, std::uint64_t seed, std::uint32_t clockMs)
    : game(game), rng(seed), firstStep(game.steps), firstClock(clockMs), msPerStep(double(frameFloorMs) / stepsPerFrame * uniform(1.0, 1.25))
{
}

std::uint32_t HumanPlayer::clockNow() const
{
    return firstClock + std::uint32_t(double(game.steps - firstStep) * msPerStep);
}

InputEvent HumanPlayer::event(InputEvent::Kind kind, int a, int b, int c, int d)
{
    InputEvent made(kind, game.steps, a, b, c, d);
    made.clockReads.push_back(clockNow());
    return made;
}

std::vector<InputEvent> HumanPlayer::eventsNow()
{
    std::vector<InputEvent> events;
    if (phase == Phase::watching) {
        if (game.ball.moving) {
            fidget(&events);
            return events;
        }
        planStroke();
    }
    if (game.steps < nextAction)
        return events;
    switch (phase) {
    case Phase::looking: look(&events); break;
    case Phase::turning: turn(&events); break;
    case Phase::rotating: rotate(&events); break;
    case Phase::drawingBack: drawBack(&events); break;
    case Phase::pushing: push(&events); break;
    case Phase::following:
        events.push_back(event(InputEvent::Kind::button, rightButton, buttonReleased, pointerX, pointerY));
        phase = Phase::watching;
        break;
    case Phase::watching: break;
    }
    return events;
}

// The ball rests: the player looks at it a while and makes up their mind.
void HumanPlayer::planStroke()
{
    if (onTheGreen(game))
        chooseGreenTarget();
    else
        chooseStartAreaTarget();
    flick = chance(onTheGreen(game) ? 0.02 : 0.08);
    if (flick)
        speed = uniform(0.3, 3.0);
    aim += chance(0.1) ? uniform(-0.15, 0.15) : uniform(-0.02, 0.02);   // a person's aim is off a little
    zoomKeys = chance(0.15) ? between(1, 3) : 0;
    const double turnNeeded = wrapAngle(aim - game.putter.angle);
    turnKeys = chance(0.6) ? int(std::lround(turnNeeded / keyTurn)) : 0;
    gestureMoves = 0;
    phase = Phase::looking;
    nextAction = game.steps + std::uint64_t(between(40, 800));
}

void HumanPlayer::chooseGreenTarget()
{
    const double roll = uniform(0.0, 1.0);
    const CourseObject* coin = coinLeft(game.course, 2);
    if (roll < 0.25 && coin) {
        aimAt(coin->position.x, coin->position.z, uniform(0.7, 1.6));
    } else if (roll < 0.65) {
        aimAt(holeX, holeZ, uniform(0.6, 1.5));
    } else if (roll < 0.85) {
        const double x = chance(0.5) ? greenLowX + wallGap : greenHighX - wallGap;
        const double z = chance(0.5) ? greenLowZ + wallGap : greenHighZ - wallGap;
        aimAt(x, z, uniform(1.0, 2.5));
    } else {
        const bool alongX = chance(0.5);
        const double along = uniform(0.0, 1.0);
        const double x = alongX ? greenLowX + along * (greenHighX - greenLowX)
                                : (chance(0.5) ? greenLowX + wallGap : greenHighX - wallGap);
        const double z = alongX ? (chance(0.5) ? greenLowZ + wallGap : greenHighZ - wallGap)
                                : greenLowZ + along * (greenHighZ - greenLowZ);
        aimAt(x, z, uniform(1.0, 2.5));
    }
}

void HumanPlayer::chooseStartAreaTarget()
{
    const double roll = uniform(0.0, 1.0);
    const CourseObject* coin = coinLeft(game.course, between(0, 1));
    const CourseObject* mill = game.course.findKind(windmillKindTag);
    if (roll < 0.35 && coin) {
        aimAt(coin->position.x, coin->position.z, uniform(0.8, 2.0));
    } else if (roll < 0.6 && mill) {
        aimAt(mill->position.x + windmillMouthOffset, mill->position.z, uniform(1.0, 2.5));
    } else {
        aim = uniform(-pi, pi);
        // from 0.003 to 0.15, spread evenly over each of the 5.64 doublings between (not exp and
        // log, whose last bits differ between machines: the same seed plays the same games)
        const double doublings = uniform(0.0, 5.643856189774724);
        const double whole = std::floor(doublings);
        speed = std::min(std::ldexp(0.003 * (1.0 + (doublings - whole)), int(whole)), 0.15);
    }
}

// The ball leaves along −(sin aim, cos aim); the speed rolls it about the distance, scaled.
void HumanPlayer::aimAt(double x, double z, double speedFactor)
{
    const double dx = x - game.ball.x;
    const double dz = z - game.ball.z;
    aim = roundedAtan2(-dx, -dz);
    speed = std::clamp(std::sqrt(length2(dx, dz) / rollPerSpeedSquared) * speedFactor, 0.003, 0.12);
}

void HumanPlayer::look(std::vector<InputEvent>* events)
{
    if (zoomKeys > 0) {
        static constexpr int keys[] = {keyUp, keyDown, keyF10};
        events->push_back(event(InputEvent::Kind::key, keys[between(0, 2)], pointerX, pointerY));
        --zoomKeys;
        nextAction = game.steps + std::uint64_t(between(10, 60));
        return;
    }
    phase = Phase::turning;
    nextAction = game.steps + std::uint64_t(between(5, 40));
}

void HumanPlayer::turn(std::vector<InputEvent>* events)
{
    if (turnKeys != 0) {
        events->push_back(event(InputEvent::Kind::key, turnKeys > 0 ? keyRight : keyLeft, pointerX, pointerY));
        turnKeys += turnKeys > 0 ? -1 : 1;
        nextAction = game.steps + std::uint64_t(between(8, 40));
        return;
    }
    phase = Phase::rotating;
    nextAction = game.steps + std::uint64_t(between(10, 80));
}

// The rotate gesture: the aim turns by the handle's turn on the screen, reversed, so the
// pointer swings round the handle a little at a time until the aim is right.
void HumanPlayer::rotate(std::vector<InputEvent>* events)
{
    const PutterState& putter = game.putter;
    const double left = wrapAngle(aim - putter.angle);
    if (putter.leftButtonDown == 0) {
        if (std::abs(left) < aimTolerance) {
            phase = Phase::drawingBack;
            nextAction = game.steps + std::uint64_t(between(10, 120));
            return;
        }
        pointerX = between(250, 550);
        pointerY = between(200, 450);
        events->push_back(event(InputEvent::Kind::button, leftButton, buttonPressed, pointerX, pointerY));
        nextAction = game.steps + std::uint64_t(between(2, 8));
        return;
    }
    if (std::abs(left) < aimTolerance || gestureMoves >= 40) {
        events->push_back(event(InputEvent::Kind::button, leftButton, buttonReleased, pointerX, pointerY));
        phase = Phase::drawingBack;
        nextAction = game.steps + std::uint64_t(between(10, 120));
        return;
    }
    const double bite = uniform(0.05, 0.3);
    const double turnBy = std::clamp(left, -bite, bite);
    const double handle = roundedAtan2(putter.rotateHandleY, putter.rotateHandleX) - turnBy;
    pointerX = int(std::lround(putter.lastMouseX - putter.rotateHandleX + gestureReach * roundedCos(handle)));
    pointerY = int(std::lround(putter.lastMouseY - putter.rotateHandleY + gestureReach * roundedSin(handle)));
    events->push_back(event(InputEvent::Kind::motion, pointerX, pointerY));
    ++gestureMoves;
    nextAction = game.steps + std::uint64_t(between(mouseGapSteps, 6));
}

// Right button down, then the putter drawn back in a few moves (or not at all).
void HumanPlayer::drawBack(std::vector<InputEvent>* events)
{
    if (game.putter.rightButtonDown == 0) {
        pointerX = between(300, 500);
        pointerY = between(250, 350);
        events->push_back(event(InputEvent::Kind::button, rightButton, buttonPressed, pointerX, pointerY));
        const int pixels = chance(0.15) ? 0 : between(5, 90);
        drawBackLeft = pixels == 0 ? 0 : between(1, 5);
        drawBackPixels = drawBackLeft == 0 ? 0 : std::max(1, pixels / drawBackLeft);
    } else if (drawBackLeft > 0) {
        pointerY += drawBackPixels;
        events->push_back(event(InputEvent::Kind::motion, pointerX, pointerY));
        --drawBackLeft;
    }
    if (drawBackLeft > 0) {
        nextAction = game.steps + std::uint64_t(between(3, 12));
        return;
    }
    // The swing's speed is timed from this last move that was not forward.
    pushClock = clockNow();
    pushFromY = pointerY;
    const double lift = game.putter.lift;
    pushPixels = (lift - putterMinLift) * pixelsPerLiftRadian;
    const double ms = flick ? uniform(1.0, 12.0) : strikeFactor * (lift - putterMinLift) / speed;
    pushMs = std::max(ms, 1.0);
    phase = Phase::pushing;
    nextAction = game.steps + 1;
}

// Forward at an even pace from the draw-back until the putter strikes the ball.
void HumanPlayer::push(std::vector<InputEvent>* events)
{
    if (game.ball.moving) {
        phase = Phase::following;
        nextAction = game.steps + std::uint64_t(between(5, 40));
        return;
    }
    const double elapsed = double(clockNow() - pushClock);
    const double done = std::min(1.0, elapsed / pushMs);
    const int y = done >= 1.0 ? pushFromY - int(std::ceil(pushPixels)) - 2
                              : pushFromY - int(std::floor(pushPixels * done));
    if (y < pointerY) {
        pointerY = y;
        events->push_back(event(InputEvent::Kind::motion, pointerX, pointerY));
        nextAction = game.steps + std::uint64_t(flick ? 1 : mouseGapSteps);
        return;
    }
    if (done >= 1.0) {   // pushed through without a strike: let go and think again
        events->push_back(event(InputEvent::Kind::button, rightButton, buttonReleased, pointerX, pointerY));
        phase = Phase::watching;
        return;
    }
    nextAction = game.steps + 1;
}

// While the ball rolls the player's hand does not keep still; the game ignores it.
void HumanPlayer::fidget(std::vector<InputEvent>* events)
{
    if (!chance(0.004))
        return;
    pointerX += between(-20, 20);
    pointerY += between(-20, 20);
    events->push_back(event(InputEvent::Kind::motion, pointerX, pointerY));
}

}  // namespace pelmora
