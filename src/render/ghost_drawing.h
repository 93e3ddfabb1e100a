// render/ghost_drawing.h — a raced game's ball beside the player's: translucent, in a colour
// of its own, with its own shadow, and its strokes and coins in a row beside the player's.
#pragma once

#include "course/game.h"

namespace pelmora {

// The ghost's colour, 0 to 1: a pale blue that nothing on the course is drawn in.
constexpr float ghostColour[3] = {0.55f, 0.85f, 1.0f};
constexpr float ghostAlpha = 0.55f;   // how much of the ghost covers what lies behind it

// Drawn after the course: the depth test keeps it behind the player's ball where that ball
// is nearer, and it writes no depths, so it never hides what comes after it.
void drawGhostBall(const Ball& ball);

// Where its row stands, in eye coordinates at a depth of 5, clear of the resting ball near
// the middle of the picture: its markers under the player's (−1.8), its coins to the right of
// the player's (−2.5 to −2.1, at −1.6).
constexpr double ghostRowHeight = -1.95;
constexpr double ghostCoinsLeft = -1.7;

// Its collected coins, then a marker for every stroke it has left. Nothing once its game has
// ended.
void drawGhostRow(const Game& ghost);

}  // namespace pelmora
