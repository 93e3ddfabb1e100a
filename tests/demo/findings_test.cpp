// The games the long fuzzing run found ending unsoundly, replayed from their logs: the ball
// never stays under the ground, holes out only in the cup, and every stroke ends.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "course/course_layout.h"
#include "game/game_state.h"
#include "physics/ball_motion.h"
#include "replay/input_log.h"
#include "replay/replay_driver.h"
#include "simulation/frame_driver.h"
#include "support/game_fixture.h"

namespace pelmora {
namespace {

const std::string findingsDir = std::string(PELMORA_SOURCE_DIR) + "/docs/findings/";

constexpr std::uint64_t stepsToRest = 200000;   // after the input runs out, far past any stroke

struct Replayed {
    bool wentUnder = false;      // the ball was under the ground after some step
    bool rested = false;         // the input ran out and the ball came to rest
};

class Findings : public testing::GameTest {
protected:
    Replayed replay(const std::string& log)
    {
        std::ifstream in(findingsDir + log);
        const ParsedLog parsed = parseInputLog(in);
        EXPECT_EQ(parsed.error, "") << log;
        Replayed replayed;
        ReplayCursor cursor(parsed.events);
        std::uint64_t afterInput = 0;
        double fromX = game.ball.x;
        double fromZ = game.ball.z;
        while (afterInput < stepsToRest) {
            cursor.deliverDue(game);
            if (cursor.finished()) {
                if (!game.ball.moving) {
                    replayed.rested = true;
                    break;
                }
                ++afterInput;
            }
            stepGame(game);
            if (game.ended())
                break;   // the step stopped where the ending was met
            replayed.wentUnder = replayed.wentUnder || ballUnderTheGround(game.ball, fromX, fromZ);
            fromX = game.ball.x;
            fromZ = game.ball.z;
        }
        return replayed;
    }

    // The game went on to a sound end: the input ran out with the ball at rest, or twenty
    // strokes ended it; it was not holed out.
    void expectSoundEnd(const std::string& log)
    {
        game = freshGame();
        platform.sounds.clear();
        const Replayed replayed = replay(log);
        EXPECT_FALSE(replayed.wentUnder) << log;
        EXPECT_TRUE(platform.sounds.empty() || (platform.sounds.back() != "bad.wav" && platform.sounds.back() != "levcomp.wav"))
            << log << " holed out with the ball at " << game.ball.x << ", " << game.ball.y << ", " << game.ball.z;
        const bool strokeLimit = game.ending == Ending::strokeLimit;
        EXPECT_TRUE(replayed.rested || strokeLimit)
            << log << ": " << (game.ended() ? endingText(*game.ending) : "neither rested nor ended");
    }
};

TEST_F(Findings, AFastBallOverTheRipplesNoLongerFliesUnderTheCupAndHolesOut)
{
    for (const char* log : {"fuzz-1586.log", "fuzz-5658.log", "fuzz-7629.log", "fuzz-10132.log", "fuzz-10153.log"})
        expectSoundEnd(log);
}

TEST_F(Findings, ABallThatOnceCrossedTheCupDoesNotHoleOutElsewhere)
{
    expectSoundEnd("fuzz-3536.log");
}

TEST_F(Findings, ABallThatRanIntoTheStepDoesNotEndUnderTheWaterBouncingForEver)
{
    expectSoundEnd("fuzz-6768.log");
}

}  // namespace
}  // namespace pelmora
