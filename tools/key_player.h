// tools/key_player.h — a fuzz player that plays with A, D and Space alone, as a person at the
// keyboard does: it turns the aim with A or D until it points where it wants, at the middle
// sliding block as often as anywhere else, and holds Space as long as the distance asks. The
// window's key putter makes the mouse's events, which go into the game at once.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "controls/key_putter.h"
#include "course/game.h"
#include "replay/input_log.h"

namespace pelmora {

class KeyPlayer {
public:
    KeyPlayer(Game& game, std::uint64_t seed, std::uint32_t clockMs);

    // Presses and releases keys at this step and lets the key putter send what they make;
    // the events have been delivered, as the window delivers them, and are returned for the log.
    std::vector<InputEvent> eventsNow();

    // Space was let go long ago and no stroke has come: the keys cannot strike where the ball rests.
    bool strokeNeverCame() const;

private:
    enum class Phase { watching, turning, drawingBack, following };

    void planStroke();
    void press(unsigned char key);
    void release();
    std::uint32_t clockNow() const;

    double uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(rng); }
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }

    Game& game;
    std::mt19937_64 rng;
    KeyPutter keys;
    std::vector<InputEvent> sent;      // what the key putter made at this step
    const std::uint64_t firstStep;     // the step the player started at
    const std::uint32_t firstClock;    // the clock then, ms
    const double msPerStep;            // this machine's pace: 13 steps take 50 ms or a little more

    Phase phase = Phase::watching;
    std::uint64_t nextAction = 0;      // the step of the player's next move
    unsigned char heldKey = 0;         // the key held down, or 0
    double aim = 0.0;                  // the putter angle wanted
    std::uint32_t holdMs = 0;          // how long Space is held for the stroke wanted
    int turnSteps = 0;                 // steps the turn has been held
    std::uint64_t releasedAt = 0;      // the step Space was let go
};

}  // namespace pelmora
