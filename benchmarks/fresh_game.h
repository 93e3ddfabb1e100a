// Benchmarks share one process and each leaves the game wherever it stopped: this lays out a
// fresh course with the ball back at the start.
#pragma once

#include "play/replay_driver.h"
#include "support/game_reset.h"

namespace pelmora {

inline void startFreshGame()
{
    testing::resetGameState();
    setUpHeadlessGame();
}

}  // namespace pelmora
