// The desktop's side of the browser tests: plays a recorded log, or the demo, headless as
// `pelmora --replay FILE --headless` and `pelmora --demo --headless` do, and at the game's
// ending writes what the page reports of it: the counters, the ball, and the whole game state.
// A recording that runs out with the ball at rest writes "rested" and the same.
#include <cstdio>
#include <cstring>
#include <iostream>

#include "platform/console.h"
#include "platform/process.h"
#include "platform/sound.h"
#include "demo/demo_driver.h"
#include "replay/input_log.h"
#include "replay/replay_driver.h"
#include "simulation/state_text.h"

using namespace pelmora;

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
    installProcessEnd([](int code) {
        std::printf("exit %d\n%s", code, endingStateText().c_str());
        std::fflush(stdout);
        std::_Exit(0);
    });
    const SilencedConsole quiet;   // the game's own texts are compared through the real binary
    setUpHeadlessGame();
    if (demo) {
        setUpDemo(SearchSize(), nullptr);
        return runHeadlessDemo();
    }
    const int code = runHeadless(events);
    if (code == 0)
        std::printf("rested\n%s", endingStateText().c_str());
    return code;
}
