#include "platform/audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include "platform/cue_files.h"

namespace pelmora {

namespace {

constexpr int sampleRate = 44100;
constexpr int samplesPerBuffer = 1024;   // about 23 ms of latency
constexpr int channelCount = 16;         // cues that can sound at once

void quietAlsa(const char*, int, const char*, int, const char*, ...) {}
void quietSdl(void*, int, SDL_LogPriority, const char*) {}

// The game's console is for its own texts: the audio libraries report nothing there.
void silenceAudioLibraries()
{
    snd_lib_error_set_handler(quietAlsa);
    SDL_LogSetOutputFunction(quietSdl, nullptr);
}

}  // namespace

void AudioOutput::FreeChunk::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

AudioOutput::AudioOutput()
{
    silenceAudioLibraries();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");   // Ctrl-C and SIGTERM still end the game
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Pelmora Golf");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return;
    mixerOpen = Mix_OpenAudio(sampleRate, AUDIO_S16SYS, 2, samplesPerBuffer) == 0;
    if (mixerOpen)
        Mix_AllocateChannels(channelCount);
}

AudioOutput::~AudioOutput()
{
    if (mixerOpen) {
        Mix_HaltChannel(-1);
        cues.clear();
        Mix_CloseAudio();
    }
    SDL_Quit();          // also what a failed start left behind
    SDL_TLSCleanup();   // SDL's per-thread error text: the player's thread is not one of SDL's
}

void AudioOutput::play(const char* name)
{
    if (!mixerOpen)
        return;
    if (Mix_Chunk* chunk = chunkFor(name))
        Mix_PlayChannel(-1, chunk, 0);   // with every channel busy the cue is dropped
}

Mix_Chunk* AudioOutput::chunkFor(const char* name)
{
    const auto known = cues.find(name);
    if (known != cues.end())
        return known->second.get();
    const std::string path = findCueFile(name);
    Chunk chunk(path.empty() ? nullptr : Mix_LoadWAV(path.c_str()));
    return cues.emplace(name, std::move(chunk)).first->second.get();
}

}  // namespace pelmora
