// play/game_ending.h — a game's ending told as the game has always told it: on the console,
// where the window or the page shows it, and with the hole-out's pause.
#pragma once

#include <functional>

#include "game/game_state.h"

namespace pelmora {

constexpr std::uint32_t holeOutPauseMs = 4000;   // the cue plays out before the game ends
constexpr int endingExitCode = 1;                // what every ending ends the process with

// The stroke limit: its two lines on the console at once, then shown. A hole-out (its cue is
// already playing): shown, the pause, then its line on the console. show gets the ending's
// text, lines apart by '\n'; empty, it is shown nowhere. Returns the exit code it gives.
int tellEnding(Ending ending, const std::function<void(const char*)>& show);

}  // namespace pelmora
