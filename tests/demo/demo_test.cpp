// The self-playing demo: a stroke's input strikes the ball at the aim and speed it was made
// for, the score follows the road of the hole, a decision leaves the game as it found it,
// and from the start the demo wins within the stroke limit; its recording replays to the
// same win, bit for bit.
#include "demo/demo_driver.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "controls/camera.h"
#include "controls/putter.h"
#include "course/course_layout.h"
#include "course/course_object.h"
#include "course/windmill.h"
#include "game/game_state.h"
#include "game/hole.h"
#include "math/vec3.h"
#include "platform/process.h"
#include "platform/sound.h"
#include "play/game_ending.h"
#include "replay/input_log.h"
#include "replay/replay_driver.h"
#include "simulation/state_text.h"
#include "simulation/frame_driver.h"
#include "support/game_fixture.h"

namespace pelmora {
namespace {

using testing::ProcessEnded;
using testing::printedBy;

const Windmill& windmillOf(const Game& game)
{
    return static_cast<const Windmill&>(*game.course.findKind(windmillKindTag));
}

class DemoTest : public testing::GameTest {
protected:
    DemoTest()
    {
        while (game.ball.moving)   // the ball settles on the tee
            stepGame(game);
    }

    void collectCoin(int index)
    {
        for (const auto& object : game.course.objects)
            if (object->kindTag == coinKindTag && object->index == index) {
                object->collected = true;
                game.coinsCollected += 1;
            }
    }
};

// A small search for the tests that only need some decision.
constexpr SearchSize quickSearch{8, 3, 1, 1};

TEST_F(DemoTest, StrokeInputStrikesAtItsAimAndSpeed)
{
    struct Case { double turn, speed; } cases[] = {
        {0.0, 0.01},     // straight away from the camera
        {0.37, 0.003},   // the slowest coarse speed: a long push without draw-back
        {-0.04, 0.02},   // only the rotate gesture turns the aim
        {-2.0, 0.05},    // twenty left-key presses, then a small rotate
        {3.1, 0.08},     // nearly towards the camera, the fastest coarse speed
    };
    const Game rest = game;
    for (const auto& c : cases) {
        game = rest;
        const Stroke stroke{game.putter.angle + c.turn, c.speed};
        const std::vector<InputEvent> events = strokeEvents(game, stroke, game.steps);
        std::size_t next = 0;
        while (game.strokeCount == 0 && next < events.size()) {
            while (next < events.size() && events[next].step == game.steps)
                deliverEvent(game, events[next++]);
            if (game.strokeCount == 0)
                stepGame(game);
        }
        ASSERT_EQ(game.strokeCount, 1) << "no strike for turn " << c.turn;
        EXPECT_NEAR(game.putter.angle, stroke.aim, 0.003) << c.turn;
        EXPECT_NEAR(game.camera.angle, stroke.aim, 0.051) << "the camera looks along the stroke, " << c.turn;
        EXPECT_NEAR(game.ball.speed, c.speed, c.speed * 0.01) << c.turn;
        EXPECT_NEAR(game.ball.velX, -std::sin(game.putter.angle) * game.ball.speed, 1e-12) << c.turn;
        EXPECT_NEAR(game.ball.velZ, -std::cos(game.putter.angle) * game.ball.speed, 1e-12) << c.turn;
    }
}

TEST_F(DemoTest, TheScoreFollowsTheRoadOfTheHole)
{
    const StrokeOutcome rested{true, false, false, false};
    Ball& ball = game.ball;
    struct Stage {
        const char* name;
        std::function<void()> reach;   // from the settled start
        StrokeOutcome outcome;
    } stages[] = {
        {"a swing that misses the ball", [] {}, {false, false, false, false}},
        {"sunk without the coins", [] {}, {true, false, true, false}},
        {"thrown to the green with a coin left behind", [&] { collectCoin(0); ball.x = -6.0; ball.z = -3.0; }, rested},
        {"in the water", [] {}, {true, true, false, false}},
        {"far from the first coin", [&] { ball.x = -3.0; ball.z = 1.5; }, rested},
        {"on the tee", [] {}, rested},
        {"one coin, near the second", [&] { collectCoin(0); ball.x = 0.1; ball.z = 1.0; }, rested},
        {"both coins, far from the windmill", [&] { collectCoin(0); collectCoin(1); ball.x = 1.5; }, rested},
        {"both coins, before the windmill", [&] { collectCoin(0); collectCoin(1); ball.x = -2.0; ball.z = -0.2; }, rested},
        {"on the green", [&] { collectCoin(0); collectCoin(1); ball.x = -6.0; ball.z = -3.0; }, rested},
        {"every coin, the ball in the far corner", [&] {
             collectCoin(0); collectCoin(1); collectCoin(2); ball.x = -7.5; ball.z = -5.5; }, rested},
        {"every coin, the ball nearer the cup", [&] {
             collectCoin(0); collectCoin(1); collectCoin(2); ball.x = -6.0; ball.z = -3.0; }, rested},
        {"won", [] {}, {true, false, true, true}},
    };
    const Game start = game;
    double previous = -HUGE_VAL;
    const char* previousName = "";
    for (const Stage& stage : stages) {
        game = start;
        stage.reach();
        const double score = scoreOutcome(game, stage.outcome);
        EXPECT_GT(score, previous) << stage.name << " should beat " << previousName;
        previous = score;
        previousName = stage.name;
    }
}

TEST_F(DemoTest, PassingSlowlyOverTheCupBeatsPassingFast)
{
    collectCoin(0);
    collectCoin(1);
    collectCoin(2);
    game.ball.x = -5.5;
    game.ball.z = -3.0;
    StrokeOutcome slow{true, false, false, false};
    StrokeOutcome fast = slow;
    slow.nearestPass = 0.05 + 10 * 0.003;
    fast.nearestPass = 0.01 + 10 * 0.02;
    EXPECT_GT(scoreOutcome(game, slow), scoreOutcome(game, fast));
}

TEST_F(DemoTest, ADecisionLeavesTheGameAsItFoundItAndIsRepeatable)
{
    const Game before = game;
    const PlannedStroke first = planStroke(game, quickSearch);
    EXPECT_EQ(firstDifference(game, before), "");
    const PlannedStroke second = planStroke(game, quickSearch);
    EXPECT_GT(first.tries, 8 * 3);
    EXPECT_EQ(first.score, second.score);
    ASSERT_EQ(first.events.size(), second.events.size());
    for (std::size_t i = 0; i < first.events.size(); ++i) {
        EXPECT_EQ(first.events[i].step, second.events[i].step) << i;
        EXPECT_EQ(std::vector<int>(first.events[i].args, first.events[i].args + 4),
                  std::vector<int>(second.events[i].args, second.events[i].args + 4)) << i;
        EXPECT_EQ(first.events[i].clockReads, second.events[i].clockReads) << i;
    }
    ASSERT_FALSE(first.events.empty());
    EXPECT_GT(first.events.front().step, game.steps) << "the input starts after the decision's step";

    // The test's own sound listener and process end are back in place.
    playSoundAsync("after.wav");
    EXPECT_EQ(platform.sounds.back(), "after.wav");
    EXPECT_THROW(endProcess(1), ProcessEnded);
}

// The stroke's input played in full on a copy of the game, as a player's would be, to where
// a try ends: the ball at rest after the input, a penalty, or the game's end.
double scorePlayedInFull(Game game, const std::vector<InputEvent>& events)
{
    const int strokesBefore = game.strokeCount;
    StrokeOutcome outcome;
    std::size_t next = 0;
    for (;;) {
        while (next < events.size() && events[next].step == game.steps)
            deliverEvent(game, events[next++]);
        if (game.strokeCount > strokesBefore + 1 || (next == events.size() && !game.ball.moving))
            break;
        stepGame(game);
        if (game.ended())
            break;
        if (game.coinsCollected >= 3 && onTheGreen(game))
            outcome.nearestPass = std::min(outcome.nearestPass, length2(game.ball.x - holeX, game.ball.z - holeZ) + 10 * game.ball.speed);
    }
    outcome.struck = game.strokeCount > strokesBefore;
    outcome.penalty = game.strokeCount > strokesBefore + 1;
    outcome.ended = game.ended();
    outcome.won = game.ending == Ending::won;
    return scoreOutcome(game, outcome);
}

// A try takes its state at the strike from the world gone on without input: the strokes it
// chooses score as their input scores played in full, from the tee and from each rest after.
TEST_F(DemoTest, APlannedStrokeScoresAsItsInputPlayedInFull)
{
    const SearchSize search{16, 4, 2, 2};
    for (int stroke = 0; stroke < 3 && !game.ended(); ++stroke) {
        const PlannedStroke plan = planStroke(game, search);
        ASSERT_FALSE(plan.events.empty());
        const double full = scorePlayedInFull(game, plan.events);
        EXPECT_EQ(plan.score, full) << "stroke " << stroke;
        std::size_t next = 0;
        while (!game.ended() && (next < plan.events.size() || game.ball.moving)) {
            while (next < plan.events.size() && plan.events[next].step == game.steps)
                deliverEvent(game, plan.events[next++]);
            stepGame(game);
        }
    }
}

TEST_F(DemoTest, ADecisionSpreadOverTheStepsPlansForTheStateItStrikesFrom)
{
    constexpr std::uint64_t lead = 20 * stepsPerFrame;
    const Windmill& windmill = windmillOf(game);
    StrokePlanner planner;
    planner.begin(game, quickSearch, lead);
    EXPECT_EQ(planner.strikeStep(), game.steps + lead);
    int slices = 0;
    double rotorAngle = windmill.rotorAngle;
    while (game.steps < planner.strikeStep()) {
        const Game before = game;
        planner.work(500);
        ASSERT_EQ(firstDifference(game, before), "") << "a slice changed the game";
        ++slices;
        stepGame(game);
        if (game.steps % stepsPerFrame == 0) {
            EXPECT_NE(windmill.rotorAngle, rotorAngle) << "the windmill stood still while the demo thought";
            rotorAngle = windmill.rotorAngle;
        }
    }
    ASSERT_TRUE(planner.done()) << "the small search did not fit in the lead";
    EXPECT_GT(slices, 1);
    EXPECT_EQ(firstDifference(game, planner.strikeState()), "")
        << "the world reached another state than the one planned for";

    // Spread over slices, the decision is the one made all at once from the same state.
    const PlannedStroke atOnce = planStroke(game, quickSearch);
    const PlannedStroke& spread = planner.plan();
    EXPECT_EQ(spread.tries, atOnce.tries);
    EXPECT_EQ(spread.trialSteps, atOnce.trialSteps);
    EXPECT_EQ(spread.score, atOnce.score);
    ASSERT_EQ(spread.events.size(), atOnce.events.size());
    for (std::size_t i = 0; i < spread.events.size(); ++i) {
        EXPECT_EQ(spread.events[i].step, atOnce.events[i].step) << i;
        EXPECT_EQ(spread.events[i].clockReads, atOnce.events[i].clockReads) << i;
    }
}

TEST_F(DemoTest, FromTheStartTheDemoWinsAndItsRecordingReplaysTheWin)
{
    const Game start = freshGame();
    Game demoGame = start;
    const std::string path = ::testing::TempDir() + "pelmora_demo_" + std::to_string(getpid()) + ".log";
    const std::string demoPrinted = printedBy(demoGame, [&] {
        InputRecorder recorder;
        ASSERT_TRUE(recorder.open(path));
        Demo demo(SearchSize(), &recorder);
        const Windmill& windmill = windmillOf(demoGame);
        double rotorAngle = windmill.rotorAngle;
        for (std::uint64_t step = 0; step < 1000000; ++step) {
            demo.deliverInput(demoGame);
            stepGame(demoGame);
            if (demoGame.ended())
                return;
            if (demoGame.steps % stepsPerFrame == 0) {   // a drawn frame
                if (demo.thinking()) {
                    ASSERT_NE(windmill.rotorAngle, rotorAngle) << "the windmill stood still at step " << demoGame.steps;
                }
                rotorAngle = windmill.rotorAngle;
            }
        }
    });
    EXPECT_EQ(demoGame.ending, Ending::won) << "the demo did not win the game";
    EXPECT_EQ(demoPrinted, "Y O U   W I N !\n");
    ASSERT_FALSE(platform.sounds.empty());
    EXPECT_EQ(platform.sounds.back(), "levcomp.wav");
    EXPECT_EQ(demoGame.coinsCollected, 3);
    EXPECT_LE(demoGame.strokeCount, 20);
    std::cout << "the demo won in " << demoGame.strokeCount << " strokes\n";

    testing::expectReplaysAlike(path, start, demoGame, demoPrinted);
}

}  // namespace
}  // namespace pelmora
