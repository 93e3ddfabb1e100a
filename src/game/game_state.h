// game/game_state.h — the ball, the hole, the counters and the rules of the game.
#pragma once

#include <functional>

namespace pelmora {

constexpr double ballRadius = 0.04;     // the ball's drawn radius; ballY is its lowest point
constexpr int strokeLimit = 20;         // resting with this many strokes counted ends the game

extern double ballX;                    // ball's lowest point, course units
extern double ballY;
extern double ballZ;
extern double ballVelX;                 // ball velocity, course units per step
extern double ballVelY;
extern double ballVelZ;
extern double ballSpeed;                // length of the velocity after the last step, stroke or bounce
extern double rollStep;                 // rolling rate, ballSpeed / 0.04 radians per step
extern float ballOrientation[16];       // accumulated spin of the ball, a column-major matrix

extern double holeX;                    // centre of the hole on the course plane
extern double holeZ;
extern const double holeRadius;         // radius of the hole disc, 0.04 × 2.2

extern bool ballMoving;                 // the ball rolls and the physics runs; clear, the putter has it
extern bool ballInHole;                 // the ball dropped into the cup; cleared on ground outside it
extern bool ballHeldByWindmill;         // the windmill carries the ball; no physics meanwhile
extern bool skipGravityOnce;            // the next airborne step adds no gravity (set by a bounce)
extern double standstillX;              // where the ball has stayed close to since standstillSteps ago
extern double standstillY;
extern double standstillZ;
extern int standstillSteps;             // physics steps it has stayed there; 0 from each rest on
extern double stepStartX;               // where the last physics step moved the ball from (its lowest point)
extern double stepStartY;
extern double stepStartZ;
extern int strokeCount;                 // strokes played, penalties included
extern int coinsCollected;              // energy coins picked up

// The ball has been put where it lies, not rolled there: its last step starts and ends here.
void ballPlaced();

// The ball has come to rest (or is back on the tee): re-arms the putter behind it and
// ends the game at the stroke limit.
void endStroke();

// The ball has dropped through the cup: wins with all three coins, loses without.
// Ends the process either way, after the cue's 4000 ms pause.
[[noreturn]] void holeOut();

// Where an ending is shown besides the console: called with its text, as the console gets
// it (lines apart by '\n'), once the ending is decided and before its pause. The window
// draws it over the course. Empty, the default: nowhere. Returns the function it replaces.
std::function<void(const char*)> installEndingDisplay(std::function<void(const char*)> show);

}  // namespace pelmora
