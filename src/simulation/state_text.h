// simulation/state_text.h — every value of a game that its play depends on, in a fixed order
// and bit for bit: to compare two games (two builds, the page and the desktop, a game with a
// copy of itself), to tell where they part, and as text. A snapshot is a copy of the Game.
#pragma once

#include <string>

#include "course/game.h"
#include "game/state_list.h"

namespace pelmora {

StateList listState(const Game& game);

// The name of the first value that differs, with both values; empty when equal.
std::string firstDifference(const Game& a, const Game& b);
bool sameState(const Game& a, const Game& b);

// Every value's name and bit pattern in hexadecimal, one a line.
std::string stateText(const Game& game);

// The game's counters, the ball's place to the last bit, and the whole state as text: what
// the browser and the desktop report at a game's ending, compared character for character.
std::string endingStateText(const Game& game);

}  // namespace pelmora
