#include "course/course_layout.h"

#include <memory>

#include "course/coin.h"
#include "course/wall_block.h"
#include "course/water_hazard.h"
#include "course/windmill.h"

namespace pelmora {

Game freshGame()
{
    Game game;
    const auto place = [&game](auto object) { game.course.add(std::move(object)); };

    // the start area, x −4 … 2 and z −2 … 2
    place(std::make_unique<WallBlock>(Vec3(2, -10, 2), Vec3(2, 0, -2)));
    place(std::make_unique<WallBlock>(Vec3(2, -10, -2), Vec3(-4, 0, -2)));
    place(std::make_unique<WallBlock>(Vec3(-4, -10, -2), Vec3(-4, 0, 2)));
    place(std::make_unique<WallBlock>(Vec3(-4, -10, 2), Vec3(2, 0, 2)));
    // the hole's area, x −8 … −4 and z −6 … −2
    place(std::make_unique<WallBlock>(Vec3(-4, -10, -2), Vec3(-8, 0, -2)));
    place(std::make_unique<WallBlock>(Vec3(-8, -10, -2), Vec3(-8, 0, -6)));
    place(std::make_unique<WallBlock>(Vec3(-8, -10, -6), Vec3(-4, 0, -6)));
    place(std::make_unique<WallBlock>(Vec3(-4, -10, -6), Vec3(-4, 0, -2)));

    place(std::make_unique<Windmill>(Vec3(-2.8, -0.15, -0.2)));

    place(std::make_unique<Coin>(game.coinsOnCourse++, Vec3(0, -0.08, -1.2)));
    place(std::make_unique<Coin>(game.coinsOnCourse++, Vec3(0, -0.08, 1.2)));
    place(std::make_unique<Coin>(game.coinsOnCourse++, Vec3(-5.5, -0.23, -4.7)));

    place(std::make_unique<SlidingBlock>(Vec3(-0.1, -0.2, -0.1), Vec3(0.1, 0.1, 0.1)));
    place(std::make_unique<SlidingBlock>(Vec3(-0.1, -0.2, 1.7), Vec3(0.1, 0.4, 1.7)));
    place(std::make_unique<SlidingBlock>(Vec3(-0.1, -0.2, -1.7), Vec3(0.1, 0.4, -1.7)));

    const Vec3 water[] = {Vec3(-2, -0.35, -2), Vec3(2, -0.35, -2), Vec3(2, -0.35, 2), Vec3(-2, -0.35, 2)};
    place(std::make_unique<WaterHazard>(water, 4));
    return game;
}

}  // namespace pelmora
