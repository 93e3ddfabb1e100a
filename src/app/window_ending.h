// app/window_ending.h — the ways the game in the window ends: its ending shown in the window
// through the pause, Escape, and the window closed from its frame.
#pragma once

#include <functional>
#include <string>

namespace pelmora {

// Once the window is open: closing it ends the main loop.
void watchTheWindow();

// From here on the window shows the ending and takes no more play; the only sleep left is the
// ending's pause, which keeps the window answering (Escape or closing it cuts the pause short).
void showEndingInWindow(const std::string& text);

// The game in its window, once the ending has been told: the ending stays in view with what
// the player can do below it. Enter or a click calls again (a fresh game); Escape or closing
// the window ends the main loop.
void offerToPlayAgain(std::function<void()> again);
bool playAgainKey(unsigned char key);   // Enter while the ending offers to play again

bool leftTheGame();   // Escape, or the window closed

// Escape: leaves the game, ending the main loop (during an ending's pause: cuts the pause).
bool quitKey(unsigned char key);

// How the map's legend tells a game the player left.
const char* leavingSentence();

}  // namespace pelmora
