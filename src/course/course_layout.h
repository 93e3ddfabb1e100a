// course/course_layout.h — the one hole laid out: a fresh game, the ball on the tee, the
// counters at nought and the 16 objects in place.
#pragma once

#include "course/game.h"

namespace pelmora {

Game freshGame();   // the program, the tests, the tools and the planner all start from it

}  // namespace pelmora
