// A recorded game raced as a ghost: it never touches the player's game, and it rests after
// each of its strokes exactly where its own replay rests.
#include "replay/ghost.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "course/course_layout.h"
#include "demo/demo_driver.h"
#include "platform/console.h"
#include "simulation/state_text.h"
#include "support/game_fixture.h"

namespace pelmora {
namespace {

// A parse error fails the test but does not stop it: the events parsed are still returned.
std::vector<InputEvent> readLog(const std::string& text)
{
    std::istringstream in(text);
    const ParsedLog log = parseInputLog(in);
    EXPECT_EQ(log.error, "");
    return log.events;
}

std::vector<InputEvent> scriptedGame()
{
    std::ifstream in(std::string(PELMORA_SOURCE_DIR) + "/tests/e2e/data/scripted_game.log");
    std::stringstream text;
    text << in.rdbuf();
    return readLog(text.str());
}

// The demo's game, recorded: four strokes to the win.
std::vector<InputEvent> demoGame()
{
    InputRecorder recorder;
    // Set before the demo plays, so that text() holds the game from its first event. The recording
    // then goes through the same parser as a log file.
    recorder.keepInMemory();
    Game game = freshGame();
    Demo demo(SearchSize(), &recorder);
    EXPECT_TRUE(runHeadlessDemo(game, demo));
    return readLog(recorder.text());
}

struct Rest {
    int strikes;
    double x, y, z;
};

// Exact on purpose, with no tolerance: a ghost that takes the same steps as its replay must reach
// the same doubles.
bool operator==(const Rest& a, const Rest& b) { return a.strikes == b.strikes && a.x == b.x && a.y == b.y && a.z == b.z; }

// Lets a failed comparison print the rests. The stream's default six digits can make two unequal
// positions look alike.
std::ostream& operator<<(std::ostream& out, const Rest& rest)
{
    return out << "after " << rest.strikes << " strikes at " << rest.x << " " << rest.y << " " << rest.z;
}

// Where a ball rests after each count of strikes, the first time it rests with that count.
class Rests {
public:
    void note(int strikes, const GameState& game)
    {
        // A ball held by the windmill may be still without being at rest. Comparing with the last
        // entry is enough as long as the count does not go back: rests seen at counts 0, 0, 1, 1
        // leave two entries.
        if (game.ball.moving || game.ball.heldByWindmill || (!seen.empty() && seen.back().strikes == strikes))
            return;
        seen.push_back({strikes, game.ball.x, game.ball.y, game.ball.z});
    }
    std::vector<Rest> seen;
};

class GhostRace : public testing::GameTest {
protected:
    // Declared first because members are initialised in this order, and demoGame below already
    // plays a whole game.
    const SilencedConsole quiet;   // the replays' summary lines
    const std::vector<InputEvent> player = scriptedGame();
    const std::vector<InputEvent> demo = demoGame();
};

TEST_F(GhostRace, ThePlayersGameEndsAsItWouldWithoutAGhost)
{
    Game alone = freshGame();
    ASSERT_EQ(runHeadless(alone, player), ReplayEnd::gameEnded);

    Game raced = freshGame();
    Ghost ghost(demo);
    // The ghost is moved on from inside the player's run, so any change it made to the player's
    // game would show in the comparison with the game played alone.
    const StepWatcher follow = [&](const Game& played) { ghost.follow(played); };
    ASSERT_EQ(runHeadless(raced, player, follow), ReplayEnd::gameEnded);
    EXPECT_EQ(firstDifference(raced, alone), "");
    EXPECT_EQ(raced.ending, alone.ending);
    // Without this the test would also pass with a ghost that did nothing.
    EXPECT_GT(ghost.strikes(), 0) << "the ghost never played";
}

TEST_F(GhostRace, TheGhostRestsAfterEachStrokeWhereItsOwnReplayRests)
{
    Game own = freshGame();
    StrikeCounter ownStrikes;
    Rests ownRests;
    runHeadless(own, demo, [&](const Game& played) {
        // Counted before the rest is noted, so that a rest goes under the strikes made up to this
        // very step.
        ownStrikes.watch(played);
        ownRests.note(ownStrikes.strikes(), played);
    });
    ASSERT_EQ(own.ending, Ending::won);
    ASSERT_EQ(ownRests.seen.size(), 4u) << "the settle on the tee and the first three strokes' rests";

    Game raced = freshGame();
    Ghost ghost(demo);
    StrikeCounter strikes;
    Rests ghostRests;
    runHeadless(raced, player, [&](const Game& played) {
        // The player's strikes are counted before the ghost follows, so a ghost that strikes in
        // answer to the player's strike in the same step still satisfies the check below.
        strikes.watch(played);
        ghost.follow(played);
        ghostRests.note(ghost.strikes(), ghost.game());
        EXPECT_LE(ghost.strikes(), strikes.strikes()) << "the ghost struck before the player did";
    });
    EXPECT_EQ(ghostRests.seen, ownRests.seen);

    // Its game ended with its last stroke, and stays where it ended.
    EXPECT_EQ(ghost.game().ending, Ending::won);
    EXPECT_EQ(firstDifference(ghost.game(), own), "");
    // finalGame must agree with game here, since the ghost has already played its recording to the
    // win.
    EXPECT_EQ(firstDifference(ghost.finalGame(), own), "");
}

TEST_F(GhostRace, AGhostWhoseRecordingEndsEarlyRestsWhereItEnded)
{
    // Only the first stroke's events: those before the step of the second strike.
    std::vector<InputEvent> shortGame = demo;
    // Plays the demo again to find the step of its second strike. The loop relies on the demo
    // striking at least twice.
    const std::uint64_t cut = [&] {
        Game game = freshGame();
        StrikeCounter counter;
        ReplayCursor cursor(demo);
        while (counter.strikes() < 2) {
            cursor.deliverDue(game);
            stepGame(game);
            counter.watch(game);
        }
        // The step that struck has already been counted, so one is taken off. If steps reads 901
        // here, the cut is 900: events of step 899 stay, those of step 900 go.
        return game.steps - 1;
    }();
    shortGame.erase(std::remove_if(shortGame.begin(), shortGame.end(), [cut](const InputEvent& e) { return e.step >= cut; }),
                    shortGame.end());

    Game raced = freshGame();
    Ghost ghost(shortGame);
    runHeadless(raced, player, [&](const Game& played) { ghost.follow(played); });
    // One strike, a game not ended and a ghost still waiting: running out of events must not count
    // as an ending, which is why the comparison calls it unfinished.
    EXPECT_EQ(ghost.strikes(), 1);
    EXPECT_FALSE(ghost.game().ended());
    EXPECT_TRUE(ghost.waiting());
    EXPECT_EQ(raceComparison(raced, ghost.finalGame()), "You: 21 strokes, out of strokes. Ghost: 1 stroke, unfinished.");
}

// Needs no played game, since the words depend on the ending and the stroke count set here. The
// case of 1 checks the singular, and an empty ending must read as unfinished.
TEST(RaceResult, SaysEachEndingInItsOwnWords)
{
    const struct {
        std::optional<Ending> ending;
        int strokes;
        const char* said;
    } cases[] = {
        {Ending::won, 4, "4 strokes, won"},
        {Ending::lost, 1, "1 stroke, lost"},
        {Ending::strokeLimit, 20, "20 strokes, out of strokes"},
        {std::nullopt, 6, "6 strokes, unfinished"},
    };
    for (const auto& c : cases) {
        GameState game;
        game.ending = c.ending;
        game.strokeCount = c.strokes;
        EXPECT_EQ(raceResult(game), c.said);
    }
    GameState you;
    you.ending = Ending::won;
    you.strokeCount = 5;
    GameState ghost;
    ghost.ending = Ending::won;
    ghost.strokeCount = 4;
    EXPECT_EQ(raceComparison(you, ghost), "You: 5 strokes, won. Ghost: 4 strokes, won.");
}

}  // namespace
}  // namespace pelmora
