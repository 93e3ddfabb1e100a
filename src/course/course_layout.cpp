#include "course/course_layout.h"

#include "course/coin.h"
#include "course/wall_block.h"
#include "course/water_hazard.h"
#include "course/windmill.h"
#include "game/game_state.h"

namespace pelmora {

namespace {

// The objects live until the process ends, so the list holds them by plain pointer.
void place(CourseObject* object) { courseObjects.push_back(object); }

}  // namespace

void layOutCourse()
{
    coinsOnCourse = 0;
    coinsCollected = 0;
    strokeCount = 0;
    ballX = 0.75;
    ballY = 0.0;
    ballZ = 0.0;
    ballVelX = 0.0001;
    ballVelY = 0.0001;
    ballVelZ = 0.0001;
    ballPlaced();

    // the start area, x −4 … 2 and z −2 … 2
    place(new WallBlock(Vec3(2, -10, 2), Vec3(2, 0, -2)));
    place(new WallBlock(Vec3(2, -10, -2), Vec3(-4, 0, -2)));
    place(new WallBlock(Vec3(-4, -10, -2), Vec3(-4, 0, 2)));
    place(new WallBlock(Vec3(-4, -10, 2), Vec3(2, 0, 2)));
    // the hole's area, x −8 … −4 and z −6 … −2
    place(new WallBlock(Vec3(-4, -10, -2), Vec3(-8, 0, -2)));
    place(new WallBlock(Vec3(-8, -10, -2), Vec3(-8, 0, -6)));
    place(new WallBlock(Vec3(-8, -10, -6), Vec3(-4, 0, -6)));
    place(new WallBlock(Vec3(-4, -10, -6), Vec3(-4, 0, -2)));

    place(new Windmill(Vec3(-2.8, -0.15, -0.2)));

    place(new Coin(Vec3(0, -0.08, -1.2)));
    place(new Coin(Vec3(0, -0.08, 1.2)));
    place(new Coin(Vec3(-5.5, -0.23, -4.7)));

    place(new SlidingBlock(Vec3(-0.1, -0.2, -0.1), Vec3(0.1, 0.1, 0.1)));
    place(new SlidingBlock(Vec3(-0.1, -0.2, 1.7), Vec3(0.1, 0.4, 1.7)));
    place(new SlidingBlock(Vec3(-0.1, -0.2, -1.7), Vec3(0.1, 0.4, -1.7)));

    const Vec3 water[] = {Vec3(-2, -0.35, -2), Vec3(2, -0.35, -2), Vec3(2, -0.35, 2), Vec3(-2, -0.35, 2)};
    place(new WaterHazard(water, 4));
}

}  // namespace pelmora
