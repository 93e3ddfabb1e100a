#include "platform/sound.h"

#include <utility>

namespace pelmora {

namespace {
std::function<void(const char*)> soundHook;   // a test's listener, or empty for the player
}

void playSoundAsync(const char* fileName)
{
    if (soundHook)
        soundHook(fileName);
}

std::function<void(const char*)> installSoundPlayer(std::function<void(const char*)> hook)
{
    std::swap(soundHook, hook);
    return hook;
}

}  // namespace pelmora
