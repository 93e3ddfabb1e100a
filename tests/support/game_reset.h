// tests/support/game_reset.h — the game's globals back at their start, for the tests and the
// benchmarks alike (no test framework needed).
#pragma once

namespace pelmora::testing {

// Puts every global of the game back to its start value and empties courseObjects.
void resetGameState();

}  // namespace pelmora::testing
