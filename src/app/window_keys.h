// app/window_keys.h — the window's keys, handed to the features that use them: Escape, the
// intro's pages and the ending's play again, the replay's keys, P and M, the keys-alone putter,
// H and F1 for the controls card, F11 and Alt+Enter for full screen, and the camera's.
#pragma once

namespace pelmora {

void windowKeyDown(unsigned char key, int x, int y);   // the window's keyboard callback
void windowKeyUp(unsigned char key, int x, int y);     // and its key-release callback

// The window's special-key callback: F11 and F1 are the window's, every other key goes on to the
// camera of the player's own game (recorded with the rest of its input).
void windowSpecialKey(int key, int x, int y);

// Once the window is open: a held key repeats as presses alone, without the releases X puts
// between them by default, so a held Space stays held. The arrows repeat as before (the
// toolkit calls on presses only).
void reportHeldKeysAsHeld();

}  // namespace pelmora
