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
#include "replay/input_log.h"
#include "simulation/state_text.h"
#include "simulation/frame_driver.h"
#include "support/game_fixture.h"

namespace pelmora {
namespace {

using testing::FakePlatform;
using testing::Ending;
using testing::playToTheEnd;
using testing::ProcessEnded;

// The recording of the scripted game, kept beside the end-to-end tests that replay it.
const std::string committedLog = std::string(PELMORA_SOURCE_DIR) + "/tests/e2e/data/scripted_game.log";

// A player who, at every rest, turns the view a little and swings hard.
class ScriptedPlayer {
public:
    ScriptedPlayer(InputRecorder* recorder, FakePlatform* platform) : recorder(recorder), platform(platform) {}

    void act()
    {
        if (ballMoving) {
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
        recorder->write(handleLiveEvent(kind, a, b, c, d));
    }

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
    Replay()
    {
        setUpHeadlessGame();
        start = GameSnapshot::capture();
    }

    GameSnapshot start;
};

TEST_F(Replay, ARecordedGameReplaysToTheSameEndBitForBit)
{
    const std::string path = ::testing::TempDir() + "pelmora_scripted_game_" + std::to_string(getpid()) + ".log";
    const Ending original = playToTheEnd([&] {
        InputRecorder recorder;
        ASSERT_TRUE(recorder.open(path));
        ScriptedPlayer player(&recorder, &platform);
        for (int step = 0; step < 400000; ++step) {
            player.act();
            stepGame();
        }
    });
    ASSERT_EQ(original.code, 1) << "the scripted game did not end";
    EXPECT_NE(original.printed.find("GAME OVER"), std::string::npos) << original.printed;

    start.restore();
    std::ifstream in(path);
    const ParsedLog log = parseInputLog(in);
    ASSERT_EQ(log.error, "");
    const Ending replayed = playToTheEnd([&] { runHeadless(log.events); });

    EXPECT_EQ(replayed.code, original.code);
    EXPECT_EQ(replayed.printed, original.printed);
    EXPECT_EQ(replayed.state.firstDifference(original.state), "");
    EXPECT_TRUE(replayed.state == original.state);

    // The end-to-end tests replay the same game from the binary; keep their copy current.
    if (std::getenv("PELMORA_UPDATE_TEST_DATA"))
        std::ofstream(committedLog, std::ios::binary) << readFile(path);
    EXPECT_EQ(readFile(path), readFile(committedLog))
        << "the scripted game now plays differently; rerun with PELMORA_UPDATE_TEST_DATA=1";
}

TEST_F(Replay, ARecordingThatRunsOutEndsWhenTheBallRests)
{
    const Ending ending = playToTheEnd([&] { EXPECT_EQ(runHeadless({}), 0); });
    EXPECT_EQ(ending.code, -1);
    EXPECT_FALSE(ballMoving);
    char expected[160];
    std::snprintf(expected, sizeof expected, "replay ended: strokes 0, coins 0, ball %.9g %.9g %.9g\n",
                  ballX, ballY, ballZ);
    EXPECT_EQ(ending.printed, expected);
    EXPECT_NEAR(ballY, -0.15, 0.001);   // the start has settled on the tee
}

TEST_F(Replay, SnapshotsGoBackExactly)
{
    for (int step = 0; step < 700; ++step)   // past the sliding blocks' first rebuilds
        stepGame();
    const GameSnapshot middle = GameSnapshot::capture();
    EXPECT_NE(middle.firstDifference(start), "");

    start.restore();
    EXPECT_EQ(GameSnapshot::capture().firstDifference(start), "");
    for (int step = 0; step < 700; ++step)
        stepGame();
    EXPECT_EQ(GameSnapshot::capture().firstDifference(middle), "");
}

}  // namespace
}  // namespace pelmora
