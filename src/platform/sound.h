// platform/sound.h — starting a sound cue by file name, without waiting for it.
#pragma once

#include <functional>

namespace pelmora {

// Starts playing the named WAV file and returns at once; cues that overlap are mixed.
// The file is read from the working directory, or else from the game's data folder.
// A cue that cannot play (no such file, an unreadable one, no audio device) stays silent.
void playSoundAsync(const char* fileName);

// Muted, every cue asked for is dropped before it reaches the player or a test's hook.
void muteCues(bool muted);
bool cuesMuted();

// Stops every cue and closes the audio device; the next cue opens it again. Runs by
// itself when the process ends.
void closeSound();

// Seam for tests: the hook receives every cue instead of the player. An empty function
// restores the real player. Returns the hook it replaces (empty for the real player).
std::function<void(const char*)> installSoundPlayer(std::function<void(const char*)> hook);

}  // namespace pelmora
