// Headless replay of the scripted game kept for the end-to-end tests, or of the recording the
// environment variable PELMORA_REPLAY_LOG names (the demo's, say): the input delivered at its
// steps, every step run with no window and no pacing, through to the game's ending.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <benchmark/benchmark.h>

#include "course/course_layout.h"
#include "platform/console.h"
#include "platform/sound.h"
#include "replay/input_log.h"
#include "replay/replay_driver.h"

namespace pelmora {
namespace {

void BM_HeadlessReplay(benchmark::State& state)
{
    const char* chosen = std::getenv("PELMORA_REPLAY_LOG");
    const std::string path = chosen ? chosen : std::string(PELMORA_SOURCE_DIR) + "/tests/e2e/data/scripted_game.log";
    std::ifstream in(path);
    const ParsedLog log = parseInputLog(in);
    if (!log.error.empty()) {
        state.SkipWithError(log.error.c_str());
        return;
    }
    installSoundPlayer([](const char*) {});
    const SilencedConsole silence;
    const Game start = freshGame();

    std::uint64_t steps = 0;
    for (auto _ : state) {
        Game game = start;
        runHeadless(game, log.events);
        steps += game.steps;
    }
    installSoundPlayer({});
    state.counters["steps/s"] = benchmark::Counter(double(steps), benchmark::Counter::kIsRate);
    if (chosen)
        state.SetLabel(chosen);
}
BENCHMARK(BM_HeadlessReplay)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelmora
