// What a cue costs the game's thread: handing the name to the player, which opens the
// device and reads the file on its own thread. SDL's dummy driver stands in for a sound card.
#include <benchmark/benchmark.h>
#include <cstdlib>

#include "platform/sound.h"

namespace {

void CueRequest(benchmark::State& state)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (auto _ : state)
        pelmora::playSoundAsync("putthit.wav");
    pelmora::closeSound();
}
BENCHMARK(CueRequest);

}  // namespace
