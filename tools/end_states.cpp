// pelmora_end_states — plays recorded games headless, as `pelmora --replay FILE --headless`
// does, and prints one line for each: its name, how it ended, and a digest of the whole game
// state at the end (every value of the snapshot, bit for bit). With --demo it plays the demo
// instead; with --start START each log plays after START's events (the fuzzer's games from the
// green, kept without the demo's way there); with --full it prints the whole state as text too.
// Two builds that print the same lines played the same games to the last bit (the replays'
// own "replay ended" lines come between them).
//
//   pelmora_end_states [--full] --demo | [--start START] LOG...
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "course/course_layout.h"
#include "demo/demo_driver.h"
#include "platform/console.h"
#include "platform/sound.h"
#include "replay/input_log.h"
#include "replay/replay_driver.h"
#include "simulation/state_text.h"

using namespace pelmora;

namespace {

// FNV-1a, 64 bits.
std::uint64_t digest(const std::string& text)
{
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : text) {
        h ^= std::uint8_t(c);
        h *= 1099511628211ull;
    }
    return h;
}

void printEnd(const Game& game, const std::string& name, const std::string& how, bool full)
{
    const std::string state = endingStateText(game);
    std::printf("%s %s %016llx\n", name.c_str(), how.c_str(), static_cast<unsigned long long>(digest(state)));
    if (full)
        std::printf("%s", state.c_str());
}

std::string baseName(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Appends the log's events; complains when it cannot be read or is of another version.
bool readLog(const std::string& path, std::vector<InputEvent>* events)
{
    std::ifstream in(path, std::ios::binary);
    const ParsedLog log = parseInputLog(in);
    if (!in.is_open() || !log.error.empty() || !log.warning.empty()) {
        std::fprintf(stderr, "pelmora_end_states: %s: cannot be read %s%s\n", path.c_str(), log.error.c_str(),
                     log.warning.c_str());
        return false;
    }
    events->insert(events->end(), log.events.begin(), log.events.end());
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    bool full = false;
    bool demo = false;
    std::vector<std::string> logs;
    std::string startPath;
    bool unknown = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--full") == 0)
            full = true;
        else if (std::strcmp(argv[i], "--start") == 0 && i + 1 < argc)
            startPath = argv[++i];
        else if (std::strcmp(argv[i], "--demo") == 0)
            demo = true;
        else if (std::strncmp(argv[i], "--", 2) == 0)
            unknown = true;   // an option it does not know, or --help: the usage
        else
            logs.push_back(argv[i]);
    }
    if (unknown || demo == !logs.empty()) {
        std::fprintf(stderr, "Usage: pelmora_end_states [--full] --demo | [--start START] LOG...\n");
        return 2;
    }
    installSoundPlayer([](const char*) {});
    const SilencedConsole quiet;
    // Every ending ends the game's process with 1: "exit-1", as the recorded lines say it.
    const auto how = [](const Game& game, const std::string& otherwise) {
        return game.ended() ? std::string("exit-1") : otherwise;
    };
    if (demo) {
        Game game = freshGame();
        Demo player;
        runHeadlessDemo(game, player);
        printEnd(game, "demo", how(game, "ran-out"), full);
        return 0;
    }
    std::vector<InputEvent> before;
    if (!startPath.empty() && !readLog(startPath, &before))
        return 2;
    for (const std::string& path : logs) {
        std::vector<InputEvent> events = before;
        if (!readLog(path, &events))
            return 2;
        Game game = freshGame();
        const ReplayEnd end = runHeadless(game, events);
        printEnd(game, baseName(path), how(game, end == ReplayEnd::rested ? "rest-0" : "rest-3"), full);
    }
    return 0;
}
