#include "platform/sound.h"

namespace pelmora {

namespace {
std::function<void(const char*)> soundHook;   // a test's listener, or empty for the player
}

void playSoundAsync(const char* fileName)
{
    if (soundHook)
        soundHook(fileName);
}

void installSoundPlayer(std::function<void(const char*)> hook) { soundHook = std::move(hook); }

}  // namespace pelmora
