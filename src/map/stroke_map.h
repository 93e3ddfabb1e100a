// map/stroke_map.h — what a map of the game shows, recorded while the game is played: the
// ball's path through every stroke, and where the penalties, the coins and the windmill's
// capture and throw happened. It watches the game between steps and changes nothing.
#pragma once

#include <string>
#include <vector>

#include "course/game.h"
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
    Course course;                     // the course's objects as the record ended (the blocks where they stood)
};

// Records one game's map, watching it between its steps.
class StrokeMapRecorder {
public:
    // Starts recording from the game as it stands now, forgetting any earlier record.
    void start(const Game& game);
    void stop() { recording = false; }
    bool started() const { return recording; }

    // After every step of the game being played (never the demo planner's trial steps): the
    // ball's place and what changed since the step before. Nothing while not recording.
    void recordStep(const Game& game);

    // Takes the ball's place as it stands (the game may be ending in the middle of a step)
    // and notes the ending: the hole-out or the stroke limit when the game shows one, else
    // otherwise.
    void finish(const Game& game, const std::string& otherwise);

    const StrokeMap& map() const { return record; }

private:
    // What the record compares with after the next step.
    struct Watched {
        Vec3 ball = Vec3(0, 0, 0);
        int strokeCount = 0;
        int coinsCollected = 0;
        bool heldByWindmill = false;
        int waterCounter = 0;   // the water's count: 1 with the splash, back to 0 as the ball is put on the tee
    };

    void watchGame(const Game& game, Watched* now) const;
    void rememberCollected(const Game& game);   // what the next coin count's change is compared with
    int currentStroke() const;
    void note(MapEvent::Kind kind, const Vec3& where, int coin = -1);
    void extendPath(const Vec3& ball, bool jumped);
    void noteCoinsTaken(const Game& game);
    void recordChanges(const Game& game);

    bool recording = false;   // a map is being made
    StrokeMap record;         // what has been recorded so far
    Watched previous;         // the game as the last record left it
    Watched latest;           // the game as this record finds it
    Vec3 lastOnCourse = Vec3(0, 0, 0);   // the ball's last place on or above one of the three areas
    int water = -1;           // the course's water in the list, found as the record starts
    std::vector<bool> taken;  // every object's collected as the coin count last left it, in list order
};

}  // namespace pelmora
