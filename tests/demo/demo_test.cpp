// The self-playing demo: a stroke's input strikes the ball at the aim and speed it was made
// for, the score follows the road of the hole, a decision leaves the game as it found it,
// and from the start the demo wins within the stroke limit; its recording replays to the
// same win, bit for bit.
#include "demo/demo_driver.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "controls/camera.h"
#include "controls/putter.h"
#include "course/course_object.h"
#include "course/windmill.h"
#include "game/game_state.h"
#include "platform/process.h"
#include "platform/sound.h"
#include "replay/input_log.h"
#include "replay/replay_driver.h"
#include "simulation/state_text.h"
#include "simulation/frame_driver.h"
#include "support/game_fixture.h"

namespace pelmora {
namespace {

using testing::Ending;
using testing::playToTheEnd;
using testing::ProcessEnded;

class Demo : public testing::GameTest {
protected:
    Demo()
    {
        setUpHeadlessGame();
        while (ballMoving)   // the ball settles on the tee
            stepGame();
    }

    void collectCoin(int index)
    {
        for (CourseObject* object : courseObjects)
            if (object->kindTag == coinKindTag && object->index == index) {
                object->collected = true;
                coinsCollected += 1;
            }
    }
};

// A small search for the tests that only need some decision.
constexpr SearchSize quickSearch{8, 3, 1, 1};

TEST_F(Demo, StrokeInputStrikesAtItsAimAndSpeed)
{
    struct Case { double turn, speed; } cases[] = {
        {0.0, 0.01},     // straight away from the camera
        {0.37, 0.003},   // the slowest coarse speed: a long push without draw-back
        {-0.04, 0.02},   // only the rotate gesture turns the aim
        {-2.0, 0.05},    // twenty left-key presses, then a small rotate
        {3.1, 0.08},     // nearly towards the camera, the fastest coarse speed
    };
    const GameSnapshot rest = GameSnapshot::capture();
    for (const auto& c : cases) {
        rest.restore();
        const Stroke stroke{putterAngle + c.turn, c.speed};
        const std::vector<InputEvent> events = strokeEvents(stroke, gameSteps);
        std::size_t next = 0;
        while (strokeCount == 0 && next < events.size()) {
            while (next < events.size() && events[next].step == gameSteps)
                deliverEvent(events[next++]);
            if (strokeCount == 0)
                stepGame();
        }
        ASSERT_EQ(strokeCount, 1) << "no strike for turn " << c.turn;
        EXPECT_NEAR(putterAngle, stroke.aim, 0.003) << c.turn;
        EXPECT_NEAR(cameraAngle, stroke.aim, 0.051) << "the camera looks along the stroke, " << c.turn;
        EXPECT_NEAR(ballSpeed, c.speed, c.speed * 0.01) << c.turn;
        EXPECT_NEAR(ballVelX, -std::sin(putterAngle) * ballSpeed, 1e-12) << c.turn;
        EXPECT_NEAR(ballVelZ, -std::cos(putterAngle) * ballSpeed, 1e-12) << c.turn;
    }
}

TEST_F(Demo, TheScoreFollowsTheRoadOfTheHole)
{
    const StrokeOutcome rested{true, false, false, false};
    struct Stage {
        const char* name;
        std::function<void()> reach;   // from the settled start
        StrokeOutcome outcome;
    } stages[] = {
        {"a swing that misses the ball", [] {}, {false, false, false, false}},
        {"sunk without the coins", [] {}, {true, false, true, false}},
        {"thrown to the green with a coin left behind", [&] { collectCoin(0); ballX = -6.0; ballZ = -3.0; }, rested},
        {"in the water", [] {}, {true, true, false, false}},
        {"far from the first coin", [] { ballX = -3.0; ballZ = 1.5; }, rested},
        {"on the tee", [] {}, rested},
        {"one coin, near the second", [&] { collectCoin(0); ballX = 0.1; ballZ = 1.0; }, rested},
        {"both coins, far from the windmill", [&] { collectCoin(0); collectCoin(1); ballX = 1.5; }, rested},
        {"both coins, before the windmill", [&] { collectCoin(0); collectCoin(1); ballX = -2.0; ballZ = -0.2; }, rested},
        {"on the green", [&] { collectCoin(0); collectCoin(1); ballX = -6.0; ballZ = -3.0; }, rested},
        {"every coin, the ball in the far corner", [&] {
             collectCoin(0); collectCoin(1); collectCoin(2); ballX = -7.5; ballZ = -5.5; }, rested},
        {"every coin, the ball nearer the cup", [&] {
             collectCoin(0); collectCoin(1); collectCoin(2); ballX = -6.0; ballZ = -3.0; }, rested},
        {"won", [] {}, {true, false, true, true}},
    };
    const GameSnapshot start = GameSnapshot::capture();
    double previous = -HUGE_VAL;
    const char* previousName = "";
    for (const Stage& stage : stages) {
        start.restore();
        stage.reach();
        const double score = scoreOutcome(stage.outcome);
        EXPECT_GT(score, previous) << stage.name << " should beat " << previousName;
        previous = score;
        previousName = stage.name;
    }
}

TEST_F(Demo, PassingSlowlyOverTheCupBeatsPassingFast)
{
    collectCoin(0);
    collectCoin(1);
    collectCoin(2);
    ballX = -5.5;
    ballZ = -3.0;
    StrokeOutcome slow{true, false, false, false};
    StrokeOutcome fast = slow;
    slow.nearestPass = 0.05 + 10 * 0.003;
    fast.nearestPass = 0.01 + 10 * 0.02;
    EXPECT_GT(scoreOutcome(slow), scoreOutcome(fast));
}

TEST_F(Demo, ADecisionLeavesTheGameAsItFoundItAndIsRepeatable)
{
    const GameSnapshot before = GameSnapshot::capture();
    const PlannedStroke first = planStroke(quickSearch);
    EXPECT_EQ(GameSnapshot::capture().firstDifference(before), "");
    const PlannedStroke second = planStroke(quickSearch);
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
    EXPECT_GT(first.events.front().step, gameSteps) << "the input starts after the decision's step";

    // The test's own sound listener and process end are back in place.
    playSoundAsync("after.wav");
    EXPECT_EQ(platform.sounds.back(), "after.wav");
    EXPECT_THROW(endProcess(1), ProcessEnded);
}

TEST_F(Demo, ADecisionSpreadOverTheStepsPlansForTheStateItStrikesFrom)
{
    constexpr std::uint64_t lead = 20 * stepsPerFrame;
    const auto* windmill = static_cast<const Windmill*>(findKind(windmillKindTag));
    StrokePlanner planner;
    planner.begin(quickSearch, lead);
    EXPECT_EQ(planner.strikeStep(), gameSteps + lead);
    int slices = 0;
    double rotorAngle = windmill->rotorAngle;
    while (gameSteps < planner.strikeStep()) {
        const GameSnapshot before = GameSnapshot::capture();
        planner.work(500);
        ASSERT_EQ(GameSnapshot::capture().firstDifference(before), "") << "a slice changed the game";
        ++slices;
        stepGame();
        if (gameSteps % stepsPerFrame == 0) {
            EXPECT_NE(windmill->rotorAngle, rotorAngle) << "the windmill stood still while the demo thought";
            rotorAngle = windmill->rotorAngle;
        }
    }
    ASSERT_TRUE(planner.done()) << "the small search did not fit in the lead";
    EXPECT_GT(slices, 1);
    EXPECT_EQ(GameSnapshot::capture().firstDifference(planner.strikeState()), "")
        << "the world reached another state than the one planned for";

    // Spread over slices, the decision is the one made all at once from the same state.
    const PlannedStroke atOnce = planStroke(quickSearch);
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

TEST_F(Demo, FromTheStartTheDemoWinsAndItsRecordingReplaysTheWin)
{
    testing::resetGameState();
    setUpHeadlessGame();
    const GameSnapshot start = GameSnapshot::capture();
    const std::string path = ::testing::TempDir() + "pelmora_demo_" + std::to_string(getpid()) + ".log";
    const Ending demo = playToTheEnd([&] {
        InputRecorder recorder;
        ASSERT_TRUE(recorder.open(path));
        setUpDemo(SearchSize(), &recorder);
        const auto* windmill = static_cast<const Windmill*>(findKind(windmillKindTag));
        double rotorAngle = windmill->rotorAngle;
        for (std::uint64_t step = 0; step < 1000000; ++step) {
            deliverDemoInput();
            stepGame();
            if (gameSteps % stepsPerFrame == 0) {   // a drawn frame
                if (demoThinking()) {
                    ASSERT_NE(windmill->rotorAngle, rotorAngle) << "the windmill stood still at step " << gameSteps;
                }
                rotorAngle = windmill->rotorAngle;
            }
        }
    });
    setUpDemo(SearchSize(), nullptr);
    EXPECT_EQ(demo.code, 1) << "the demo did not end the game";
    EXPECT_EQ(demo.printed, "Y O U   W I N !\n");
    ASSERT_FALSE(platform.sounds.empty());
    EXPECT_EQ(platform.sounds.back(), "levcomp.wav");
    EXPECT_EQ(coinsCollected, 3);
    EXPECT_LE(strokeCount, 20);
    std::cout << "the demo won in " << strokeCount << " strokes\n";

    start.restore();
    std::ifstream in(path);
    const ParsedLog log = parseInputLog(in);
    ASSERT_EQ(log.error, "");
    const Ending replayed = playToTheEnd([&] { runHeadless(log.events); });
    EXPECT_EQ(replayed.code, 1);
    EXPECT_EQ(replayed.printed, demo.printed);
    EXPECT_EQ(replayed.state.firstDifference(demo.state), "");
}

}  // namespace
}  // namespace pelmora
