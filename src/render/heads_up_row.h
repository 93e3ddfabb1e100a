// render/heads_up_row.h — a game's row along the lower left, in eye coordinates at a depth
// of 5: its collected coins at their numbers' places, then a marker for every stroke left.
#pragma once

#include "course/game.h"
#include "graphics/materials.h"

namespace pelmora {

struct RowLayout {
    double coinsLeft;       // the first coin's x; each further number 0.2 to its right
    double coinsHeight;
    double markersHeight;   // the markers start at x −2.5, 0.15 apart
    double markerSize;      // the side of each marker's cube
};

constexpr RowLayout playerRow = {-2.5, -1.6, -1.8, 0.1};

// With the modelview at the identity; the depth test is the caller's.
void drawRow(const Game& game, const RowLayout& row, const Material& markers);

}  // namespace pelmora
