#include "app/window_keys.h"

#include <GL/glx.h>
#include <X11/XKBlib.h>
#include <iostream>

#include "app/controls_card.h"
#include "app/window_ending.h"
#include "play/window_play.h"

namespace pelmora {

namespace {

constexpr int keyF1 = 1;   // the toolkit's code for F1

void showControls() { writeControlsCard(std::cout); }

}  // namespace

// Each feature's function takes the keys that are its own and ignores the rest.
void windowKeyDown(unsigned char key, int, int)
{
    if (quitKey(key))     // Escape, at any time
        return;
    if (replayKey(key))   // P, 1, 2, 4, N during a replay
        return;
    if (windowPutterKey(key, true))
        return;
    if (key == 'h' || key == 'H')
        showControls();
}

void windowKeyUp(unsigned char key, int, int) { windowPutterKey(key, false); }

void windowSpecialKey(int key, int x, int y)
{
    if (key == keyF1)
        showControls();
    else
        windowCameraKey(key, x, y);
}

void reportHeldKeysAsHeld()
{
    if (Display* const display = glXGetCurrentDisplay())
        XkbSetDetectableAutoRepeat(display, True, nullptr);
}

}  // namespace pelmora
