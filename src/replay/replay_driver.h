// replay/replay_driver.h — a game played from recorded input: the events handed to the game
// at the steps they were recorded at, and a whole game played so with no window.
#pragma once

#include <cstdint>
#include <vector>

#include "replay/input_log.h"
#include "simulation/frame_driver.h"

namespace pelmora {

// After the input runs out, how long a headless run waits for the ball to rest.
constexpr std::uint64_t restWaitSteps = 10000000;

// A recording on its way into a game.
class ReplayCursor {
public:
    ReplayCursor() = default;
    explicit ReplayCursor(std::vector<InputEvent> recorded) : events(std::move(recorded)) {}

    // Delivers the events due at the game's step; one due at an earlier step than the game
    // has reached is delivered at once. Each also goes to the recorder, when there is one.
    void deliverDue(GameState& game, InputRecorder* recorder = nullptr);
    bool finished() const { return next == events.size(); }

private:
    std::vector<InputEvent> events;
    std::size_t next = 0;   // the first not yet delivered
};

enum class ReplayEnd {
    rested,        // the recording ran out and the ball came to rest: "replay ended: ..."
    neverRested,   // ... and the ball did not rest within restWaitSteps
    gameEnded,     // the game reached an ending, which game.ending tells
};

// Plays the events with no window, no pacing and no pauses; afterStep sees the game after
// every step but the one an ending stops. A run that ends at rest, or never rests, prints
// "replay ended: ..." with the counters and the ball's place.
ReplayEnd runHeadless(Game& game, const std::vector<InputEvent>& events, const StepWatcher& afterStep = {});

// The replay's summary line for a game that has stopped where it is.
void printReplayEnd(const GameState& game, const char* why);

}  // namespace pelmora
