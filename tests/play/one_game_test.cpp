// A game is one value: a fresh one is one call, a copy is a snapshot, and two games played
// one after the other in one process end exactly as each does in a process of its own (the
// recorded end states of tests/e2e/data, which fresh processes made).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "course/course_layout.h"
#include "demo/demo_driver.h"
#include "platform/console.h"
#include "platform/sound.h"
#include "replay/input_log.h"
#include "replay/replay_driver.h"
#include "simulation/frame_driver.h"
#include "simulation/state_text.h"

namespace pelmora {
namespace {

const std::string dataDir = std::string(PELMORA_SOURCE_DIR) + "/tests/e2e/data/";

// The end-state program's digest of a game's state: FNV-1a, 64 bits, of its ending text.
std::string digest(const Game& game)
{
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : endingStateText(game)) {
        h ^= std::uint8_t(c);
        h *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

// The recorded digests, by game name.
std::map<std::string, std::string> recordedDigests()
{
    std::map<std::string, std::string> digests;
    std::ifstream in(dataDir + "end_states.txt");
    std::string name, how, value;
    while (in >> name >> how >> value)
        digests[name] = value;
    return digests;
}

std::vector<InputEvent> scriptedGame()
{
    std::ifstream in(dataDir + "scripted_game.log");
    const ParsedLog log = parseInputLog(in);
    EXPECT_EQ(log.error, "");
    return log.events;
}

class OneGame : public ::testing::Test {
protected:
    OneGame() : previousSound(installSoundPlayer([](const char*) {})) {}
    ~OneGame() override { installSoundPlayer(std::move(previousSound)); }

    const std::map<std::string, std::string> recorded = recordedDigests();
    const std::vector<InputEvent> events = scriptedGame();
    const SilencedConsole quiet;   // the replays' summary lines

private:
    std::function<void(const char*)> previousSound;
};

TEST_F(OneGame, GamesPlayedOneAfterAnotherEndAsInAFreshProcess)
{
    ASSERT_EQ(recorded.count("demo"), 1u);
    ASSERT_EQ(recorded.count("scripted_game.log"), 1u);
    Game game = freshGame();
    Demo demo;
    ASSERT_TRUE(runHeadlessDemo(game, demo));
    EXPECT_EQ(digest(game), recorded.at("demo")) << "the demo, first in the process";

    for (int round = 1; round <= 2; ++round) {
        game = freshGame();
        EXPECT_EQ(runHeadless(game, events), ReplayEnd::gameEnded);
        EXPECT_EQ(digest(game), recorded.at("scripted_game.log")) << "the scripted game, round " << round;
    }

    game = freshGame();
    Demo again;
    ASSERT_TRUE(runHeadlessDemo(game, again));
    EXPECT_EQ(digest(game), recorded.at("demo")) << "the demo, after three games";
}

TEST_F(OneGame, ASnapshotTakenMidStrokePlaysOnToTheSameEnd)
{
    Game game = freshGame();
    ReplayCursor replay(events);
    // On to the first step at which the ball rolls after its third stroke.
    while (!(game.strokeCount >= 3 && game.ball.moving && !game.ball.heldByWindmill)) {
        replay.deliverDue(game);
        stepGame(game);
        ASSERT_FALSE(game.ended());
    }
    const Game snapshot = game;
    const ReplayCursor snapshotReplay = replay;
    const auto playOn = [](Game& played, ReplayCursor& cursor) {
        for (std::uint64_t step = 0; !played.ended() && step < 10000000; ++step) {
            cursor.deliverDue(played);
            stepGame(played);
        }
    };
    playOn(game, replay);
    ASSERT_TRUE(game.ended());
    EXPECT_EQ(digest(game), recorded.at("scripted_game.log"));
    EXPECT_FALSE(sameState(game, snapshot)) << "the snapshot is a copy, not a view";

    Game restored = freshGame();
    restored = snapshot;
    ReplayCursor restoredReplay = snapshotReplay;
    playOn(restored, restoredReplay);
    EXPECT_EQ(firstDifference(restored, game), "");
    EXPECT_EQ(restored.ending, game.ending);
}

}  // namespace
}  // namespace pelmora
