#include "app/window_keys.h"

#include <GL/glx.h>
#include <X11/XKBlib.h>
#include <iostream>

#include "app/controls_card.h"
#include "app/window_ending.h"
#include "controls/key_putter.h"
#include "play/replay_driver.h"

namespace pelmora {

namespace {

constexpr int keyF1 = 1;                     // the toolkit's code for F1
SpecialKeyCallback specialKeysTo = nullptr;  // where the special keys other than F1 go

void showControls() { writeControlsCard(std::cout); }

}  // namespace

// Each feature's function takes the keys that are its own and ignores the rest.
void windowKeyDown(unsigned char key, int, int)
{
    if (quitKey(key))     // Escape, at any time
        return;
    if (replayKey(key))   // P, 1, 2, 4, N during a replay
        return;
    if (putterKey(key, true))
        return;
    if (key == 'h' || key == 'H')
        showControls();
}

void windowKeyUp(unsigned char key, int, int) { putterKey(key, false); }

void windowSpecialKey(int key, int x, int y)
{
    if (key == keyF1)
        showControls();
    else if (specialKeysTo)
        specialKeysTo(key, x, y);
}

void passSpecialKeysTo(SpecialKeyCallback callback) { specialKeysTo = callback; }

void reportHeldKeysAsHeld()
{
    if (Display* const display = glXGetCurrentDisplay())
        XkbSetDetectableAutoRepeat(display, True, nullptr);
}

}  // namespace pelmora
