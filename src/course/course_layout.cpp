/*
 * Builds the starting game by walking the layout tables and handing each new object to the course,
 * which takes ownership of it.
 */
#include "course/course_layout.h"

#include <memory>

#include "course/coin.h"
#include "course/wall_block.h"
#include "course/water_hazard.h"
#include "course/windmill.h"
#include "game/hole.h"

namespace pelmora {

Game freshGame()
{
    Game game;
    const auto place = [&game](auto object) { game.course.add(std::move(object)); };
    for (const Span& wall : walls)
        place(std::make_unique<WallBlock>(wall.a, wall.b));
    place(std::make_unique<Windmill>(windmillPlace));
    // The post-increment numbers the coins from 0 and leaves the counter at how many were placed.
    for (const Vec3& coin : coinPlaces)
        place(std::make_unique<Coin>(game.coinsOnCourse++, coin));
    for (const Span& block : slidingBlocks)
        place(std::make_unique<SlidingBlock>(block.a, block.b));
    place(std::make_unique<WaterHazard>(waterCorners, int(sizeof waterCorners / sizeof waterCorners[0])));
    return game;
}

}  // namespace pelmora
