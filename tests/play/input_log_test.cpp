/*
 * Tests the input log in both directions, as text parsed into events and as live events written to
 * text, and then the replay of events into the game. The parsing tests look at the error, the
 * warning and the events that come back for a given string. The recording tests run on the game's
 * own state with a fake clock: what handleLiveEvent returns goes to the recorder with the clock
 * readings the event took. Delivered events take the opposite path, and the game gets the readings
 * stored in them instead of asking the clock.
 */
#include "play/input_log.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "controls/putter.h"
#include "game/game_state.h"
#include "simulation/frame_driver.h"
#include "support/game_fixture.h"

namespace pelmora {
namespace {

ParsedLog parse(const std::string& text)
{
    std::istringstream in(text);
    return parseInputLog(in);
}

TEST(InputLog, DamagedLogsAreRejectedWithTheirLine)
{
    const std::string head = "pelmora-input 2\n";
    struct Case { std::string text, error; } cases[] = {
        {"", "line 1: not a Pelmora input log (expected 'pelmora-input 2')"},
        {"pelmora-input 3\n0 motion 1 2 |\n", "line 1: version '3' is not supported (expected 2)"},
        {"\x7f" "ELF\x02\x01\n", "line 1: not a Pelmora input log (expected 'pelmora-input 2')"},
        {head + "0 motion 1 2 | 5\n12 world 1 2 |\n", "line 3: unknown event 'world'"},
        {head + "0 motion 1 2 | 5\nhello world\n", "line 3: step 'hello' is not a whole number from 0 to 100000000"},
        {head + "-4 motion 1 2 |\n", "line 2: step '-4' is not a whole number from 0 to 100000000"},
        {head + "9 motion 1 2 |\n8 motion 1 2 |\n", "line 3: step 8 comes before the previous event's"},
        {head + "100000001 key 100 0 0 |\n", "line 2: step '100000001' is not a whole number from 0 to 100000000"},
        {head + "3 motion 99999999999 2 |\n", "line 2: '99999999999' is not a whole number from -1000000 to 1000000"},
        {head + "3 motion 1 2 | 4294967296\n", "line 2: clock reading '4294967296' is not a 32-bit millisecond count"},
        {head + "3 button 0 0 5 |\n", "line 2: a button event takes 4 numbers, then '|' and the clock readings"},
        {head + "3 motion 1 2\n", "line 2: a motion event takes 2 numbers, then '|' and the clock readings"},
        {head + "3 motion 1.5 2 |\n", "line 2: '1.5' is not a whole number from -1000000 to 1000000"},
        {head + "\n", "line 2: expected a step and an event"},
    };
    for (const auto& c : cases) {
        const ParsedLog log = parse(c.text);
        EXPECT_EQ(log.error, c.error) << c.text;
        EXPECT_TRUE(log.events.empty());
    }
}

TEST(InputLog, AGoodLogAndACutOffLastLine)
{
    // Two events share step 5, which is allowed: steps may repeat but not go back. The last line
    // has no newline and too few numbers, so it is dropped without an error and three events
    // remain.
    const std::string text =
        "pelmora-input 2\n0 button 2 0 400 300 | 1000\n5 motion 400 330 | 1010 1011\n5 key 100 -3 7 |\n"
        "9 motion 400";   // the game was ended while this line was written
    const ParsedLog log = parse(text);
    ASSERT_EQ(log.error, "");
    ASSERT_EQ(log.events.size(), 3u);
    EXPECT_EQ(log.events[0].kind, InputEvent::Kind::button);
    EXPECT_EQ(log.events[0].args[3], 300);
    EXPECT_EQ(log.events[0].clockReads, std::vector<std::uint32_t>{1000});
    EXPECT_EQ(log.events[1].step, 5u);
    EXPECT_EQ(log.events[1].clockReads, (std::vector<std::uint32_t>{1010, 1011}));
    EXPECT_EQ(log.events[2].kind, InputEvent::Kind::key);
    EXPECT_EQ(log.events[2].args[1], -3);
    EXPECT_TRUE(log.events[2].clockReads.empty());

    // Without its newline the version line is accepted if it is complete, but a version line cut
    // short is an error, because nothing then shows that this is a log.
    EXPECT_EQ(parse("pelmora-input 2").error, "");   // only the version line, cut before its end
    EXPECT_EQ(parse("pelmora-inp").error, "line 1: not a Pelmora input log (expected 'pelmora-input 2')");
    EXPECT_EQ(log.warning, "");
}

// A log of the rules before the game's own trigonometry still plays, with one line saying it may
// play differently; a log of this version has no warning.
TEST(InputLog, AnOlderVersionsLogPlaysWithAWarning)
{
    const ParsedLog older = parse("pelmora-input 1\n0 motion 1 2 | 5\n");
    EXPECT_EQ(older.error, "");
    ASSERT_EQ(older.events.size(), 1u);
    EXPECT_EQ(older.warning, "recorded by an older version of the game, whose sines and cosines could differ in the "
                             "last bit from machine to machine: it may play differently");
    EXPECT_EQ(parse("pelmora-input 1").error, "");
    // An older log gets the same strict check of its lines; only the version is treated more
    // gently.
    EXPECT_EQ(parse("pelmora-input 1\n0 motion 1 |\n").error,
              "line 2: a motion event takes 2 numbers, then '|' and the clock readings");
    EXPECT_EQ(parse("pelmora-input 2\n0 motion 1 2 | 5\n").warning, "");
}

using InputRecording = testing::GameTest;

TEST_F(InputRecording, LiveEventsAreWrittenWithTheClockTheyReadAndReadBack)
{
    ballMoving = false;
    endStroke();
    platform.nowMs = 5000;
    // The fake clock moves on 7 ms with each reading, so the recorded numbers show who read it:
    // the press gets 5000, the key gets nothing and the motion gets 5007.
    platform.clockStepMs = 7;
    gameSteps = 42;

    const std::string path = ::testing::TempDir() + "pelmora_input_log_test.log";
    {
        // The recorder must be destroyed before the file is read back, so that what it wrote has
        // reached the file.
        InputRecorder recorder;
        ASSERT_TRUE(recorder.open(path));
        recorder.write(handleLiveEvent(InputEvent::Kind::button, 2, 0, 400, 300));   // swing: reads the clock
        recorder.write(handleLiveEvent(InputEvent::Kind::key, 100, 5, 6));          // no reading
        recorder.write(handleLiveEvent(InputEvent::Kind::motion, 400, 310));
    }
    std::ifstream in(path);
    std::stringstream written;
    written << in.rdbuf();
    EXPECT_EQ(written.str(),
              "pelmora-input 2\n42 button 2 0 400 300 | 5000\n42 key 100 5 6 |\n42 motion 400 310 | 5007\n");
    std::remove(path.c_str());
    // The motion's reading has replaced the press's 5000 as the start of the swing.
    EXPECT_EQ(swingStartTime, 5007.0);
}

TEST_F(InputRecording, DeliveredEventsReadTheirRecordedClock)
{
    ballMoving = false;
    endStroke();
    // The arguments stand in the order of a log line, so args[0] is the button and args[3] the
    // height on the screen, as in "button 2 0 400 300". The rest keep their defaults.
    InputEvent press;
    press.kind = InputEvent::Kind::button;
    press.args[0] = 2;
    press.args[3] = 300;
    press.clockReads = {123456};
    deliverEvent(press);
    // The value comes from the event's own reading; the test clock stands at 1000000.
    EXPECT_EQ(swingStartTime, 123456.0);

    InputEvent push;
    push.args[0] = 0;
    push.args[1] = 270;   // 30 pixels up from the rest lift: a strike
    // The reading is 100 ms after the press, and that is the 100.0 the lift is divided by in the
    // expected speed below.
    push.clockReads = {123556};
    deliverEvent(push);
    EXPECT_TRUE(ballMoving);
    EXPECT_NEAR(swingSpeed, (putterMinLift - putterRestLift) / 100.0, 1e-15);
    EXPECT_EQ(platform.nowMs, 1000000u) << "the real (test) clock was not read";
}

}  // namespace
}  // namespace pelmora
