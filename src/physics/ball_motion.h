// physics/ball_motion.h — one step of the rolling ball over the course surface.
#pragma once

#include "game/game_state.h"

namespace pelmora {

constexpr double groundBand = 0.05;    // a ball this little below the ground is on it
constexpr double returnDepth = -7.0;   // a ball below this has left the course: back to the tee

// A ball that stays within standstillReach of one place for standstillStretch physics steps
// has come to rest there, level ground or not (pressed into a corner on a slope, it would
// rock for ever).
constexpr double standstillReach = 0.005;
constexpr int standstillStretch = 1000;

// The physics step: called by the frame driver while the ball moves. An ending it meets
// (the cup, the stroke limit) is left in game.ending, and nothing moves after it.
void advanceBall(GameState& game);

// The ball lies below the ground by more than the ground band, other than by falling off the
// steep edge of the area it was over at the step before (at fromX, fromZ): what a step may
// never leave it at.
bool ballUnderTheGround(const Ball& ball, double fromX, double fromZ);

}  // namespace pelmora
