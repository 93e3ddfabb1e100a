// The sound seam in the browser: each cue is handed to the page, which plays the build's WAV
// file of that name through Web Audio once the player's first key or click has allowed sound.
#include "platform/sound.h"

#include <emscripten.h>

#include <utility>

namespace {

std::function<void(const char*)> soundHook;   // a listener installed in place of the page
bool muted = false;                           // M: no cue plays

EM_JS(void, playCueOnPage, (const char* name), { Module.playCue(UTF8ToString(name)); });

}  // namespace

namespace pelmora {

void playSoundAsync(const char* fileName)
{
    if (muted)
        return;
    if (soundHook)
        soundHook(fileName);
    else
        playCueOnPage(fileName);
}

void muteCues(bool mute) { muted = mute; }

bool cuesMuted() { return muted; }

void closeSound() {}   // the page's audio lives as long as the page

std::function<void(const char*)> installSoundPlayer(std::function<void(const char*)> hook)
{
    std::swap(soundHook, hook);
    return hook;
}

}  // namespace pelmora
