// course/game.h — one whole game as a value: its state and the course's objects with theirs.
// Two games are two values; a copy is a snapshot, and assigning it back goes back to it.
#pragma once

#include "course/course.h"
#include "game/game_state.h"

namespace pelmora {

struct Game : GameState {
    Course course;
};

}  // namespace pelmora
