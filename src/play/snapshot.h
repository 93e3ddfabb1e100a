// play/snapshot.h — the whole state of a game at one step, to compare bit for bit or to go
// back to: every global the play depends on and every course object's own state.
// The drawing's own state (the camera's eye and distance, the display lists) and the frame
// pacing are not part of it: they never change how the game plays.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pelmora {

class GameSnapshot {
public:
    static GameSnapshot capture();
    void restore() const;     // onto the same course objects the snapshot was taken of

    bool operator==(const GameSnapshot& other) const { return bits == other.bits; }
    bool operator!=(const GameSnapshot& other) const { return bits != other.bits; }

    // The name of the first value that differs, with both values; empty when equal.
    std::string firstDifference(const GameSnapshot& other) const;

    // Every value's name and bit pattern in hexadecimal, one a line: for comparing the games
    // of two programs as text.
    std::string text() const;

private:
    std::vector<std::uint64_t> bits;   // every value's bit pattern, in a fixed order
};

// The game's counters, the ball's place to the last bit, and the whole state as text: what
// the browser and the desktop report at a game's ending, compared character for character.
std::string endingStateText();

}  // namespace pelmora
