/*
 * Pins down the course and starting state that a fresh game gives, since other code can depend on
 * the order of the objects. The tests compare each object's type, position and tag with a table,
 * then look closer at the coins, a wall and the water by their index in that list. The last test
 * fills the list to its limit.
 */
#include "course/course_layout.h"

#include <memory>
#include <stdexcept>
#include <typeinfo>

#include <gtest/gtest.h>

#include "course/coin.h"
#include "course/wall_block.h"
#include "course/water_hazard.h"
#include "course/windmill.h"
#include "game/game_state.h"
#include "support/game_fixture.h"

namespace pelmora {
namespace {

using testing::GameTest;

class CourseLayout : public GameTest {};

TEST_F(CourseLayout, SixteenObjectsInTheOrderTheyAreUpdated)
{
    struct Case { const std::type_info& kind; Vec3 position; } cases[] = {
        {typeid(WallBlock), Vec3(2, -10, 2)},
        {typeid(WallBlock), Vec3(2, -10, -2)},
        {typeid(WallBlock), Vec3(-4, -10, -2)},
        {typeid(WallBlock), Vec3(-4, -10, 2)},
        {typeid(WallBlock), Vec3(-4, -10, -2)},
        {typeid(WallBlock), Vec3(-8, -10, -2)},
        {typeid(WallBlock), Vec3(-8, -10, -6)},
        {typeid(WallBlock), Vec3(-4, -10, -6)},
        {typeid(Windmill), Vec3(-2.8, -0.15, -0.2)},
        {typeid(Coin), Vec3(0, -0.08, -1.2)},
        {typeid(Coin), Vec3(0, -0.08, 1.2)},
        {typeid(Coin), Vec3(-5.5, -0.23, -4.7)},
        {typeid(SlidingBlock), Vec3(-0.1, -0.2, -0.1)},
        {typeid(SlidingBlock), Vec3(-0.1, -0.2, 1.7)},
        {typeid(SlidingBlock), Vec3(-0.1, -0.2, -1.7)},
        {typeid(WaterHazard), Vec3(0, 0, 0)},
    };
    // Must stop the test on failure: the loop below indexes the table by object number, and a
    // longer course would read past its end.
    ASSERT_EQ(game.course.objects.size(), 16u);
    for (size_t i = 0; i < game.course.objects.size(); ++i) {
        const CourseObject& object = *game.course.objects[i];
        // typeid on a reference to a polymorphic base gives the type of the actual object, so a
        // wall and a sliding block at the same place would still be told apart.
        EXPECT_EQ(typeid(object), cases[i].kind) << "object " << i + 1;
        EXPECT_DOUBLE_EQ(object.position.x, cases[i].position.x) << "object " << i + 1;
        EXPECT_DOUBLE_EQ(object.position.y, cases[i].position.y) << "object " << i + 1;
        EXPECT_DOUBLE_EQ(object.position.z, cases[i].position.z) << "object " << i + 1;
        // Checked in both directions: a coin must carry tag 55, and an object of another type must
        // not.
        EXPECT_EQ(object.kindTag == 55, cases[i].kind == typeid(Coin)) << "object " << i + 1;
    }

    EXPECT_EQ(game.coinsOnCourse, 3);
    EXPECT_EQ(game.coinsCollected, 0);
    EXPECT_EQ(game.strokeCount, 0);
    EXPECT_DOUBLE_EQ(game.ball.x, 0.75);
    EXPECT_DOUBLE_EQ(game.ball.y, 0.0);
    EXPECT_DOUBLE_EQ(game.ball.z, 0.0);
    // The ball starts with a small speed on each axis, not at rest.
    EXPECT_DOUBLE_EQ(game.ball.velX, 0.0001);
    EXPECT_DOUBLE_EQ(game.ball.velY, 0.0001);
    EXPECT_DOUBLE_EQ(game.ball.velZ, 0.0001);
}

TEST_F(CourseLayout, CoinsAreNumberedAndColouredInTableOrder)
{
    const Material* const colours[] = {&redCoinMaterial, &lightGreenMaterial, &blueCoinMaterial};
    for (int i = 0; i < 3; ++i) {
        // The coins sit at 9 to 11 in the table above, so an object inserted before them shifts
        // this offset. Their own numbers still run from 0 to 2, and those choose the colour.
        const CourseObject& coin = *game.course.objects[9 + i];
        EXPECT_EQ(coin.index, i);
        EXPECT_FALSE(coin.collected);
        EXPECT_EQ(&coinMaterial(coin.index), colours[i]);
    }
}

TEST_F(CourseLayout, FirstWallFacesBothWaysAndTheWaterFacesUp)
{
    const CourseObject& firstWall = *game.course.objects[0];
    // The order of the faces is part of what is tested: 0 looks along +x and 1 along -x.
    EXPECT_DOUBLE_EQ(firstWall.faces()[0].normal.x, 1.0);
    EXPECT_DOUBLE_EQ(firstWall.faces()[1].normal.x, -1.0);   // the side the ball inside meets
    const CourseObject& water = *game.course.objects[15];
    EXPECT_DOUBLE_EQ(water.faces()[0].normal.y, 1.0);
    EXPECT_DOUBLE_EQ(water.boxMin.x, -2.0);
    EXPECT_DOUBLE_EQ(water.boxMax.z, 2.0);
}

// The step keeps its lists of the course's objects on the stack, room for 32: a 33rd is refused.
TEST_F(CourseLayout, TheCourseTakesUpTo32Objects)
{
    // The layout already holds 16 objects, so this adds 16 more. Repeated coin number 0 is
    // accepted.
    while (game.course.objects.size() < maxCourseObjects)
        game.course.add(std::make_unique<Coin>(0, Vec3(0, 0, 0)));
    EXPECT_THROW(game.course.add(std::make_unique<Coin>(0, Vec3(0, 0, 0))), std::length_error);
    // The refused object must leave the list as it was, at its limit.
    EXPECT_EQ(game.course.objects.size(), maxCourseObjects);
}

}  // namespace
}  // namespace pelmora
