// pelmora_fuzz — plays seeded games headless through the real input callbacks and checks
// that the ball stays finite and out of the ground, that a hole-out happens only in the cup,
// that every stroke ends, that the ball never crosses or lies in a wall, a block or the
// windmill's house, passes the pond's surface only with a splash, and that a camera key
// changes nothing but the camera; the ball is looked at after the objects' pass and again after
// the whole step, where a frame draws it. The players: a random one, one that plays as a person
// does (from the start, or from the hole's green where the demo's own play has thrown the ball),
// and one that plays with A, D and Space alone, onto the middle sliding block as often as not,
// whose every stroke must come.
// Any failure is written out as an input log that `pelmora --replay FILE --headless` plays
// back. With --parser it instead feeds damaged input logs to the log reader, and files that
// are no logs (a folder, devices, an endless pipe, a giant line) to the game's file reader.
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "course/course_layout.h"
#include "physics/ball_motion.h"
#include "physics/course_surface.h"
#include "platform/console.h"
#include "platform/sound.h"
#include "demo/demo_driver.h"
#include "demo/demo_planner.h"
#include "replay/input_log.h"
#include "replay/replay_driver.h"
#include "simulation/state_text.h"
#include "simulation/frame_driver.h"
#include "ball_checks.h"
#include "human_player.h"
#include "key_player.h"

namespace pelmora {
namespace {

struct Settings {
    int games = 300;
    std::uint64_t seed = 1;
    std::uint64_t maxSteps = 200000;      // per game
    std::uint64_t strokeBound = 100000;   // steps a stroke may take before it counts as endless
    int parserRounds = 0;                 // > 0: fuzz the log reader instead
    std::string player = "random";        // random, human (from the start), green (from the green) or keys (A, D and Space alone)
    std::string outDir = ".";
    std::string endingsPath;              // when set, each game's ending is written there
    std::string logsDir;                  // when set, every game's own input is written there (the green's start: green-start.log)
};

struct Tally {
    std::uint64_t games = 0;
    std::uint64_t steps = 0;
    std::uint64_t strokes = 0;
    std::uint64_t longestStroke = 0;
    std::uint64_t wins = 0;
    std::uint64_t losses = 0;
    std::uint64_t strokeLimits = 0;
    std::uint64_t unfinished = 0;   // still playing at the step bound, endless or broken
    std::vector<std::string> findings;
    std::map<std::string, std::uint64_t> gamesWith;   // games in which each kind of problem was seen
};

constexpr int pointerReach = 100000;   // the random pointer stays within this many pixels

class RandomPlayer {
public:
    RandomPlayer(const GameState& game, std::uint64_t seed) : game(game), rng(seed) {}

    // Some events at this step, or none.
    std::vector<InputEvent> eventsNow()
    {
        std::vector<InputEvent> events;
        if (chance(0.9))
            return events;
        const int burst = 1 + int(below(6));
        for (int i = 0; i < burst; ++i)
            events.push_back(nextEvent());
        return events;
    }

private:
    InputEvent nextEvent()
    {
        InputEvent event;
        event.step = game.steps;
        clockMs += clockJump();
        event.clockReads.push_back(clockMs);
        const double roll = uniform();
        if (roll < 0.15) {
            event.kind = InputEvent::Kind::button;
            event.args[0] = int(below(3));          // left, middle, right
            event.args[1] = int(below(2));          // pressed, released
            event.args[2] = x;
            event.args[3] = y;
        } else if (roll < 0.93) {
            event.kind = InputEvent::Kind::motion;
            x = std::clamp(x + moveSize(), -pointerReach, pointerReach);
            y = std::clamp(y + moveSize(), -pointerReach, pointerReach);
            event.args[0] = x;
            event.args[1] = y;
        } else {
            static constexpr int keys[] = {100, 101, 102, 103, 10, 1, 65};
            event.kind = InputEvent::Kind::key;
            event.args[0] = keys[below(sizeof keys / sizeof keys[0])];
            event.args[1] = x;
            event.args[2] = y;
        }
        return event;
    }

    // Zero moves, small ones, and now and then a huge jump; pointers stay within ±100000.
    int moveSize()
    {
        const double roll = uniform();
        int move = 0;
        if (roll < 0.2)
            move = 0;
        else if (roll < 0.8)
            move = int(below(21)) - 10;
        else if (roll < 0.97)
            move = int(below(201)) - 100;
        else
            move = int(below(100001)) - 50000;
        return move;
    }

    // The clock between events: often unchanged, mostly a few ms, sometimes far on (even past a wrap).
    std::uint32_t clockJump()
    {
        const double roll = uniform();
        if (roll < 0.3)
            return 0;
        if (roll < 0.9)
            return std::uint32_t(below(40));
        if (roll < 0.99)
            return std::uint32_t(below(2000));
        return std::uint32_t(rng());
    }

    bool chance(double p) { return uniform() < p; }
    double uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng); }
    std::uint64_t below(std::uint64_t n) { return rng() % n; }

    const GameState& game;   // only for its step count: the random player looks at nothing else
    std::mt19937_64 rng;
    std::uint32_t clockMs = 1000000;
    int x = 400;
    int y = 300;
};

bool ballIsFinite(const Ball& ball)
{
    const double values[] = {ball.x, ball.y, ball.z, ball.velX, ball.velY, ball.velZ, ball.speed, ball.rollStep};
    for (const double v : values)
        if (!std::isfinite(v))
            return false;
    for (const float v : ball.orientation)
        if (!std::isfinite(v))
            return false;
    return true;
}

// Where a game starts from: a state, the input that led there, and the clock then.
struct Start {
    Game state;
    std::vector<InputEvent> input;
    std::uint32_t clockMs = 1000000;
};

std::string writeGameLog(const std::string& dir, std::uint64_t gameSeed, const Start& start,
                         const std::vector<InputEvent>& events, bool withStart)
{
    const std::string path = dir + "/fuzz-" + std::to_string(gameSeed) + ".log";
    InputRecorder recorder;
    if (!recorder.open(path))
        return "(could not write " + path + ")";
    for (const InputEvent& event : withStart ? start.input : std::vector<InputEvent>())
        recorder.write(event);
    for (const InputEvent& event : events)
        recorder.write(event);
    return path;
}

// How one game ended: "won", "lost", "limit" (twenty strokes), "endless" (a stroke past the
// bound), "broken" (a value not finite) or "unfinished" (still playing at the step bound).
struct GameResult {
    std::string ending;
    std::string problem;              // the first thing that went wrong, or empty
    std::set<std::string> kinds;      // every kind of thing that went wrong
    std::vector<InputEvent> played;   // the input the player gave
};

// What kind of problem a description names: what it says before the place.
std::string problemKind(const std::string& problem)
{
    const std::size_t at = problem.find(" at ");
    const std::string head = problem.substr(0, at);
    return head.rfind("the camera key ", 0) == 0 ? "a camera key changed more than the camera" : head;
}

// One game from the start state; the checks that cannot stop it are noted and it plays on.
template <typename Player>
GameResult playGame(const Settings& settings, Game& game, Player* player, Tally* tally)
{
    GameResult result;
    const Ball& ball = game.ball;
    std::uint64_t strokeStart = game.steps;
    bool wasMoving = ball.moving;
    const auto note = [&result](const std::string& problem) {
        if (result.problem.empty())
            result.problem = problem;
        result.kinds.insert(problemKind(problem));
    };
    BallWatch watch;
    watch.start(game);

    for (std::uint64_t step = 0; step < settings.maxSteps; ++step) {
        for (const InputEvent& event : player->eventsNow()) {
            if constexpr (std::is_same_v<Player, KeyPlayer>) {
                // the key putter has delivered its events itself, as the window does
            } else if (event.kind == InputEvent::Kind::key) {
                const std::string changed = deliverCameraKey(game, event);
                if (!changed.empty())
                    note(changed);
            } else {
                deliverEvent(game, event);
            }
            result.played.push_back(event);
        }
        stepCourseObjects(game);
        if (!game.ended()) {   // the watch looks at the step's objects only when they all had their say
            const std::string problem = watch.afterObjects(game);
            if (!problem.empty())
                note(problem);
            stepBall(game);
            const std::string drawn = game.ended() ? "" : watch.afterStep(game);
            if (!drawn.empty())
                note(drawn + " after the whole step");
        }
        if constexpr (std::is_same_v<Player, KeyPlayer>) {
            if (player->strokeNeverCame()) {
                tally->steps += step + 1;
                note("Space was let go and no stroke came, the ball resting at " + std::to_string(ball.x) + " " +
                     std::to_string(ball.y) + " " + std::to_string(ball.z));
                result.ending = "endless";
                return result;
            }
        }
        if (game.ended()) {
            tally->steps += step + 1;
            if (*game.ending == Ending::strokeLimit) {
                result.ending = "limit";
            } else {
                result.ending = *game.ending == Ending::won ? "won" : "lost";
                if (!insideCupDisc(ball.x, ball.z))
                    note("the ball holed out outside the cup");
            }
            return result;
        }
        if (!ballIsFinite(ball)) {
            tally->steps += step + 1;
            note("a ball value is not finite");
            result.ending = "broken";
            return result;
        }
        // judged from where the step moved the ball from, as the physics judges it: a bounce may
        // have set the ball back since the step before
        if (ballUnderTheGround(ball, ball.stepStartX, ball.stepStartZ))
            note("the ball went under the surface");
        if (ball.moving && !wasMoving)
            strokeStart = game.steps;
        if (!ball.moving && wasMoving) {
            const std::uint64_t length = game.steps - strokeStart;
            tally->strokes += 1;
            tally->longestStroke = std::max(tally->longestStroke, length);
            if (insideCupDisc(ball.x, ball.z) && ball.y < courseHeight(holeX, holeZ) - groundBand)
                note("the ball came to rest in the cup without holing out");
        }
        wasMoving = ball.moving;
        if (ball.moving && game.steps - strokeStart > settings.strokeBound) {
            tally->steps += step + 1;
            note("a stroke did not end within " + std::to_string(settings.strokeBound) + " steps");
            result.ending = "endless";
            return result;
        }
    }
    tally->steps += settings.maxSteps;
    result.ending = "unfinished";
    return result;
}

// The demo plays from the fresh course until its ball first rests on the hole's green; its
// input, recorded on the way, begins every failure log of a game played from there.
bool greenStart(const Settings& settings, Start* start)
{
    const std::string path = settings.outDir + "/fuzz-green-start.log";
    Game& game = start->state;
    {
        InputRecorder recorder;
        if (!recorder.open(path)) {
            std::fprintf(stderr, "pelmora_fuzz: cannot write %s\n", path.c_str());
            return false;
        }
        Demo demo(SearchSize(), &recorder);
        while (game.ball.moving || !onTheGreen(game)) {
            demo.deliverInput(game);
            stepGame(game);
            if (game.ended()) {
                std::fprintf(stderr, "pelmora_fuzz: the demo's game ended before its ball rested on the green\n");
                return false;
            }
        }
    }
    start->clockMs = demoClockMs(game.steps);
    std::ifstream in(path);
    start->input = parseInputLog(in).events;
    if (settings.logsDir.empty())
        std::remove(path.c_str());
    else
        std::rename(path.c_str(), (settings.logsDir + "/green-start.log").c_str());
    return true;
}

// What every answer of the log reader must be: a refusal with no events and a message that
// holds nothing a terminal would act on, or events in order from a log with no line too long.
std::string badAnswer(const std::string& text, const ParsedLog& log)
{
    for (const char c : log.error)
        if (c < ' ' || c > '~')
            return "the reader's message holds a control character or a raw byte: " + log.error;
    if (!log.error.empty())
        return log.events.empty() ? "" : "the reader returned events with an error";
    for (std::size_t i = 1; i < log.events.size(); ++i)
        if (log.events[i].step < log.events[i - 1].step)
            return "the reader accepted steps out of order";
    std::size_t line = 0;
    for (const char c : text) {
        line = c == '\n' ? 0 : line + 1;
        if (line > 1025)   // 1024 and a CR before the line end
            return "the reader accepted a line longer than 1024 characters";
    }
    return "";
}

// Files that are no logs, read as the game reads a --replay file: a folder, devices, a pipe
// that never ends, a giant line. Each must be refused with its reason, at once.
int fuzzSpecialFiles(std::mt19937_64* rng, const std::string& folder)
{
    struct Case { std::string path, error; };
    std::vector<Case> cases = {
        {folder, "is a folder, not a log"},
        {"/dev/zero", "is a device or another special file, not a log"},
        {"/dev/urandom", "is a device or another special file, not a log"},
        {"/dev/null", "is a device or another special file, not a log"},
        {folder + "/pelmora_fuzz_no_such.log", "cannot open the file: No such file or directory"},
    };
    const std::string giant = folder + "/pelmora_fuzz_giant.log";
    std::ofstream(giant) << inputLogHeader << "\n0 motion 1 2 |" << std::string(1u << 24, ' ') << "\n";
    cases.push_back({giant, "line 2: longer than 1024 characters, more than any line the game writes"});
    for (const Case& c : cases) {
        const ParsedLog log = readInputLogFile(c.path);
        if (log.error != c.error || !log.events.empty()) {
            std::printf("%s: the reader said '%s', not '%s'\n", c.path.c_str(), log.error.c_str(), c.error.c_str());
            return 1;
        }
    }
    std::remove(giant.c_str());

    // A pipe whose writer sends random bytes without end, as `--replay <(cat /dev/urandom)` does.
    const std::string pipe = folder + "/pelmora_fuzz.fifo";
    std::remove(pipe.c_str());
    if (mkfifo(pipe.c_str(), 0600) != 0) {
        std::printf("cannot make the pipe %s\n", pipe.c_str());
        return 1;
    }
    std::string bytes(1u << 16, '\0');
    for (char& c : bytes)
        c = char((*rng)() % 256);
    std::thread writer([&pipe, &bytes] {
        std::signal(SIGPIPE, SIG_IGN);
        std::ofstream out(pipe, std::ios::binary);
        while (out.write(bytes.data(), std::streamsize(bytes.size())))
            ;
    });
    const ParsedLog log = readInputLogFile(pipe);
    std::remove(pipe.c_str());
    writer.join();   // its next write fails once the reader has closed the pipe
    const std::string problem = badAnswer("", log);
    if (log.error.empty() || !problem.empty()) {
        std::printf("an endless pipe of random bytes: %s\n", log.error.empty() ? "accepted" : problem.c_str());
        return 1;
    }
    return 0;
}

// Damaged logs: cut, flipped, spliced, with absurd numbers, control characters and giant
// lines; none may crash the reader, and every answer must be sound (badAnswer).
int fuzzParser(const Settings& settings)
{
    std::mt19937_64 rng(settings.seed);
    if (fuzzSpecialFiles(&rng, settings.outDir) != 0)
        return 1;
    const std::string good = std::string(inputLogHeader) +
                             "\n0 button 2 0 400 300 | 1000\n5 motion 400 330 | 1010\n"
                             "9 motion 400 250 | 1100\n12 key 100 0 0 |\n";
    static const char* const pieces[] = {
        " ", "\n", "|", "-", "99999999999999999999999", "-2147483649", "4294967296", "motion",
        "button", "key", "pelmora-input 1", "pelmora-input 3", "\r", "\t", "0", "1e5", "0x10", "nan", "#",
        "\r\n", "\x1b[2J", "\x1b]0;title\x07", "\x9b" "31m", "\xc2\x9b", "\xef\xbb\xbf", "\x7f", "\b"};
    std::uint64_t accepted = 0;
    for (int round = 0; round < settings.parserRounds; ++round) {
        std::string text = good;
        const int edits = 1 + int(rng() % 6);
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const std::size_t at = rng() % (text.size() + 1);
            switch (rng() % 6) {
            case 0: text.resize(at); break;
            case 1: if (at < text.size()) text[at] = char(rng() % 256); break;
            case 2: text.insert(at, pieces[rng() % (sizeof pieces / sizeof pieces[0])]); break;
            case 3: text.insert(at, std::string(1000 + rng() % 60, rng() % 2 ? ' ' : '7')); break;   // about the limit
            case 4: if (rng() % 64 == 0) text.insert(at, std::string(1 + rng() % 4000000, char(rng() % 256))); break;
            default: if (at < text.size()) text.erase(at, 1 + rng() % 8); break;
            }
        }
        std::istringstream in(text);
        const ParsedLog log = parseInputLog(in);
        const std::string problem = badAnswer(text, log);
        if (!problem.empty()) {
            std::printf("%s, for this log:\n%s\n", problem.c_str(), text.substr(0, 4000).c_str());
            return 1;
        }
        accepted += log.error.empty() ? 1 : 0;
    }
    std::printf("parser rounds %d, accepted %llu, rejected %llu; special files refused\n", settings.parserRounds,
                static_cast<unsigned long long>(accepted),
                static_cast<unsigned long long>(settings.parserRounds - accepted));
    return 0;
}

bool parseArguments(int argc, char** argv, Settings* settings)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
            return false;
        const char* value = argv[++i];
        if (arg == "--games")
            settings->games = std::atoi(value);
        else if (arg == "--seed")
            settings->seed = std::strtoull(value, nullptr, 10);
        else if (arg == "--max-steps")
            settings->maxSteps = std::strtoull(value, nullptr, 10);
        else if (arg == "--stroke-bound")
            settings->strokeBound = std::strtoull(value, nullptr, 10);
        else if (arg == "--parser")
            settings->parserRounds = std::atoi(value);
        else if (arg == "--player")
            settings->player = value;
        else if (arg == "--out")
            settings->outDir = value;
        else if (arg == "--endings")
            settings->endingsPath = value;
        else if (arg == "--logs")
            settings->logsDir = value;
        else
            return false;
    }
    const std::string& player = settings->player;
    return settings->games >= 0 && settings->parserRounds >= 0 &&
           (player == "random" || player == "human" || player == "green" || player == "keys");
}

}  // namespace
}  // namespace pelmora

int main(int argc, char** argv)
{
    using namespace pelmora;
    Settings settings;
    if (!parseArguments(argc, argv, &settings)) {
        std::fprintf(stderr,
                     "usage: pelmora_fuzz [--games N] [--seed S] [--max-steps M] "
                     "[--stroke-bound B] [--player random|human|green|keys] [--out DIR] [--endings FILE] [--logs DIR]\n"
                     "       pelmora_fuzz --parser ROUNDS [--seed S] [--out DIR]\n");
        return 2;
    }
    if (settings.parserRounds > 0)
        return fuzzParser(settings);

    installSoundPlayer([](const char*) {});

    Start start;
    start.state = freshGame();
    if (settings.player == "green" && !greenStart(settings, &start))
        return 2;
    std::FILE* endings = settings.endingsPath.empty() ? nullptr : std::fopen(settings.endingsPath.c_str(), "w");
    if (!settings.endingsPath.empty() && !endings) {
        std::fprintf(stderr, "pelmora_fuzz: cannot write %s\n", settings.endingsPath.c_str());
        return 2;
    }
    Tally tally;
    {
        const SilencedConsole silence;
        for (int played = 0; played < settings.games; ++played) {
            const std::uint64_t gameSeed = settings.seed + std::uint64_t(played);
            Game game = start.state;
            GameResult result;
            if (settings.player == "random") {
                RandomPlayer player(game, gameSeed);
                result = playGame(settings, game, &player, &tally);
            } else if (settings.player == "keys") {
                KeyPlayer player(game, gameSeed, start.clockMs);
                result = playGame(settings, game, &player, &tally);
            } else {
                HumanPlayer player(game, gameSeed, start.clockMs);
                result = playGame(settings, game, &player, &tally);
            }
            tally.games += 1;
            (result.ending == "won" ? tally.wins : result.ending == "lost" ? tally.losses
             : result.ending == "limit" ? tally.strokeLimits : tally.unfinished) += 1;
            if (endings)
                std::fprintf(endings, "%llu %s strokes %d coins %d ball %.17g %.17g %.17g\n",
                             static_cast<unsigned long long>(gameSeed), result.ending.c_str(),
                             game.strokeCount, game.coinsCollected, game.ball.x, game.ball.y, game.ball.z);
            for (const std::string& kind : result.kinds)
                tally.gamesWith[kind] += 1;
            if (!result.problem.empty())
                tally.findings.push_back("game seed " + std::to_string(gameSeed) + ": " + result.problem +
                                         ": " + writeGameLog(settings.outDir, gameSeed, start, result.played, true));
            if (!settings.logsDir.empty() && writeGameLog(settings.logsDir, gameSeed, start, result.played, false)[0] == '(') {
                std::fprintf(stderr, "pelmora_fuzz: cannot write the game logs in %s\n", settings.logsDir.c_str());
                if (endings)
                    std::fclose(endings);
                return 2;
            }
        }
    }
    if (endings)
        std::fclose(endings);
    std::printf("games %llu, steps %llu, strokes %llu, longest stroke %llu steps\n",
                static_cast<unsigned long long>(tally.games), static_cast<unsigned long long>(tally.steps),
                static_cast<unsigned long long>(tally.strokes),
                static_cast<unsigned long long>(tally.longestStroke));
    std::printf("endings: won %llu, lost %llu, stroke limit %llu, other %llu\n",
                static_cast<unsigned long long>(tally.wins), static_cast<unsigned long long>(tally.losses),
                static_cast<unsigned long long>(tally.strokeLimits),
                static_cast<unsigned long long>(tally.unfinished));
    for (const std::string& finding : tally.findings)
        std::printf("finding: %s\n", finding.c_str());
    for (const auto& [kind, games] : tally.gamesWith)
        std::printf("games with %s: %llu\n", kind.c_str(), static_cast<unsigned long long>(games));
    std::printf("%zu findings\n", tally.findings.size());
    return tally.findings.empty() ? 0 : 1;
}
