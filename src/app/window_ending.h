// app/window_ending.h — the ways the game in the window ends: its ending shown in the window
// through the pause, Escape, and the window closed from its frame.
#pragma once

namespace pelmora {

// Once the window is open: the game's ending is drawn in it, the pause keeps it answering
// (Escape or closing the window cuts the pause short), and closing it ends the main loop.
void watchTheWindow();

// Escape: leaves the game, ending the main loop (during an ending's pause: cuts the pause).
bool quitKey(unsigned char key);

// How the map's legend tells a game the player left.
const char* leavingSentence();

}  // namespace pelmora
