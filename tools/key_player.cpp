#include "key_player.h"

#include <cmath>

#include "controls/putter.h"
#include "math/rounded_trig.h"
#include "platform/clock.h"
#include "simulation/frame_driver.h"

namespace pelmora {

namespace {

constexpr double aimTolerance = 0.03;             // radians: close enough to let go of A or D
constexpr int longestTurnSteps = 3000;            // a turn that never gets there is let go
constexpr double rollPerSpeedSquared = 20000.0;   // a ball at speed v rolls about 20000 v² on the flat
constexpr std::uint64_t strokeWaitSteps = 2000;   // the push takes a few frames; this is far longer
constexpr double middleBlockX = 0.0;              // the middle sliding block's centre
constexpr double middleBlockZ = 0.0;

// The Space hold whose stroke has that speed: keyStrokeSpeed turned round.
std::uint32_t holdFor(double speed)
{
    const double share = std::log(speed / gentlestKeyStroke) / std::log(hardestKeyStroke / gentlestKeyStroke);
    return std::uint32_t(std::lround(std::fmin(1.0, std::fmax(0.0, share)) * fullDrawBackMs));
}

}  // namespace

KeyPlayer::KeyPlayer(Game& game, std::uint64_t seed, std::uint32_t clockMs)
    : game(game), rng(seed), firstStep(game.steps), firstClock(clockMs),
      msPerStep(double(frameFloorMs) / stepsPerFrame * std::uniform_real_distribution<double>(1.0, 1.25)(rng))
{
    keys.connect(
        [this](int button, int state, int x, int y) {
            sent.push_back(handleLiveEvent(this->game, InputEvent::Kind::button, button, state, x, y));
        },
        [this](int x, int y) { sent.push_back(handleLiveEvent(this->game, InputEvent::Kind::motion, x, y)); });
}

std::uint32_t KeyPlayer::clockNow() const
{
    return firstClock + std::uint32_t(double(game.steps - firstStep) * msPerStep);
}

// Where to, and how hard: the middle block, or anywhere.
void KeyPlayer::planStroke()
{
    const bool toTheBlock = uniform(0.0, 1.0) < 0.5;
    double dx = 0.0;
    double dz = 0.0;
    if (toTheBlock) {
        dx = middleBlockX + uniform(-0.05, 0.05) - game.ball.x;
        dz = middleBlockZ + uniform(-0.05, 0.05) - game.ball.z;
    } else {
        const double direction = uniform(-pi, pi);
        const double reach = uniform(0.2, 4.0);
        dx = reach * roundedSin(direction);
        dz = reach * roundedCos(direction);
    }
    aim = roundedAtan2(-dx, -dz);   // the stroke sends the ball along −(sin, cos) of the aim
    const double distance = std::sqrt(dx * dx + dz * dz);
    holdMs = uniform(0.0, 1.0) < 0.1 ? std::uint32_t(between(0, int(fullDrawBackMs) + 500))
                                     : holdFor(std::sqrt(distance / rollPerSpeedSquared) * uniform(0.9, 1.3));
    turnSteps = 0;
    phase = Phase::turning;
    nextAction = game.steps + std::uint64_t(between(20, 400));
}

void KeyPlayer::press(unsigned char key)
{
    heldKey = key;
    keys.handleKey(game, key, true);
}

void KeyPlayer::release()
{
    keys.handleKey(game, heldKey, false);
    heldKey = 0;
}

bool KeyPlayer::strokeNeverCame() const
{
    return phase == Phase::following && !game.ball.moving && game.steps - releasedAt > strokeWaitSteps;
}

std::vector<InputEvent> KeyPlayer::eventsNow()
{
    sent.clear();
    const auto previous = installClock([this] { return clockNow(); });
    if (phase == Phase::turning && game.ball.moving) {   // a block moved it on: wait until it rests again
        if (heldKey)
            release();
        phase = Phase::watching;
    }
    if (phase == Phase::watching && !game.ball.moving)
        planStroke();
    if (game.steps >= nextAction) {
        switch (phase) {
        case Phase::watching: break;
        case Phase::turning: {
            const double left = wrapAngle(aim - game.putter.angle);
            const unsigned char wanted = left > 0 ? 'a' : 'd';
            if (std::abs(left) < aimTolerance || ++turnSteps > longestTurnSteps) {
                if (heldKey)
                    release();
                else {
                    press(' ');
                    phase = Phase::drawingBack;
                    nextAction = game.steps + std::uint64_t(holdMs / msPerStep);
                }
            } else if (heldKey != wanted) {
                if (heldKey)
                    release();
                else
                    press(wanted);
            }
            break;
        }
        case Phase::drawingBack:
            release();
            phase = Phase::following;
            releasedAt = game.steps;
            break;
        case Phase::following: break;
        }
    }
    if (phase == Phase::following && game.ball.moving)
        phase = Phase::watching;
    keys.step(game);
    installClock(previous);
    return sent;
}

}  // namespace pelmora
