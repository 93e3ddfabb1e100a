// tests/support/game_fixture.h — a fresh game for every test, with the outside world replaced.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "course/course_layout.h"
#include "math/vec3.h"
#include "play/game_ending.h"

namespace pelmora::testing {

// What the test's process-end hook throws instead of ending the process.
struct ProcessEnded {
    int code;
};

// Puts the ball's lowest point at p, moving by v every step, as if its last step had been v.
void placeBall(GameState& game, Vec3 p, Vec3 v);

// What the console shows for a game played: what its play printed, then its ending as the
// program tells it, when it has one.
template <typename Play>
std::string printedBy(const Game& game, Play play)
{
    ::testing::internal::CaptureStdout();
    play();
    if (game.ended())
        tellEnding(*game.ending, {});
    return ::testing::internal::GetCapturedStdout();
}

// Replays the recording at path headless from start, expecting the played game's ending, its
// printed words and its state, bit for bit; returns the replayed game.
Game expectReplaysAlike(const std::string& path, const Game& start, const Game& played, const std::string& printed);

// Installs a test clock, a recording sleep, a recording sound player and a throwing
// process end for its lifetime; restores the real ones when it goes.
class FakePlatform {
public:
    FakePlatform();
    ~FakePlatform();
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    std::uint32_t nowMs = 1000000;            // what currentTimeMs() returns
    std::uint32_t clockStepMs = 0;            // added to nowMs after every reading
    std::vector<std::uint32_t> sleeps;        // every sleepMs request
    std::vector<std::string> sounds;          // every cue started
};

// Base fixture: a fresh game on a fake platform.
class GameTest : public ::testing::Test {
protected:
    FakePlatform platform;
    Game game = freshGame();
};

}  // namespace pelmora::testing
