// render/ghost_drawing.h — a raced game's ball beside the player's: translucent, in a colour
// of its own, with its own shadow, and its strokes and coins in a row above the player's.
#pragma once

#include "course/game.h"

namespace pelmora {

// The ghost's colour, 0 to 1: a pale blue that nothing on the course is drawn in.
constexpr float ghostColour[3] = {0.55f, 0.85f, 1.0f};
constexpr float ghostAlpha = 0.55f;   // how much of the ghost covers what lies behind it

// Drawn after the course: the depth test keeps it behind the player's ball where that ball
// is nearer, and it writes no depths, so it never hides what comes after it.
void drawGhostBall(const Ball& ball);

// In eye coordinates above the player's row: its collected coins, then a marker for every
// stroke it has left. Nothing once its game has ended.
void drawGhostRow(const Game& ghost);

}  // namespace pelmora
