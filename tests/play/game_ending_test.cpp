/*
 * Checks how the game's end is told: the exit code, the text on standard output, and whether the
 * text is shown before the pause. The helper tell() runs one ending on a fake platform that
 * records sleeps, with a callback that notes the text it receives. Recorded pauses are appended
 * only after the call, so their place in the list proves nothing; the order rests on the pause
 * count the callback reads while it runs.
 */
#include "play/game_ending.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/game_fixture.h"

namespace pelmora {
namespace {

using testing::FakePlatform;

// What the console got, and in what order the window, the pause and the console came.
struct Told {
    int code = 0;
    std::string printed;
    std::vector<std::string> order;
};

Told tell(Ending ending)
{
    FakePlatform platform;
    Told told;
    ::testing::internal::CaptureStdout();
    // The callback reads the number of sleeps at the moment of showing. A pause that came first
    // would give "pauses so far 1" instead of 0.
    told.code = tellEnding(ending, [&](const char* text) {
        told.order.push_back(std::string("shown ") + text);
        told.order.push_back("pauses so far " + std::to_string(platform.sleeps.size()));
    });
    told.printed = ::testing::internal::GetCapturedStdout();
    for (const std::uint32_t ms : platform.sleeps)
        told.order.push_back("paused " + std::to_string(ms));
    return told;
}

TEST(GameEnding, TheStrokeLimitIsPrintedAtOnceWithoutAPause)
{
    const Told told = tell(Ending::strokeLimit);
    EXPECT_EQ(told.code, 1);
    // The console text has blank lines around it, while the text handed to the callback has none,
    // so the two are compared separately.
    EXPECT_EQ(told.printed, "\n\nYou've hit twenty strokes without getting the ball in.\nGAME OVER\n\n");
    EXPECT_EQ(told.order, (std::vector<std::string>{
                              "shown You've hit twenty strokes without getting the ball in.\nGAME OVER",
                              "pauses so far 0"}));
}

TEST(GameEnding, AHoleOutIsShownThenPausedThenPrinted)
{
    const struct {
        Ending ending;
        const char* text;
    } cases[] = {
        {Ending::won, "Y O U   W I N !"},
        {Ending::lost, "YOU LOSE (You have to get all three coins first!).  Try again"},
    };
    for (const auto& c : cases) {
        const Told told = tell(c.ending);
        EXPECT_EQ(told.code, 1) << c.text;
        EXPECT_EQ(told.printed, std::string(c.text) + "\n");
        EXPECT_EQ(told.order, (std::vector<std::string>{std::string("shown ") + c.text, "pauses so far 0", "paused 4000"}));
    }
}

TEST(GameEnding, ShownNowhereItIsStillPrintedAndPaused)
{
    FakePlatform platform;
    ::testing::internal::CaptureStdout();
    // The empty braces pass no callback. The line and the pause of 4000 must not depend on having
    // one.
    EXPECT_EQ(tellEnding(Ending::won, {}), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Y O U   W I N !\n");
    EXPECT_EQ(platform.sleeps, std::vector<std::uint32_t>{4000});
}

}  // namespace
}  // namespace pelmora
