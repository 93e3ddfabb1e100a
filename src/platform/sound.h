// platform/sound.h — starting a sound cue by file name, without waiting for it.
#pragma once

#include <functional>

namespace pelmora {

// Starts playing the named WAV file and returns at once; a cue that cannot play stays silent.
void playSoundAsync(const char* fileName);

// Seam for tests: the hook receives every cue instead of the player. An empty function
// restores the real player. Returns the hook it replaces (empty for the real player).
std::function<void(const char*)> installSoundPlayer(std::function<void(const char*)> hook);

}  // namespace pelmora
