#include "replay/ghost.h"

#include <utility>

#include "course/course_layout.h"
#include "simulation/frame_driver.h"

namespace pelmora {

namespace {

// Steps a waiting ghost may take to reach its next strike: as long as a replay waits for a
// ball to rest, far beyond any recorded pause.
constexpr std::uint64_t longestWaitSteps = restWaitSteps;

bool resting(const GameState& game) { return !game.ball.moving && !game.ball.heldByWindmill; }

}  // namespace

void StrikeCounter::watch(const GameState& game)
{
    if (wasResting && game.ball.moving && game.strokeCount > strokesBefore)
        ++count;
    wasResting = !game.ball.moving;
    strokesBefore = game.strokeCount;
}

Ghost::Ghost(std::vector<InputEvent> events) : ghost(freshGame()), replay(std::move(events)) {}

bool Ghost::waiting() const { return ghost.ended() || outOfInput || resting(ghost); }

void Ghost::stepOnce()
{
    replay.deliverDue(ghost);
    stepGame(ghost);
    counter.watch(ghost);
    if (replay.finished() && resting(ghost))
        outOfInput = true;
}

void Ghost::follow(const GameState& player)
{
    playerCounter.watch(player);
    const int playerStrikes = playerCounter.strikes();
    if (ghost.ended() || outOfInput)
        return;
    if (!resting(ghost)) {
        stepOnce();   // rolling (or held by the windmill) alongside the player's ball
        return;
    }
    if (counter.strikes() >= playerStrikes)
        return;       // its next stroke waits for the player's
    const int target = counter.strikes() + 1;
    for (std::uint64_t step = 0; step < longestWaitSteps && counter.strikes() < target; ++step) {
        stepOnce();
        if (ghost.ended() || outOfInput)
            return;
    }
}

Game Ghost::finalGame() const
{
    Ghost onward = *this;
    for (std::uint64_t step = 0; step < longestWaitSteps && !onward.ghost.ended() && !onward.outOfInput; ++step)
        onward.stepOnce();
    return onward.ghost;
}

std::string raceResult(const GameState& game)
{
    std::string result = std::to_string(game.strokeCount) + (game.strokeCount == 1 ? " stroke, " : " strokes, ");
    if (!game.ended())
        return result + "unfinished";
    switch (*game.ending) {
    case Ending::won: return result + "won";
    case Ending::lost: return result + "lost";
    case Ending::strokeLimit: break;
    }
    return result + "out of strokes";
}

std::string raceComparison(const GameState& player, const GameState& ghost)
{
    return "You: " + raceResult(player) + ". Ghost: " + raceResult(ghost) + ".";
}

}  // namespace pelmora
