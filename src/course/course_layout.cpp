#include "course/course_layout.h"

#include "app/game_state.h"

namespace pelmora {

void layOutCourse()
{
    strokeCount = 0;
    coinsCollected = 0;
    ballX = 0.75;
    ballY = 0.0;
    ballZ = 0.0;
    ballVelX = 0.0001;
    ballVelY = 0.0001;
    ballVelZ = 0.0001;
}

}  // namespace pelmora
