#include "course/course_layout.h"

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
    ballX = 3.0;
    strokeCount = 7;
    coinsCollected = 2;
    layOutCourse();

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
    ASSERT_EQ(courseObjects.size(), 16u);
    for (size_t i = 0; i < courseObjects.size(); ++i) {
        const CourseObject& object = *courseObjects[i];
        EXPECT_EQ(typeid(object), cases[i].kind) << "object " << i + 1;
        EXPECT_DOUBLE_EQ(object.position.x, cases[i].position.x) << "object " << i + 1;
        EXPECT_DOUBLE_EQ(object.position.y, cases[i].position.y) << "object " << i + 1;
        EXPECT_DOUBLE_EQ(object.position.z, cases[i].position.z) << "object " << i + 1;
        EXPECT_EQ(object.kindTag == 55, cases[i].kind == typeid(Coin)) << "object " << i + 1;
    }

    EXPECT_EQ(coinsOnCourse, 3);
    EXPECT_EQ(coinsCollected, 0);
    EXPECT_EQ(strokeCount, 0);
    EXPECT_DOUBLE_EQ(ballX, 0.75);
    EXPECT_DOUBLE_EQ(ballY, 0.0);
    EXPECT_DOUBLE_EQ(ballZ, 0.0);
    EXPECT_DOUBLE_EQ(ballVelX, 0.0001);
    EXPECT_DOUBLE_EQ(ballVelY, 0.0001);
    EXPECT_DOUBLE_EQ(ballVelZ, 0.0001);
}

TEST_F(CourseLayout, CoinsAreNumberedAndColouredInTableOrder)
{
    layOutCourse();
    const Material* const colours[] = {&redCoinMaterial, &lightGreenMaterial, &blueCoinMaterial};
    for (int i = 0; i < 3; ++i) {
        const CourseObject& coin = *courseObjects[9 + i];
        EXPECT_EQ(coin.index, i);
        EXPECT_FALSE(coin.collected);
        EXPECT_EQ(&coinMaterial(coin.index), colours[i]);
    }
}

TEST_F(CourseLayout, FirstWallFacesBothWaysAndTheWaterFacesUp)
{
    layOutCourse();
    const CourseObject& firstWall = *courseObjects[0];
    EXPECT_DOUBLE_EQ(firstWall.faces[0].normal.x, 1.0);
    EXPECT_DOUBLE_EQ(firstWall.faces[1].normal.x, -1.0);   // the side the ball inside meets
    const CourseObject& water = *courseObjects[15];
    EXPECT_DOUBLE_EQ(water.faces[0].normal.y, 1.0);
    EXPECT_DOUBLE_EQ(water.boxMin.x, -2.0);
    EXPECT_DOUBLE_EQ(water.boxMax.z, 2.0);
}

}  // namespace
}  // namespace pelmora
