// tests/support/game_fixture.h — a clean game for every test, with the outside world replaced.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "math/vec3.h"
#include "play/snapshot.h"
#include "support/game_reset.h"

namespace pelmora::testing {

// What the test's process-end hook throws instead of ending the process.
struct ProcessEnded {
    int code;
};

// How a game played by a test ended: the exit code (−1 if it did not end), what it printed,
// and its state afterwards.
struct Ending {
    int code = -1;
    std::string printed;
    GameSnapshot state;
};

// Runs play, catching the game's ending and its console output.
template <typename Play>
Ending playToTheEnd(Play play)
{
    Ending ending;
    ::testing::internal::CaptureStdout();
    try {
        play();
    } catch (const ProcessEnded& ended) {
        ending.code = ended.code;
    }
    ending.printed = ::testing::internal::GetCapturedStdout();
    ending.state = GameSnapshot::capture();
    return ending;
}

// Puts the ball's lowest point at p, moving by v every step, as if its last step had been v.
void placeBall(Vec3 p, Vec3 v);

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

// Base fixture: a reset game on a fake platform.
class GameTest : public ::testing::Test {
protected:
    GameTest() { resetGameState(); }
    ~GameTest() override { resetGameState(); }

    FakePlatform platform;
};

}  // namespace pelmora::testing
