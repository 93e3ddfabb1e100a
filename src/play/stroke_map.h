// play/stroke_map.h — what a map of the game shows, recorded while the game is played: the
// ball's path through every stroke, and where the penalties, the coins and the windmill's
// capture and throw happened. It watches the game between steps and changes nothing.
#pragma once

#include <string>
#include <vector>

#include "math/vec3.h"

namespace pelmora {

// Something that happened on the course during a stroke.
struct MapEvent {
    enum class Kind { water, outOfBounds, coin, windmillCapture, windmillThrow };

    Kind kind = Kind::water;
    int stroke = 0;            // the number of the stroke it happened in
    Vec3 where;                // the ball's lowest point (out of bounds: its last place on
                               // or above the course; a coin: the coin's centre)
    int coin = -1;             // coin only: its index, 0 to 2 in order of creation
};

// One stroke: its number as the game counts it (penalties included) and the ball's path,
// taken at every step, its points at least 0.001 apart but for the last. The path breaks
// where the ball is put somewhere else (back on the tee, thrown by the windmill): each piece
// is one unbroken run.
struct StrokePath {
    int number = 0;
    std::vector<std::vector<Vec3>> pieces;
};

struct StrokeMap {
    std::vector<StrokePath> strokes;   // in the order played
    std::vector<MapEvent> events;      // in the order they happened
    std::string ending;                // how the game ended, in a sentence
    bool holedOut = false;             // the last stroke ended in the hole
    int strokeCount = 0;               // the game's count and its coins when the record ended
    int coinsCollected = 0;
};

// Starts recording from the game as it stands now, forgetting any earlier record.
void startStrokeMap();
void stopStrokeMap();

// After every step of the game being played (never the demo planner's trial steps): the
// ball's place and what changed since the step before. Nothing while not recording.
void recordMapStep();

// The window's idle callback for a game played in it: the step, then its record.
void idleOnMap();

// Takes the ball's place as it stands (the game may be ending in the middle of a step) and
// notes the ending: the hole-out or the stroke limit when the game shows one, else otherwise.
void finishStrokeMap(const std::string& otherwise);

const StrokeMap& recordedStrokeMap();

}  // namespace pelmora
