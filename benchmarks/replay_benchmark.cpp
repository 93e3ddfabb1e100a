// Headless replay of the scripted game kept for the end-to-end tests: the input delivered at
// its steps, every step run with no window and no pacing, through to the game's ending.
#include <fstream>
#include <sstream>

#include <benchmark/benchmark.h>

#include "fresh_game.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/process.h"
#include "platform/sound.h"
#include "replay/input_log.h"
#include "replay/replay_driver.h"
#include "simulation/state_text.h"
#include "simulation/frame_driver.h"

namespace pelmora {
namespace {

struct ReplayEnded {};

void BM_HeadlessReplay(benchmark::State& state)
{
    std::ifstream in(std::string(PELMORA_SOURCE_DIR) + "/tests/e2e/data/scripted_game.log");
    const ParsedLog log = parseInputLog(in);
    if (!log.error.empty()) {
        state.SkipWithError(log.error.c_str());
        return;
    }
    installSoundPlayer([](const char*) {});
    installProcessEnd([](int) { throw ReplayEnded{}; });
    const SilencedConsole silence;
    startFreshGame();
    const GameSnapshot start = GameSnapshot::capture();

    std::uint64_t steps = 0;
    for (auto _ : state) {
        start.restore();
        try {
            runHeadless(log.events);
        } catch (const ReplayEnded&) {
        }
        steps += gameSteps;
    }
    installSoundPlayer({});
    installProcessEnd({});
    installSleep({});
    state.counters["steps/s"] = benchmark::Counter(double(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessReplay)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelmora
