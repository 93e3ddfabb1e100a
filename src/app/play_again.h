// app/play_again.h — --wait-at-end: once a game has ended and its pause is over, the console
// asks for a key. Enter starts the program afresh, exactly as it was started: a new process
// image, so the next game cannot tell that one was played before it.
#pragma once

namespace pelmora {

// At the start: the arguments and the environment to start again with.
void rememberStart(int argc, char** argv);

// Closes the window, asks, and starts again on Enter. Returns, for the process to end as it
// would have, on Escape, q, Ctrl-D or the end of input (or when it cannot start again).
void askToPlayAgain();

}  // namespace pelmora
