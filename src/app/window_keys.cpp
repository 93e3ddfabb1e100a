#include "app/window_keys.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/XKBlib.h>
#include <iostream>

#include "app/sound_setting.h"
#include "app/window_ending.h"
#include "app/window_screen.h"
#include "play/window_play.h"

namespace pelmora {

namespace {

constexpr int keyF1 = 1;        // the toolkit's codes for F1 and F11
constexpr int keyF11 = 11;
constexpr unsigned char enterKey = '\r';

// F11 and Alt+Enter: full screen and back. The picture fills the window at the window's own
// aspect; the swing reads the pointer's pixels as before, so it feels the same.
bool fullScreenKey(unsigned char key)
{
    if (key != enterKey || !(glutGetModifiers() & GLUT_ACTIVE_ALT))
        return false;
    glutFullScreenToggle();
    return true;
}

// P pauses the player's own game (a replay's P is the replay's own), M mutes the cues.
bool pauseOrMuteKey(unsigned char key)
{
    if (key == 'p' || key == 'P') {
        pausePlayerGame(!playerGamePaused());
        return true;
    }
    if (key == 'm' || key == 'M') {
        toggleMute(settingsPath(), std::cerr);
        return true;
    }
    return false;
}

}  // namespace

// Each feature's function takes the keys that are its own and ignores the rest.
void windowKeyDown(unsigned char key, int, int)
{
    if (fullScreenKey(key))   // before Enter plays again
        return;
    if (quitKey(key))         // Escape, at any time
        return;
    if (introKey() || playAgainKey(key))
        return;
    if (replayKey(key))       // P, 1, 2, 4, N during a replay
        return;
    if (pauseOrMuteKey(key))
        return;
    if (windowPutterKey(key, true))
        return;
    if (key == 'h' || key == 'H')
        toggleControlsCard();
}

void windowKeyUp(unsigned char key, int, int) { windowPutterKey(key, false); }

void windowSpecialKey(int key, int x, int y)
{
    if (key == keyF11)
        glutFullScreenToggle();
    else if (introKey())
        return;
    else if (key == keyF1)
        toggleControlsCard();
    else
        windowCameraKey(key, x, y);
}

void reportHeldKeysAsHeld()
{
    if (Display* const display = glXGetCurrentDisplay())
        XkbSetDetectableAutoRepeat(display, True, nullptr);
}

}  // namespace pelmora
