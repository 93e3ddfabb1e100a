// Writes a game that is lost in the hole, as a log for `pelmora --replay`: the demo's own play
// until the windmill has thrown the ball onto the hole's green with two coins, then the first
// of a spread of putts at the cup that sinks the ball there without the third coin. Searched
// afresh each time, so it follows the course's physics. Usage: lost_game FILE
#include <cmath>
#include <cstdio>
#include <vector>

#include "course/course_layout.h"
#include "demo/demo_driver.h"
#include "demo/demo_planner.h"
#include "platform/console.h"
#include "platform/sound.h"
#include "replay/input_log.h"
#include "simulation/frame_driver.h"

using namespace pelmora;

namespace {

constexpr std::uint64_t longestPutt = 20000;   // steps a putt may take to end the game

// Plays the putt's events from the resting ball; true when it sinks the ball and loses.
bool puttLoses(Game& game, const std::vector<InputEvent>& events)
{
    std::size_t next = 0;
    for (std::uint64_t step = 0; step < longestPutt; ++step) {
        while (next < events.size() && events[next].step <= game.steps)
            deliverEvent(game, events[next++]);
        if (next == events.size() && !game.ball.moving)
            return false;
        stepGame(game);
        if (game.ended())
            return *game.ending == Ending::lost;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: lost_game FILE\n");
        return 2;
    }
    InputRecorder recorder;
    if (!recorder.open(argv[1])) {
        std::fprintf(stderr, "lost_game: cannot write %s\n", argv[1]);
        return 2;
    }
    installSoundPlayer([](const char*) {});
    const SilencedConsole quiet;

    Game game = freshGame();
    Demo demo(SearchSize(), &recorder);
    while (game.ball.moving || !onTheGreen(game)) {
        demo.deliverInput(game);
        stepGame(game);
        if (game.ended()) {
            std::fprintf(stderr, "lost_game: the demo's game ended before its ball rested on the green\n");
            return 1;
        }
    }
    if (game.coinsCollected >= 3) {
        std::fprintf(stderr, "lost_game: the demo reached the green with every coin\n");
        return 1;
    }

    const Game green = game;
    const std::uint64_t firstStep = green.steps + 1;
    const double towardsHole = std::atan2(-(holeX - green.ball.x), -(holeZ - green.ball.z));
    for (int speedIndex = 0; speedIndex < 40; ++speedIndex) {
        const double speed = 0.004 * std::pow(1.08, speedIndex);
        for (int aimIndex = 0; aimIndex <= 60; ++aimIndex) {
            const double aim = towardsHole + (aimIndex % 2 ? 1 : -1) * 0.01 * ((aimIndex + 1) / 2);
            game = green;
            const std::vector<InputEvent> events = strokeEvents(game, Stroke{aim, speed}, firstStep);
            if (!puttLoses(game, events))
                continue;
            for (const InputEvent& event : events)
                recorder.write(event);
            return 0;
        }
    }
    std::fprintf(stderr, "lost_game: no putt from the green sank the ball without the third coin\n");
    return 1;
}
