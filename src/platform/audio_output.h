// platform/audio_output.h — the sound device and the cues loaded into it.
#pragma once

#include <map>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace pelmora {

// Opens the default audio device through the mixer for its lifetime, with the audio
// libraries' own console messages silenced. Without a device it stays silent. Made, used
// and destroyed on one thread.
class AudioOutput {
public:
    AudioOutput();
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Starts the named cue on a free channel, beside whatever is playing; a cue that is
    // missing or cannot be read is skipped. Each file is read once.
    void play(const char* name);

private:
    struct FreeChunk {
        void operator()(Mix_Chunk* chunk) const;
    };
    using Chunk = std::unique_ptr<Mix_Chunk, FreeChunk>;

    Mix_Chunk* chunkFor(const char* name);

    bool mixerOpen = false;              // the device is open and mixing
    std::map<std::string, Chunk> cues;   // every cue asked for, null where it could not load
};

}  // namespace pelmora
