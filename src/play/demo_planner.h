// play/demo_planner.h — the self-playing demo's stroke planner. Before each stroke it tries
// aims and swing speeds on a copy of the game, each as the very input a player would give,
// plays every try out until the ball rests, and keeps the stroke whose outcome scores best.
#pragma once

#include <cstdint>
#include <vector>

#include "play/input_log.h"

namespace pelmora {

// How widely one stroke decision searches. The defaults keep a decision within a second.
struct SearchSize {
    int aims = 63;          // coarse aims, one camera-key turn (0.1 radian) apart: a full circle
    int speeds = 8;         // coarse ball speeds, evenly spread on a log scale
    int finalists = 4;      // best coarse strokes that are refined further
    int refinements = 4;    // halvings of the aim and speed steps around each finalist
};

struct Stroke {
    double aim = 0.0;       // putterAngle the stroke is played with
    double speed = 0.0;     // ball speed it is struck with, course units per step
};

struct PlannedStroke {
    Stroke stroke;
    double score = 0.0;               // how good its outcome is; higher is better
    int tries = 0;                    // strokes simulated to choose it
    std::vector<InputEvent> events;   // the input that plays it, on steps from the decision on
};

// The ball lies over the hole's green (or beyond it, off the course's far corner).
bool onTheGreen();

// The clock reading an event at this step carries: the frame driver's pace of 13 steps per
// 50 ms, from a fixed start, so that a demo never depends on the real clock.
std::uint32_t demoClockMs(std::uint64_t step);

// The input of one stroke from a resting ball, its first event at firstStep: camera-key
// turns to bring the aim within 0.05 radian, a rotate gesture for the rest, then a swing
// whose draw-back and push timing strike the ball at about the stroke's speed.
std::vector<InputEvent> strokeEvents(const Stroke& stroke, std::uint64_t firstStep);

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
double scoreOutcome(const StrokeOutcome& outcome);   // reads the ball and the coins

// Searches the best stroke from the current state, where the ball rests. Leaves the game
// state exactly as it found it.
PlannedStroke planStroke(const SearchSize& size = SearchSize());

}  // namespace pelmora
