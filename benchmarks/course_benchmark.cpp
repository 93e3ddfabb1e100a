// Headless game steps over the full course: the 16 objects updated and tested against the
// ball every step, the ball rolling under the physics between strokes.
#include <cmath>

#include <benchmark/benchmark.h>

#include "course/course_layout.h"
#include "game/hole.h"
#include "platform/sound.h"
#include "simulation/frame_driver.h"

namespace pelmora {
namespace {

// Silent cues while the benchmark runs.
class QuietCourse {
public:
    QuietCourse() { installSoundPlayer([](const char*) {}); }
    ~QuietCourse() { installSoundPlayer({}); }
    QuietCourse(const QuietCourse&) = delete;
    QuietCourse& operator=(const QuietCourse&) = delete;

    Game game = freshGame();
};

void backToTheTee(Ball& ball)
{
    ball.place(teeX, -0.15, teeZ);
    ball.inHole = false;
    ball.heldByWindmill = false;
}

// A stroke from wherever the ball rests, each one turned a little further round.
void strike(GameState& game, int stroke)
{
    const double aim = stroke * 0.7;
    game.ball.velX = 0.03 * std::cos(aim);
    game.ball.velY = 0.0;
    game.ball.velZ = 0.03 * std::sin(aim);
    game.strokeCount = 0;
    game.ball.moving = true;
}

void BM_CourseStepBallRolling(benchmark::State& state)
{
    QuietCourse course;
    Game& game = course.game;
    backToTheTee(game.ball);
    int strokes = 0;
    for (auto _ : state) {
        stepGame(game);
        if (game.ended()) {   // holed out: the stepping goes on from the tee, the course as it is
            game.ending.reset();
            backToTheTee(game.ball);
        }
        if (!game.ball.moving)
            strike(game, ++strokes);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["strokes"] = strokes;
}
BENCHMARK(BM_CourseStepBallRolling);

void BM_CourseStepBallResting(benchmark::State& state)
{
    QuietCourse course;
    Game& game = course.game;
    backToTheTee(game.ball);
    game.ball.moving = false;
    for (auto _ : state)
        stepGame(game);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CourseStepBallResting);

}  // namespace
}  // namespace pelmora
