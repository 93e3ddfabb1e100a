/*
 * Checks the text form of recorded input from both ends: what the parser accepts or refuses, and
 * what the recorder writes. The parser tests feed strings through parse(), and one test reads real
 * paths and a pipe. The last two tests use the game fixture and its fake clock. There
 * handleLiveEvent acts on the game and returns an event holding the clock readings it used, the
 * recorder writes that event, and deliverEvent plays an event back with its stored readings in
 * place of the clock.
 */
#include "replay/input_log.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "controls/putter.h"
#include "game/game_state.h"
#include "simulation/frame_driver.h"
#include "support/game_fixture.h"

namespace pelmora {
namespace {

// The stream holds the string at its full length, so a NUL byte or a missing last newline reaches
// the parser just as the test wrote it.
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
        // What the log says is quoted with its control characters made visible.
        {head + "0 \x1b[2J 1 2 |\n", "line 2: the character '\\x1b' has no place in a log"},
        {head + "0 motion 1 2 |\r\r\n", "line 2: the character '\\r' has no place in a log"},
        {head + std::string("0 motion 1 2\0 |\n", 16), "line 2: the character '\\x00' has no place in a log"},
        {"pelmora-input 1\x1b]0;owned\x07\n", "line 1: version '1\\x1b]0;owned\\x07' is not supported (expected 2)"},
        {"pelmora-input " + std::string(100, '9') + "\n",
         "line 1: version '" + std::string(64, '9') + "...' is not supported (expected 2)"},
        {head + std::string(200, '9') + " motion 1 2 |\n",
         "line 2: step '" + std::string(64, '9') + "...' is not a whole number from 0 to 100000000"},
        // No line is read on past 1024 characters, the first or any other.
        {std::string(2000, 'x'), "line 1: longer than 1024 characters, more than any line the game writes"},
        {head + "0 motion 1 2 |" + std::string(1011, ' ') + "\n",
         "line 2: longer than 1024 characters, more than any line the game writes"},
    };
    for (const auto& c : cases) {
        const ParsedLog log = parse(c.text);
        EXPECT_EQ(log.error, c.error) << c.text;
        // A log is taken whole or not at all: the cases with a good event before the bad line must
        // still come back with no events.
        EXPECT_TRUE(log.events.empty());
    }
}

// A last line without its newline counts as cut off and is dropped with neither error nor warning,
// so the three whole events before it survive. Two of them share step 5: steps may repeat, they
// just may not go back.
TEST(InputLog, AGoodLogAndACutOffLastLine)
{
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

    EXPECT_EQ(parse("pelmora-input 2").error, "");   // only the version line, cut before its end
    // The longest line allowed: the 14 characters of the event and 1010 spaces make 1024, not
    // counting the newline. One more space is the failing case in the table of damaged logs.
    EXPECT_EQ(parse("pelmora-input 2\n0 motion 1 2 |" + std::string(1010, ' ') + "\n").events.size(), 1u)
        << "a line of 1024 characters is read";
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
    // Only the version line is treated more gently: events in an older log are held to the same
    // checks, with the same messages.
    EXPECT_EQ(parse("pelmora-input 1\n0 motion 1 |\n").error,
              "line 2: a motion event takes 2 numbers, then '|' and the clock readings");
    EXPECT_EQ(parse("pelmora-input 2\n0 motion 1 2 | 5\n").warning, "");
}

// One carriage return before the newline belongs to the line ending and is dropped, so both texts
// must give equal events. A second one is refused as a stray control character, as the damaged
// logs show.
TEST(InputLog, ACrlfLogReadsAsTheLogItWas)
{
    const ParsedLog crlf = parse("pelmora-input 2\r\n0 button 2 0 400 300 | 1000\r\n5 motion 400 330 |\r\n");
    const ParsedLog lf = parse("pelmora-input 2\n0 button 2 0 400 300 | 1000\n5 motion 400 330 |\n");
    ASSERT_EQ(crlf.error, "");
    ASSERT_EQ(crlf.events.size(), lf.events.size());
    for (std::size_t i = 0; i < lf.events.size(); ++i) {
        EXPECT_EQ(crlf.events[i].step, lf.events[i].step);
        EXPECT_EQ(crlf.events[i].clockReads, lf.events[i].clockReads);
        EXPECT_TRUE(std::equal(std::begin(crlf.events[i].args), std::end(crlf.events[i].args), lf.events[i].args));
    }
}

TEST(InputLog, OnlyARegularFileOrAPipeIsRead)
{
    const std::string folder = ::testing::TempDir();
    // The kind of file has to be settled before its contents are read, since /dev/zero never comes
    // to an end.
    struct Case { std::string path, error; } cases[] = {
        {folder, "is a folder, not a log"},
        {"/dev/zero", "is a device or another special file, not a log"},
        {"/dev/null", "is a device or another special file, not a log"},
        {folder + "pelmora_no_such.log", "cannot open the file: No such file or directory"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readInputLogFile(c.path).error, c.error) << c.path;

    const std::string pipe = folder + "pelmora_input_log_test.fifo";
    // mkfifo fails if the path already exists, so a pipe left by an interrupted run is removed
    // first.
    std::remove(pipe.c_str());
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Opening a pipe waits until its other end is opened too, so writer and reader need separate
    // threads. The temporary stream closes at the end of the statement, which gives the reader its
    // end of file.
    std::thread writer([&pipe] { std::ofstream(pipe) << "pelmora-input 2\n7 key 100 0 0 |\n"; });
    const ParsedLog piped = readInputLogFile(pipe);
    // The join comes before any check on the result: a failed ASSERT returns from the test, and
    // destroying a thread that is still joinable ends the whole program.
    writer.join();
    std::remove(pipe.c_str());
    EXPECT_EQ(piped.error, "");
    ASSERT_EQ(piped.events.size(), 1u);
    EXPECT_EQ(piped.events[0].step, 7u);
}

using InputRecording = testing::GameTest;

TEST_F(InputRecording, LiveEventsAreWrittenWithTheClockTheyReadAndReadBack)
{
    game.ball.moving = false;
    endStroke(game);
    platform.nowMs = 5000;
    // Each reading moves the fake clock on by 7 ms, so the number of readings shows in the log:
    // the button reads 5000, the key reads nothing and the motion reads 5007.
    platform.clockStepMs = 7;
    game.steps = 42;

    const std::string path = ::testing::TempDir() + "pelmora_input_log_test.log";
    InputRecorder kept;   // the page's record: the same writer, in memory
    kept.keepInMemory();
    {
        InputRecorder recorder;
        ASSERT_TRUE(recorder.open(path));
        // A braced list is evaluated from left to right, so all three events have acted on the
        // game, in this order, before the first one is written.
        for (const InputEvent& event :
             {handleLiveEvent(game, InputEvent::Kind::button, 2, 0, 400, 300),   // swing: reads the clock
              handleLiveEvent(game, InputEvent::Kind::key, 100, 5, 6),          // no reading
              handleLiveEvent(game, InputEvent::Kind::motion, 400, 310)}) {
            recorder.write(event);
            kept.write(event);
        }
    }
    std::ifstream in(path);
    std::stringstream written;
    written << in.rdbuf();
    EXPECT_EQ(written.str(),
              "pelmora-input 2\n42 button 2 0 400 300 | 5000\n42 key 100 5 6 |\n42 motion 400 310 | 5007\n");
    EXPECT_EQ(kept.text(), written.str());
    std::remove(path.c_str());
    // The motion's reading has replaced the button's 5000 as the start of the swing.
    EXPECT_EQ(game.putter.swingStartTime, 5007.0);
}

TEST_F(InputRecording, DeliveredEventsReadTheirRecordedClock)
{
    game.ball.moving = false;
    endStroke(game);
    // Built by hand in the order of a log line's numbers: args[0] is the button and args[3] the
    // height of the pointer, from which the next motion is measured.
    InputEvent press;
    press.kind = InputEvent::Kind::button;
    press.args[0] = 2;
    press.args[3] = 300;
    press.clockReads = {123456};
    deliverEvent(game, press);
    EXPECT_EQ(game.putter.swingStartTime, 123456.0);

    // The kind is left at its default, which has to be a motion for this event to strike. Its
    // reading is 100 ms after the press, hence the division by 100 in the expected speed.
    InputEvent push;
    push.args[0] = 0;
    push.args[1] = 270;   // 30 pixels up from the rest lift: a strike
    push.clockReads = {123556};
    deliverEvent(game, push);
    EXPECT_TRUE(game.ball.moving);
    EXPECT_NEAR(game.putter.swingSpeed, (putterMinLift - putterRestLift) / 100.0, 1e-15);
    EXPECT_EQ(platform.nowMs, 1000000u) << "the real (test) clock was not read";
}

}  // namespace
}  // namespace pelmora
