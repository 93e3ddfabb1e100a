// app/window_keys.h — the window's ordinary keys, and F1, handed to the features that use them.
#pragma once

namespace pelmora {

using SpecialKeyCallback = void (*)(int key, int x, int y);

void windowKeyDown(unsigned char key, int x, int y);   // the window's keyboard callback
void windowKeyUp(unsigned char key, int x, int y);     // and its key-release callback

// The window's special-key callback: F1 shows the controls, every other key goes on to the
// callback given to passSpecialKeysTo (the camera's, or its recording one).
void windowSpecialKey(int key, int x, int y);
void passSpecialKeysTo(SpecialKeyCallback callback);

// Once the window is open: a held key repeats as presses alone, without the releases X puts
// between them by default, so a held Space stays held. The arrows repeat as before (the
// toolkit calls on presses only).
void reportHeldKeysAsHeld();

}  // namespace pelmora
