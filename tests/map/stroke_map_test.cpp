// The record a map is drawn from, taken while real games play: the demo's win and the scripted
// game that ends at the stroke limit after the water and the course's edge have cost it
// penalties. Every stroke starts where the ball rested, the penalties, coins and the
// windmill's capture and throw lie where they happened, and the counts add up to the game's.
#include "map/stroke_map.h"

#include <cmath>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "course/course_layout.h"
#include "course/course_object.h"
#include "course/windmill.h"
#include "game/game_state.h"
#include "demo/demo_driver.h"
#include "replay/input_log.h"
#include "replay/replay_driver.h"
#include "support/game_fixture.h"

namespace pelmora {
namespace {

const std::string scriptedGameLog = std::string(PELMORA_SOURCE_DIR) + "/tests/e2e/data/scripted_game.log";

// A log that fails to parse marks the test as failed but does not stop it; whatever events were
// read are still returned.
std::vector<InputEvent> readLog(const std::string& path)
{
    std::ifstream in(path);
    ParsedLog log = parseInputLog(in);
    EXPECT_EQ(log.error, "") << path;
    return log.events;
}

// Distance in plan only: the height y is left out, so a ball above or below the point counts as
// being at it.
double flatDistance(const Vec3& a, double x, double z) { return std::hypot(a.x - x, a.z - z); }

// With the default stroke of -1 the events of the whole game are counted; with a stroke's number,
// only those that happened during it.
int countEvents(const StrokeMap& map, MapEvent::Kind kind, int stroke = -1)
{
    int count = 0;
    for (const MapEvent& event : map.events)
        count += event.kind == kind && (stroke < 0 || event.stroke == stroke);
    return count;
}

// The index tells coins apart and is ignored for other kinds, where the first match is taken. The
// pointer still belongs to the game's course, so it must not outlive the game; null when nothing
// matches.
const CourseObject* findObject(const Game& game, int kindTag, int index = 0)
{
    for (const auto& object : game.course.objects)
        if (object->kindTag == kindTag && (kindTag != coinKindTag || object->index == index))
            return object.get();
    return nullptr;
}

// What watches the played game's steps: the recorder's record of them.
StepWatcher recordingInto(StrokeMapRecorder& recorder)
{
    // The watcher holds a reference, so the recorder must outlive the run it is passed to.
    return [&recorder](const Game& played) { recorder.recordStep(played); };
}

// Starts the recorder on the fixture's game before any step is played, so the tests below can go
// straight to running it.
class StrokeMapTest : public testing::GameTest {
protected:
    StrokeMapTest() { recorder.start(game); }

    StrokeMapRecorder recorder;
};

// What holds for the record of any game, checked against the game's own state at its end.
void expectRecordMatchesTheGame(const StrokeMap& map, const Game& game, const char* name)
{
    SCOPED_TRACE(name);
    // The front() and back() calls below need at least one stroke; a failed assertion leaves this
    // function, though not the test that called it.
    ASSERT_FALSE(map.strokes.empty());
    // A penalty adds to the game's count without being a strike: 18 recorded strokes and 2
    // penalties make a strokeCount of 20.
    const int penalties = countEvents(map, MapEvent::Kind::water) + countEvents(map, MapEvent::Kind::outOfBounds);
    EXPECT_EQ(int(map.strokes.size()) + penalties, game.strokeCount) << "strikes and penalties make the game's count";
    EXPECT_EQ(map.strokeCount, game.strokeCount);
    EXPECT_EQ(countEvents(map, MapEvent::Kind::coin), game.coinsCollected);

    const Vec3 first = map.strokes.front().pieces.front().front();
    EXPECT_LT(flatDistance(first, 0.75, 0.0), 0.02) << "the first stroke starts on the tee";
    const Vec3 last = map.strokes.back().pieces.back().back();
    // Compared exactly: the path has to end on the ball's final position itself, not on a point
    // from some steps earlier.
    EXPECT_EQ(last.x, game.ball.x);
    EXPECT_EQ(last.y, game.ball.y);
    EXPECT_EQ(last.z, game.ball.z);

    for (std::size_t i = 0; i < map.strokes.size(); ++i) {
        const StrokePath& stroke = map.strokes[i];
        SCOPED_TRACE(stroke.number);
        if (i > 0) {
            // Numbers need only rise, not follow one another, which leaves room for penalties in
            // the count between two strokes.
            EXPECT_GT(stroke.number, map.strokes[i - 1].number);
            const Vec3 rest = map.strokes[i - 1].pieces.back().back();
            const Vec3 start = stroke.pieces.front().front();
            EXPECT_TRUE(rest.x == start.x && rest.y == start.y && rest.z == start.z)
                << "a stroke starts where the one before left the ball";
        }
        // After a penalty the ball goes on from the tee; after a throw, from beside the windmill.
        int piecesFromTheTee = 0;
        // Starts at the second piece, because the first is where the stroke was struck and for the
        // opening stroke that is the tee as well.
        for (std::size_t p = 1; p < stroke.pieces.size(); ++p)
            piecesFromTheTee += flatDistance(stroke.pieces[p].front(), 0.75, 0.0) < 0.01;
        EXPECT_EQ(piecesFromTheTee, countEvents(map, MapEvent::Kind::water, stroke.number)
                                        + countEvents(map, MapEvent::Kind::outOfBounds, stroke.number));
        // A path is broken only where the ball was moved rather than rolled: a stroke with one
        // splash and one windmill throw has 1 + 1 + 1 = 3 pieces.
        EXPECT_EQ(int(stroke.pieces.size()), 1 + piecesFromTheTee
                                                 + countEvents(map, MapEvent::Kind::windmillThrow, stroke.number));
    }

    const CourseObject* water = findObject(game, waterKindTag);
    // The cast is unchecked and rests on the kind tag alone. A null result stays null through it,
    // so the assertion below still catches a missing windmill.
    const Windmill* windmill = static_cast<const Windmill*>(findObject(game, windmillKindTag));
    ASSERT_TRUE(water && windmill);
    const Face& pond = water->faces()[0];
    for (const MapEvent& event : map.events) {
        switch (event.kind) {
        case MapEvent::Kind::water:
            EXPECT_NEAR(event.where.y, pond.vertices[0].y, 0.05) << "the splash is at the water's surface";
            // The box's own lowest y stands in for the splash's height, so this tests x and z
            // only; the height was compared with the surface just above.
            EXPECT_TRUE(pointInBox(Vec3(event.where.x, pond.boxMin.y, event.where.z), pond.boxMin, pond.boxMax, 0.05));
            break;
        case MapEvent::Kind::outOfBounds:
            EXPECT_GE(event.where.y, -7.0) << "the ball left the course before it fell too far";
            break;
        case MapEvent::Kind::coin: {
            const CourseObject* coin = findObject(game, coinKindTag, event.coin);
            ASSERT_TRUE(coin);
            EXPECT_TRUE(coin->collected);
            // The event lies exactly on the coin's own x and z, not at the ball's position when it
            // picked the coin up.
            EXPECT_EQ(flatDistance(event.where, coin->position.x, coin->position.z), 0.0);
            break;
        }
        case MapEvent::Kind::windmillCapture:
            EXPECT_LT(flatDistance(event.where, windmill->position.x, windmill->position.z), 0.6);
            break;
        case MapEvent::Kind::windmillThrow:
            // thrown from 0.8 back, up and aside of the house's centre, one step on
            EXPECT_LT(flatDistance(event.where, windmill->position.x - 0.8, windmill->position.z - 0.8), 0.03);
            // A capture must be followed by its throw within the same stroke, so the two counts
            // agree for that stroke.
            EXPECT_EQ(countEvents(map, MapEvent::Kind::windmillCapture, event.stroke),
                      countEvents(map, MapEvent::Kind::windmillThrow, event.stroke));
            break;
        }
    }
}

TEST_F(StrokeMapTest, RealGamesAreRecordedStrokeByStroke)
{
    const std::vector<InputEvent> scripted = readLog(scriptedGameLog);
    // The two games complement each other: the demo has to pass through the windmill, the scripted
    // game has to meet the water and the edge. The minimum counts keep the per-event checks from
    // passing merely because no such event was recorded.
    struct Played {
        const char* name;
        std::function<bool(Game&, const StepWatcher&)> play;   // true when the game ended
        const char* ending;
        int atLeastWater, atLeastOutOfBounds, atLeastWindmill;
    } games[] = {
        {"the demo",
         [](Game& played, const StepWatcher& watch) {
             Demo demo;
             return runHeadlessDemo(played, demo, watch);
         },
         "Won: all three coins, then the ball in the hole", 0, 0, 1},
        {"the scripted game",
         [&](Game& played, const StepWatcher& watch) {
             return runHeadless(played, scripted, watch) == ReplayEnd::gameEnded;
         },
         "Game over: twenty strokes without holing out", 1, 1, 0},
    };
    for (const Played& c : games) {
        Game played = freshGame();
        StrokeMapRecorder record;
        // Must come before the first step, since the record's first point is expected on the tee.
        record.start(played);
        EXPECT_TRUE(c.play(played, recordingInto(record))) << c.name;
        EXPECT_TRUE(played.ended()) << c.name;
        // The text passed here differs from both expected endings, so the comparison of map.ending
        // below shows that a game which ended supplies its own words.
        record.finish(played, "not ended");
        const StrokeMap& map = record.map();
        expectRecordMatchesTheGame(map, played, c.name);
        EXPECT_EQ(map.ending, c.ending) << c.name;
        EXPECT_GE(countEvents(map, MapEvent::Kind::water), c.atLeastWater) << c.name;
        EXPECT_GE(countEvents(map, MapEvent::Kind::outOfBounds), c.atLeastOutOfBounds) << c.name;
        EXPECT_GE(countEvents(map, MapEvent::Kind::windmillCapture), c.atLeastWindmill) << c.name;
    }
}

TEST_F(StrokeMapTest, ARecordingThatRunsOutEndsTheMapWhereTheBallRests)
{
    // Cutting the log after one swing leaves a game that has not ended, so the run stops with the
    // ball at rest and the text given to finish becomes the map's ending.
    std::vector<InputEvent> events = readLog(scriptedGameLog);
    events.resize(3);   // the first stroke's swing
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(runHeadless(game, events, recordingInto(recorder)), ReplayEnd::rested);
    const std::string printed = ::testing::internal::GetCapturedStdout();
    recorder.finish(game, "The recording ran out");
    const StrokeMap& map = recorder.map();
    EXPECT_EQ(map.ending, "The recording ran out");
    ASSERT_EQ(map.strokes.size(), 1u);
    // The same checks hold for an unfinished game, as they compare the record with the game's
    // present state and not with an ending.
    expectRecordMatchesTheGame(map, game, "the first stroke");
    EXPECT_NE(printed.find("replay ended: strokes " + std::to_string(game.strokeCount)), std::string::npos);
}

TEST_F(StrokeMapTest, NothingIsRecordedWhenNoMapIsMade)
{
    // Undoes the start made in the fixture's constructor. The watcher is still called while the
    // game plays, so it is recordStep that has to ignore the steps.
    recorder.stop();
    const std::vector<InputEvent> events = readLog(scriptedGameLog);
    runHeadless(game, events, recordingInto(recorder));
    // Guards the empty record below: without strokes played, it would be empty whether or not stop
    // had worked.
    EXPECT_GT(game.strokeCount, 0) << "the game was played";
    EXPECT_FALSE(recorder.started());
    EXPECT_TRUE(recorder.map().strokes.empty());
    EXPECT_TRUE(recorder.map().events.empty());
}

}  // namespace
}  // namespace pelmora
