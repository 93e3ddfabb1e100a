/*
 * Places a ball for a test, checks a recording against the game it came from, and puts hooks in
 * place of the clock, sleep, sound player and process end.
 */
#include "support/game_fixture.h"

#include <fstream>

#include "platform/clock.h"
#include "platform/process.h"
#include "platform/sound.h"
#include "replay/replay_driver.h"
#include "simulation/state_text.h"

namespace pelmora::testing {

void placeBall(GameState& game, Vec3 p, Vec3 v)
{
    game.ball.x = p.x;
    game.ball.y = p.y;
    game.ball.z = p.z;
    game.ball.velX = v.x;
    game.ball.velY = v.y;
    game.ball.velZ = v.z;
    game.ball.stepStartX = p.x - v.x;   // as if the last step had brought it there
    game.ball.stepStartY = p.y - v.y;
    game.ball.stepStartZ = p.z - v.z;
}

Game expectReplaysAlike(const std::string& path, const Game& start, const Game& played, const std::string& printed)
{
    std::ifstream in(path);
    const ParsedLog log = parseInputLog(in);
    EXPECT_EQ(log.error, "") << path;
    Game replayed = start;
    // The replay runs inside printedBy's capture, so its text closes with the ending's words too,
    // as printed must.
    const std::string replayedPrinted =
        printedBy(replayed, [&] { EXPECT_EQ(runHeadless(replayed, log.events), ReplayEnd::gameEnded); });
    EXPECT_EQ(replayed.ending, played.ending);
    EXPECT_EQ(replayedPrinted, printed);
    EXPECT_EQ(firstDifference(replayed, played), "");
    return replayed;
}

FakePlatform::FakePlatform()
{
    installClock([this] {
        // The reading is taken before the step: with a step of 16 the first two calls give 1000000
        // and 1000016.
        const std::uint32_t now = nowMs;
        nowMs += clockStepMs;
        return now;
    });
    installSleep([this](std::uint32_t ms) { sleeps.push_back(ms); });
    installSoundPlayer([this](const char* name) { sounds.emplace_back(name); });
    installProcessEnd([](int code) { throw ProcessEnded{code}; });
}

FakePlatform::~FakePlatform()
{
    // The hooks hold this object's address, so they must go before its members do.
    installClock({});
    installSleep({});
    installSoundPlayer({});
    installProcessEnd({});
}

}  // namespace pelmora::testing
