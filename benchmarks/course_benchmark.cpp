// Headless game steps over the full course: the 16 objects updated and tested against the
// ball every step, the ball rolling under the physics between strokes.
#include <cmath>

#include <benchmark/benchmark.h>

#include "course/course_layout.h"
#include "course/course_object.h"
#include "game/game_state.h"
#include "math/vec3.h"
#include "platform/clock.h"
#include "platform/process.h"
#include "platform/sound.h"
#include "simulation/frame_driver.h"

namespace pelmora {
namespace {

struct GameEnded {};   // thrown by the process-end hook: the ball was holed out

// Silent cues, no pause and no exit while the benchmark runs.
class QuietCourse {
public:
    QuietCourse()
    {
        installSoundPlayer([](const char*) {});
        installSleep([](std::uint32_t) {});
        installProcessEnd([](int) { throw GameEnded{}; });
        if (courseObjects.empty())
            layOutCourse();
    }
    ~QuietCourse()
    {
        installSoundPlayer({});
        installSleep({});
        installProcessEnd({});
    }
};

void backToTheTee()
{
    ballX = 0.75;
    ballY = -0.15;
    ballZ = 0.0;
    ballInHole = false;
    ballHeldByWindmill = false;
}

// A stroke from wherever the ball rests, each one turned a little further round.
void strike(int stroke)
{
    const double aim = stroke * 0.7;
    ballVelX = 0.03 * std::cos(aim);
    ballVelY = 0.0;
    ballVelZ = 0.03 * std::sin(aim);
    strokeCount = 0;
    ballMoving = true;
}

void BM_CourseStepBallRolling(benchmark::State& state)
{
    const QuietCourse course;
    backToTheTee();
    int strokes = 0;
    for (auto _ : state) {
        try {
            stepGame();
        } catch (const GameEnded&) {
            backToTheTee();
        }
        if (!ballMoving)
            strike(++strokes);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["strokes"] = strokes;
}
BENCHMARK(BM_CourseStepBallRolling);

void BM_CourseStepBallResting(benchmark::State& state)
{
    const QuietCourse course;
    backToTheTee();
    ballMoving = false;
    for (auto _ : state)
        stepGame();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CourseStepBallResting);

}  // namespace
}  // namespace pelmora
