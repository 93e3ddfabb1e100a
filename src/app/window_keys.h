// app/window_keys.h — the window's ordinary keys, and F1, handed to the features that use them.
#pragma once

namespace pelmora {

void windowKeyDown(unsigned char key, int x, int y);   // the window's keyboard callback
void windowKeyUp(unsigned char key, int x, int y);     // and its key-release callback

// The window's special-key callback: F1 shows the controls, every other key goes on to the
// camera of the player's own game (recorded with the rest of its input).
void windowSpecialKey(int key, int x, int y);

// Once the window is open: a held key repeats as presses alone, without the releases X puts
// between them by default, so a held Space stays held. The arrows repeat as before (the
// toolkit calls on presses only).
void reportHeldKeysAsHeld();

}  // namespace pelmora
