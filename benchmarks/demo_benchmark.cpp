// One stroke decision of the self-playing demo from the start: the ball settled on the tee,
// every candidate stroke played out on a copy of the game at the search's default size.
#include <benchmark/benchmark.h>

#include "course/course_layout.h"
#include "demo/demo_planner.h"
#include "simulation/frame_driver.h"

namespace pelmora {
namespace {

Game freshGameOnTheTee()
{
    Game game = freshGame();
    while (game.ball.moving)
        stepGame(game);
    return game;
}

void BM_DemoStrokeDecisionFromTheStart(benchmark::State& state)
{
    const Game game = freshGameOnTheTee();
    int tries = 0;
    std::uint64_t steps = 0;
    for (auto _ : state) {
        const PlannedStroke plan = planStroke(game);
        tries = plan.tries;
        steps = plan.trialSteps;
        benchmark::DoNotOptimize(plan.score);
    }
    state.counters["strokes_tried"] = tries;
    state.counters["steps_simulated"] = double(steps);
}
BENCHMARK(BM_DemoStrokeDecisionFromTheStart)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelmora
