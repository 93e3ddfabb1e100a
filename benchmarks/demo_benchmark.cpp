// One stroke decision of the self-playing demo from the start: the ball settled on the tee,
// every candidate stroke played out on a copy of the game at the search's default size.
#include <benchmark/benchmark.h>

#include "app/demo_planner.h"
#include "app/frame_driver.h"
#include "app/game_state.h"
#include "app/replay_driver.h"
#include "controls/camera.h"
#include "course/course_object.h"
#include "math/vec3.h"
#include "physics/ball_motion.h"

namespace pelmora {
namespace {

// Other benchmarks leave their ball anywhere: a fresh game, settled on the tee.
void freshGameOnTheTee()
{
    for (CourseObject* object : courseObjects)
        delete object;
    courseObjects.clear();
    ballMoving = true;
    ballInHole = false;
    ballHeldByWindmill = false;
    skipGravityOnce = false;
    gravity = 0.00015;
    cameraAngle = pi / 2;
    gameSteps = 0;
    setUpHeadlessGame();
    while (ballMoving)
        stepGame();
}

void BM_DemoStrokeDecisionFromTheStart(benchmark::State& state)
{
    freshGameOnTheTee();
    int tries = 0;
    for (auto _ : state) {
        const PlannedStroke plan = planStroke();
        tries = plan.tries;
        benchmark::DoNotOptimize(plan.score);
    }
    state.counters["strokes_tried"] = tries;
}
BENCHMARK(BM_DemoStrokeDecisionFromTheStart)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelmora
