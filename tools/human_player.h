// tools/human_player.h — a fuzz player that plays as a person does: it looks at the resting
// ball a while, turns the camera, aims with the rotate gesture, draws the putter back and
// pushes it forward at a human pace, and now and then flicks it hard. On the hole's green
// it putts gently at the coin and the cup, and now and then into the walls and corners.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "course/game.h"
#include "replay/input_log.h"

namespace pelmora {

class HumanPlayer {
public:
    // Plays the game from where it stands; the player only looks at it, the caller delivers.
    HumanPlayer(const Game& game, std::uint64_t seed, std::uint32_t clockMs);

    // The events the player gives at this step, chosen from what the screen shows.
    std::vector<InputEvent> eventsNow();

private:
    enum class Phase { watching, looking, turning, rotating, drawingBack, pushing, following };

    void planStroke();
    void chooseGreenTarget();
    void chooseStartAreaTarget();
    void aimAt(double x, double z, double speedFactor);
    InputEvent event(InputEvent::Kind kind, int a, int b, int c = 0, int d = 0);
    void look(std::vector<InputEvent>* events);
    void turn(std::vector<InputEvent>* events);
    void rotate(std::vector<InputEvent>* events);
    void drawBack(std::vector<InputEvent>* events);
    void push(std::vector<InputEvent>* events);
    void fidget(std::vector<InputEvent>* events);
    std::uint32_t clockNow() const;

    double uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(rng); }
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }
    bool chance(double p) { return uniform(0.0, 1.0) < p; }

    const Game& game;                  // what the screen shows
    std::mt19937_64 rng;
    const std::uint64_t firstStep;     // the step the player started at
    const std::uint32_t firstClock;    // the clock then, ms
    const double msPerStep;            // this machine's pace: 13 steps take 50 ms or a little more

    Phase phase = Phase::watching;
    std::uint64_t nextAction = 0;      // the step of the player's next move in this phase
    int pointerX = 400;                // where the pointer is, in window pixels
    int pointerY = 300;

    // The stroke being played.
    double aim = 0.0;                  // the putterAngle wanted
    double speed = 0.0;                // the ball speed wanted, course units per step
    bool flick = false;                // a hard flick rather than a swing
    int zoomKeys = 0;                  // camera distance keys still to press
    int turnKeys = 0;                  // camera turn keys still to press, negative for left
    int gestureMoves = 0;              // rotate-gesture moves made
    int drawBackLeft = 0;              // draw-back moves still to make
    int drawBackPixels = 0;            // pixels of each of them
    std::uint32_t pushClock = 0;       // the clock the push's timing counts from, ms
    int pushFromY = 0;                 // the pointer's height then
    double pushPixels = 0.0;           // pixels from there to the strike
    double pushMs = 0.0;               // how long the push takes
};

}  // namespace pelmora
