// app/play_again.h — --wait-at-end: once a game has ended and its pause is over, the window
// closes and the console asks for a key. Enter plays again: a fresh game in this process,
// from the intro on, as a new start would show it.
#pragma once

namespace pelmora {

// Closes the window and asks. True on Enter; false on Escape, q, Ctrl-D or the end of input.
bool askToPlayAgain();

}  // namespace pelmora
