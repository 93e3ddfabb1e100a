// The desktop's side of the browser tests: plays a recorded log, or the demo, headless as
// `pelmora --replay FILE --headless` and `pelmora --demo --headless` do, and at the game's
// ending writes what the page reports of it: the counters, the ball, and the whole game state.
// A recording that runs out with the ball at rest writes "rested" and the same.
#include <cstdio>
#include <cstring>
#include <iostream>

#include "course/course_layout.h"
#include "demo/demo_driver.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/sound.h"
#include "play/game_ending.h"
#include "replay/input_log.h"
#include "replay/replay_driver.h"
#include "simulation/state_text.h"

using namespace pelmora;

namespace {

// The ending told as the headless game tells it (its words unseen, no pause), then the code it
// ends the process with and the state.
int reportEnding(const Game& game)
{
    const int code = tellEnding(*game.ending, {});
    std::printf("exit %d\n%s", code, endingStateText(game).c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool demo = argc == 2 && std::strcmp(argv[1], "--demo") == 0;
    if (!demo && !(argc == 3 && std::strcmp(argv[1], "--replay") == 0)) {
        std::cerr << "Usage: pelmora_ending_state --replay FILE | --demo\n";
        return 2;
    }
    std::vector<InputEvent> events;
    if (!demo) {
        ParsedLog log = readInputLogFile(argv[2]);
        if (!log.error.empty()) {
            std::cerr << argv[2] << ": cannot be read " << log.error << "\n";
            return 2;
        }
        events = std::move(log.events);
    }
    installSoundPlayer([](const char*) {});
    installSleep([](std::uint32_t) {});
    const SilencedConsole quiet;   // the game's own texts are compared through the real binary
    Game game = freshGame();
    if (demo) {
        Demo player;
        return runHeadlessDemo(game, player) ? reportEnding(game) : 3;
    }
    switch (runHeadless(game, events)) {
    case ReplayEnd::gameEnded:
        return reportEnding(game);
    case ReplayEnd::rested:
        std::printf("rested\n%s", endingStateText(game).c_str());
        return 0;
    case ReplayEnd::neverRested:
        break;
    }
    return 3;
}
