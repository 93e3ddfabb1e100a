// demo/demo_planner.h — the self-playing demo's stroke planner. Before each stroke it tries
// aims and swing speeds on a copy of the game, each as the very input a player would give,
// plays every try out until the ball rests, and keeps the stroke whose outcome scores best.
// The search can be spread over many steps of the game, a slice at a time, while the world
// goes on moving; it then plans for the state the stroke will be struck from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "course/game.h"
#include "replay/input_log.h"

namespace pelmora {

// How widely one stroke decision searches. The coarse grid is wide where the outcomes change
// slowly; the refinement around the best of it finds the narrow ways.
struct SearchSize {
    int aims = 32;          // coarse aims about two camera-key turns (0.2 radian) apart: a full circle
    int speeds = 6;         // coarse ball speeds, evenly spread on a log scale
    int finalists = 2;      // best coarse strokes that are refined further
    int refinements = 5;    // halvings of the aim and speed steps around each finalist
};

struct Stroke {
    double aim = 0.0;       // putterAngle the stroke is played with
    double speed = 0.0;     // ball speed it is struck with, course units per step
};

struct PlannedStroke {
    Stroke stroke;
    double score = 0.0;               // how good its outcome is; higher is better
    int tries = 0;                    // strokes simulated to choose it
    std::uint64_t trialSteps = 0;     // game steps simulated by those tries
    std::vector<InputEvent> events;   // the input that plays it, on steps from the decision on
};

// The ball lies over the hole's green (or beyond it, off the course's far corner).
bool onTheGreen(const GameState& game);

// The clock reading an event at this step carries: the frame driver's pace of 13 steps per
// 50 ms, from a fixed start, so that a demo never depends on the real clock.
std::uint32_t demoClockMs(std::uint64_t step);

// The input of one stroke from a resting ball, its first event at firstStep: camera-key
// turns to bring the aim within 0.05 radian, a rotate gesture for the rest, then a swing
// whose draw-back and push timing strike the ball at about the stroke's speed.
std::vector<InputEvent> strokeEvents(const GameState& game, const Stroke& stroke, std::uint64_t firstStep);

// How good the state at the end of a simulated stroke is for winning the hole, given how
// the stroke went. Used by planStroke; exposed for its tests.
struct StrokeOutcome {
    bool struck = false;      // the swing hit the ball
    bool penalty = false;     // water or out of bounds cost a stroke
    bool ended = false;       // the game ended
    bool won = false;         // ... with the win
    double nearestPass = 1e9; // on the green with every coin: the least distance to the cup
                              // plus ten times the ball's speed there, over the stroke
};
double scoreOutcome(const Game& game, const StrokeOutcome& outcome);   // reads the ball and the coins

// One stroke decision, made a slice at a time. begin() takes a copy of the game as it will
// be after leadSteps more steps without input (the ball resting, the windmill and the blocks
// moving on); every work() tries strokes from that state, each in a copy of its own, for a
// bounded number of simulated steps. The game itself is never touched. The slices' sizes are
// counted in steps, never in time, so the same decision takes the same steps on every machine.
class StrokePlanner {
public:
    void begin(const Game& game, const SearchSize& size, std::uint64_t leadSteps);
    bool work(std::uint64_t stepBudget);   // true once every try has been played
    void finish();                         // ends the search with the best stroke so far
    bool done() const { return stage == Stage::done; }

    const PlannedStroke& plan() const { return result; }
    const Game& strikeState() const { return from; }   // what the plan is made from
    std::uint64_t strikeStep() const { return fromStep; }      // gameSteps of that state

private:
    enum class Stage { coarse, refining, done };

    struct Try {
        Stroke stroke;
        double score = -1e300;
    };

    // The try being played, kept between slices.
    struct Trial {
        bool underWay = false;
        std::vector<InputEvent> events;
        std::size_t nextEvent = 0;
        std::uint64_t steps = 0;
        int strokesBefore = 0;
        double nearestPass = 1e9;
        bool joined = false;   // the game below is the try's own, played on from its strike
        GameState atStrike;    // the resting state with the input up to the strike given
        std::size_t strikeEvent = 0;   // ... up to this event
        Game game;             // the try's own game
    };

    void startTrial();
    bool joinTrial(std::uint64_t* budget);   // false while the budget leaves the world short of the strike
    bool playTrial(std::uint64_t* budget);   // true when the try is over
    void endTrial();
    bool stepAhead(std::uint64_t* budget);   // the world one step further from the resting state
    void startRefining();
    void nextRefinement();
    void neighbourBatch();

    SearchSize size;
    Game from;
    std::uint64_t fromStep = 0;
    double aimSpacing = 0.0;        // between coarse aims, radians
    double coarseSpeedRatio = 2.0;  // between coarse speeds
    Stage stage = Stage::done;

    std::vector<Stroke> batch;      // strokes to try before the search can go on
    std::vector<Try> batchTries;    // ... and how those already tried scored
    std::vector<Try> coarse;        // the coarse tries, best first
    int finalist = 0;
    int round = 0;
    Try around;                     // the refinement's centre
    double aimStep = 0.0;
    double speedRatio = 1.0;

    // The world as it goes on from the resting state without input, a snapshot every frame:
    // until it touches the ball, the putter or the counts, every try's state up to its strike
    // is this world with the try's input given to the resting state alone (the input never
    // reaches the course's objects, and they read nothing of the putter or the camera).
    Game ahead;
    std::vector<Game> snapshots;    // ahead at fromStep, fromStep + 13, ...
    bool aheadUntouched = true;     // ahead's state is still from's, but for its steps

    Try best;
    Trial trial;
    PlannedStroke result;
};

// Searches the best stroke from the game, where the ball rests, all at once.
PlannedStroke planStroke(const Game& game, const SearchSize& size = SearchSize());

}  // namespace pelmora
