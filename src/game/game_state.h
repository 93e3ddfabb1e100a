// game/game_state.h — one game's changing state, and the rules that end its strokes and the
// game. A fresh game is a default GameState; a copy is a snapshot of it.
#pragma once

#include <cstdint>
#include <optional>

#include "game/ball.h"
#include "game/putter_state.h"
#include "game/tuning.h"
#include "math/vec3.h"

namespace pelmora {

// The camera orbiting the ball. The angle aims the putter too; the rest only moves the eye.
struct CameraState {
    double angle = pi / 2;      // orbit angle about the vertical; the eye lies along (sin, ·, cos)
    double eyeX = 0.0;          // eye position, written by the frame each frame
    double eyeY = 0.0;
    double eyeZ = 0.0;
    double distance = 2.0;      // orbit distance, course units
    // The zoom keys change a velocity of the camera's own, never the ball's: from the first
    // zoom key after the ball came to rest, the distance follows the resting ball's velocity
    // as the keys have changed it, until the ball moves again.
    bool zoomHeld = false;      // the zoom keys have been used since the ball last moved
    double zoomVelX = 0.0;      // the velocity the distance follows while zoomHeld
    double zoomVelY = 0.0;
};

// Where the frame pacing is: which step of the 13 a frame the game is at, and the clock time
// of the last frame's checkpoint. It never changes how the game plays, only when it is drawn.
struct FramePace {
    int idleCounter = 0;              // steps counted modulo 13
    std::uint32_t lastPaceTime = 0;   // ms (0 at the start)
};

// How a game ended. Its words are the game's own.
enum class Ending {
    strokeLimit,   // twenty strokes without holing out
    won,           // holed out with all three coins
    lost,          // holed out without them
};

// The ending's text as the window shows it, lines apart by '\n'.
const char* endingText(Ending ending);

struct GameState {
    bool ended() const { return ending.has_value(); }

    Ball ball;
    PutterState putter;
    CameraState camera;
    int strokeCount = 0;        // strokes played, penalties included
    int coinsCollected = 0;     // energy coins picked up
    int coinsOnCourse = 0;      // coins laid out and not yet picked up
    double gravity = normalGravity;   // downward speed gained per step; lowered in the water
    Vec3 surfaceNormal = Vec3(0, 1, 0);   // the ground's upward unit normal at the last rolling step
    std::uint64_t steps = 0;    // steps played so far; recorded input is placed by it
    FramePace pace;
    // Set once, by the rule that ends the game; from then on nothing steps or changes it.
    std::optional<Ending> ending;
};

// The ball has come to rest (or is back on the tee): re-arms the putter behind it and ends
// the game at the stroke limit.
void endStroke(GameState& game);

// The ball has dropped through the cup: wins with all three coins, loses without. The cue
// plays at once; what follows (the text, the pause, the exit) is the caller's.
void holeOut(GameState& game);

}  // namespace pelmora
