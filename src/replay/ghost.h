// replay/ghost.h — a recorded game raced beside the player's: its own game value, never
// touching the player's, played stroke by stroke with the player's strokes. Its stroke n is
// struck when the player strikes stroke n, from where its stroke n − 1 came to rest; between
// its strokes it waits where it rests. What it scores is what its recording replays to.
#pragma once

#include <string>
#include <vector>

#include "replay/replay_driver.h"

namespace pelmora {

// Counts a game's strikes: the steps after which a ball that rested after the step before
// moves, with one more stroke counted (a penalty alone moves no resting ball).
class StrikeCounter {
public:
    void watch(const GameState& game);   // after every step
    int strikes() const { return count; }

private:
    bool wasResting = false;
    int strokesBefore = 0;
    int count = 0;
};

class Ghost {
public:
    explicit Ghost(std::vector<InputEvent> events);

    // After every step of the player's game, whose strikes it counts: the ghost takes its
    // step alongside while its ball rolls, plays on at once to its next strike when the
    // player has struck one more (so a stroke of its own still rolling when the player
    // strikes is followed by the next as soon as it rests), and otherwise waits where it rests.
    void follow(const GameState& player);

    const Game& game() const { return ghost; }
    int strikes() const { return counter.strikes(); }
    bool waiting() const;   // at rest, its next stroke not yet due (or none left)

    // The ghost's game played on to its end, or to where its recording leaves it resting.
    Game finalGame() const;

private:
    void stepOnce();

    Game ghost;
    ReplayCursor replay;
    StrikeCounter counter;         // its own strikes
    StrikeCounter playerCounter;   // the player's
    bool outOfInput = false;   // the recording has run out and the ball rests: nothing more comes
};

// How a game stands at its end, in the comparison's words: "5 strokes, won", "20 strokes, out
// of strokes", "3 strokes, lost", "2 strokes, unfinished".
std::string raceResult(const GameState& game);

// "You: 5 strokes, won. Ghost: 4 strokes, won."
std::string raceComparison(const GameState& player, const GameState& ghost);

}  // namespace pelmora
