// A game played through the real callbacks and recorded, then replayed without a window:
// the replay ends the same way, in the same state, bit for bit.
#include "replay/replay_driver.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "controls/camera.h"
#include "controls/putter.h"
#include "game/game_state.h"
#include "play/game_ending.h"
#include "replay/input_log.h"
#include "simulation/state_text.h"
#include "simulation/frame_driver.h"
#include "support/game_fixture.h"

namespace pelmora {
namespace {

using testing::FakePlatform;
using testing::printedBy;

// The recording of the scripted game, kept beside the end-to-end tests that replay it.
const std::string committedLog = std::string(PELMORA_SOURCE_DIR) + "/tests/e2e/data/scripted_game.log";

// A player who, at every rest, turns the view a little and swings hard.
class ScriptedPlayer {
public:
    ScriptedPlayer(GameState& game, InputRecorder* recorder, FakePlatform* platform)
        : game(game), recorder(recorder), platform(platform)
    {
    }

    void act()
    {
        if (game.ball.moving) {
            restingSteps = 0;
            return;
        }
        if (++restingSteps < 30)
            return;
        for (int i = 0; i < strokes % 3; ++i)
            live(InputEvent::Kind::key, keyLeft, 0, 0);
        platform->nowMs = clockMs;
        live(InputEvent::Kind::button, rightButton, 0, 400, 300);
        platform->nowMs = clockMs + 50;
        live(InputEvent::Kind::motion, 400, 320);   // draw back
        platform->nowMs = clockMs + 150;
        live(InputEvent::Kind::motion, 400, 250);   // and strike
        clockMs += 10000;
        ++strokes;
    }

private:
    void live(InputEvent::Kind kind, int a, int b, int c = 0, int d = 0)
    {
        recorder->write(handleLiveEvent(game, kind, a, b, c, d));
    }

    GameState& game;
    InputRecorder* recorder;
    FakePlatform* platform;
    int restingSteps = 0;
    int strokes = 0;
    std::uint32_t clockMs = 2000000;
};

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class Replay : public testing::GameTest {
protected:
    const Game start = game;
};

TEST_F(Replay, ARecordedGameReplaysToTheSameEndBitForBit)
{
    const std::string path = ::testing::TempDir() + "pelmora_scripted_game_" + std::to_string(getpid()) + ".log";
    Game original = start;
    const std::string originalPrinted = printedBy(original, [&] {
        InputRecorder recorder;
        ASSERT_TRUE(recorder.open(path));
        ScriptedPlayer player(original, &recorder, &platform);
        for (int step = 0; step < 400000 && !original.ended(); ++step) {
            player.act();
            stepGame(original);
        }
    });
    ASSERT_EQ(original.ending, Ending::strokeLimit) << "the scripted game did not end at the stroke limit";
    EXPECT_NE(originalPrinted.find("GAME OVER"), std::string::npos) << originalPrinted;

    const Game replayed = testing::expectReplaysAlike(path, start, original, originalPrinted);
    EXPECT_TRUE(sameState(replayed, original));

    // The end-to-end tests replay the same game from the binary; keep their copy current.
    if (std::getenv("PELMORA_UPDATE_TEST_DATA"))
        std::ofstream(committedLog, std::ios::binary) << readFile(path);
    EXPECT_EQ(readFile(path), readFile(committedLog))
        << "the scripted game now plays differently; rerun with PELMORA_UPDATE_TEST_DATA=1";
}

TEST_F(Replay, ARecordingThatRunsOutEndsWhenTheBallRests)
{
    const std::string printed = printedBy(game, [&] { EXPECT_EQ(runHeadless(game, {}), ReplayEnd::rested); });
    EXPECT_FALSE(game.ended());
    EXPECT_FALSE(game.ball.moving);
    char expected[160];
    std::snprintf(expected, sizeof expected, "replay ended: strokes 0, coins 0, ball %.9g %.9g %.9g\n",
                  game.ball.x, game.ball.y, game.ball.z);
    EXPECT_EQ(printed, expected);
    EXPECT_NEAR(game.ball.y, -0.15, 0.001);   // the start has settled on the tee
}

TEST_F(Replay, SnapshotsGoBackExactly)
{
    for (int step = 0; step < 700; ++step)   // past the sliding blocks' first rebuilds
        stepGame(game);
    const Game middle = game;
    EXPECT_NE(firstDifference(middle, start), "");

    game = start;
    EXPECT_EQ(firstDifference(game, start), "");
    for (int step = 0; step < 700; ++step)
        stepGame(game);
    EXPECT_EQ(firstDifference(game, middle), "");
}

}  // namespace
}  // namespace pelmora
