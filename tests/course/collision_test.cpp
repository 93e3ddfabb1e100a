#include <gtest/gtest.h>

#include "controls/putter.h"
#include "course/course_object.h"
#include "course/wall_block.h"
#include "game/game_state.h"
#include "support/game_fixture.h"

namespace pelmora {
namespace {

using testing::GameTest;
using testing::placeBall;

// A 2 × 2 panel in the plane x = 0, its normal +x.
Face panelFacingPlusX()
{
    const Vec3 corners[] = {Vec3(0, -1, 1), Vec3(0, 1, 1), Vec3(0, 1, -1), Vec3(0, -1, -1)};
    return Face(corners, 4);
}

// A 2 × 2 floor at y = 0, its normal up.
Face floorFacingUp()
{
    const Vec3 corners[] = {Vec3(-1, 0, -1), Vec3(1, 0, -1), Vec3(1, 0, 1), Vec3(-1, 0, 1)};
    return Face(corners, 4);
}

// Puts the ball so that its leading point towards the face is at q.
void putLeadingPoint(GameState& game, const Face& face, Vec3 q, Vec3 velocity)
{
    const Vec3 centre = q + 0.04 * face.normal;
    placeBall(game, Vec3(centre.x, centre.y - 0.04, centre.z), velocity);
}

class WallBounce : public GameTest {};

// The ball's leading point is 0.04 ahead of its centre; it crossed x = 0 halfway through the step.
TEST_F(WallBounce, ReflectsDampsAndPlacesTheBallInFrontOfTheWall)
{
    const Face wall = panelFacingPlusX();
    placeBall(game, Vec3(0.03, 0.2, 0.3), Vec3(-0.02, 0, 0));
    game.ball.moving = false;

    EXPECT_TRUE(wall.collideBall(game, true));

    EXPECT_NEAR(game.ball.velX, 0.011985, 1e-12);
    EXPECT_NEAR(game.ball.velY, -0.00009, 1e-12);
    EXPECT_NEAR(game.ball.velZ, 0.0, 1e-15);
    EXPECT_NEAR(game.ball.speed, 0.0119853, 1e-7);
    EXPECT_NEAR(game.ball.rollStep, 0.29963, 1e-5);
    EXPECT_NEAR(game.ball.x, 0.041, 1e-12);   // the centre 0.041 in front of the plane
    EXPECT_NEAR(game.ball.y, 0.2, 1e-12);
    EXPECT_NEAR(game.ball.z, 0.3, 1e-12);
    EXPECT_TRUE(game.ball.skipGravityOnce);
    EXPECT_TRUE(game.ball.moving);
    EXPECT_EQ(platform.sounds, std::vector<std::string>{"wall.wav"});
}

TEST_F(WallBounce, GlancingContactKeepsNoReboundAndPlaysNoSound)
{
    const Face wall = panelFacingPlusX();
    placeBall(game, Vec3(0.0399, 0.2, 0.0), Vec3(-0.0003, 0, 0));

    EXPECT_TRUE(wall.collideBall(game, true));

    // 0.6 × (v + pull − rub) with the rub along +x: the ball still creeps into the wall
    EXPECT_NEAR(game.ball.velX, 0.6 * (-0.0003 - 2.5e-5), 1e-15);
    EXPECT_NEAR(game.ball.velY, 0.6 * -0.00015, 1e-15);
    EXPECT_NEAR(game.ball.x, 0.041, 1e-12);
    EXPECT_TRUE(platform.sounds.empty());
}

TEST_F(WallBounce, CrossingFromTheBackSideComesOutInFront)
{
    const Face wall = panelFacingPlusX();
    placeBall(game, Vec3(0.05, 0.2, 0.0), Vec3(0.02, 0, 0));   // moving along the normal

    EXPECT_TRUE(wall.collideBall(game, true));

    EXPECT_NEAR(game.ball.velX, 0.6 * (0.02 + 2.5e-5), 1e-12);
    EXPECT_NEAR(game.ball.x, 0.041, 1e-12);
    EXPECT_TRUE(platform.sounds.empty());
}

// The leading point's crossing alone, and the whole ball swept along its step, which also
// meets the face's edges and a face the leading point crossed before the step.
TEST_F(WallBounce, ContactDependsOnWhereThePathCrossesThePlane)
{
    struct Case { Vec3 lowest; Vec3 velocity; bool crossed, touched; const char* what; } cases[] = {
        {Vec3(0.04, 0.2, 0), Vec3(-0.02, 0, 0), true, true, "leading point on the plane now (t = 0)"},
        {Vec3(0.02, 0.2, 0), Vec3(-0.02, 0, 0), true, true, "leading point on the plane a step ago (t = 1)"},
        {Vec3(0.0401, 0.2, 0), Vec3(-0.02, 0, 0), false, false, "not reached the plane yet"},
        {Vec3(0.0199, 0.2, 0), Vec3(-0.02, 0, 0), false, true, "in the face already and moving deeper"},
        {Vec3(0.03, 0.96, 1.0), Vec3(-0.02, 0, 0), true, true, "through the corner (0, 1, 1)"},
        {Vec3(0.03, 0.98, 0), Vec3(-0.02, 0, 0), false, true, "over the top edge, lower than its radius"},
        {Vec3(0.03, 1.0, 0), Vec3(-0.02, 0, 0), false, false, "over the top edge, clear of it"},
        {Vec3(0.03, 0.2, -1.02), Vec3(-0.02, 0, 0), false, true, "beside the side edge, closer than its radius"},
        {Vec3(-0.5, 0.2, 0), Vec3(-0.6, 0, 0), false, true, "through the face in one long step"},
        {Vec3(0.04, 0.2, 0), Vec3(0, 0, 0), false, false, "at rest on the plane"},
        {Vec3(0.04, 0.2, 0), Vec3(0, 0.01, 0.01), false, false, "moving parallel to the plane"},
        {Vec3(-0.03, 0.2, 0), Vec3(-0.02, 0, 0), false, false, "behind the face, moving away"},
    };
    for (const auto& c : cases) {
        const Face wall = panelFacingPlusX();
        placeBall(game, c.lowest, c.velocity);
        game.ball.moving = true;
        EXPECT_EQ(wall.collideBall(game, false), c.crossed) << c.what;
        EXPECT_EQ(wall.touchedByBall(game), c.touched) << c.what;
        EXPECT_DOUBLE_EQ(game.ball.x, c.lowest.x) << c.what;   // a test without bounce moves nothing
    }
}

TEST_F(WallBounce, SlowBallComesToRestOnlyOnAFlatTop)
{
    const Face flat = floorFacingUp();
    placeBall(game, Vec3(0.2, -0.0001, 0.2), Vec3(0.0002, -0.0003, 0));
    game.ball.moving = true;
    EXPECT_TRUE(flat.collideBall(game, true));
    EXPECT_FALSE(game.ball.moving);            // the stroke ended on the top
    EXPECT_DOUBLE_EQ(game.putter.restBallX, 0.2);    // recorded before the ball is set on the face
    EXPECT_NEAR(game.ball.y, 0.001, 1e-12);

    // tilted so that its normal's y is about 0.958
    const Vec3 corners[] = {Vec3(-1, -0.3, -1), Vec3(1, 0.3, -1), Vec3(1, 0.3, 1), Vec3(-1, -0.3, 1)};
    const Face steep(corners, 4);
    ASSERT_LT(steep.normal.y, 0.97);
    putLeadingPoint(game, steep, Vec3(0.0, -0.0001, 0.0), Vec3(0.0002, -0.0003, 0));
    game.ball.moving = false;
    EXPECT_TRUE(steep.collideBall(game, true));
    EXPECT_TRUE(game.ball.moving);
}

TEST(ContainsPoint, AngleSumInsideAndOutsideTheSquare)
{
    const Face floor = floorFacingUp();
    struct Case { Vec3 p; bool inside; } cases[] = {
        {Vec3(0, 0, 0), true},
        {Vec3(0.99, 0, -0.99), true},
        {Vec3(1, 0, 1), true},        // a corner counts at once
        {Vec3(1.01, 0, 0), false},
        {Vec3(3, 0, 3), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(floor.containsPoint(c.p), c.inside) << c.p.x << ", " << c.p.z;
}

TEST(IntersectSegment, ReportsNoPointOnePointOrALineInThePlane)
{
    const Face floor = floorFacingUp();
    Vec3 hit(9, 9, 9);
    EXPECT_EQ(floor.intersectSegment(Vec3(0.5, 1, 0), Vec3(0.5, -3, 0), &hit), 1);
    EXPECT_DOUBLE_EQ(hit.x, 0.5);
    EXPECT_DOUBLE_EQ(hit.y, 0.0);
    EXPECT_EQ(floor.intersectSegment(Vec3(0, 1, 0), Vec3(0, 0.5, 0), &hit), 0);
    EXPECT_EQ(floor.intersectSegment(Vec3(0, 0, 0), Vec3(5, 0, 5), &hit), 2);
    EXPECT_EQ(floor.intersectSegment(Vec3(0, 1, 0), Vec3(5, 1, 5), &hit), 0);
}

class ObjectCollision : public GameTest {};

TEST_F(ObjectCollision, FarFromTheBoxNoFaceIsTried)
{
    const WallBlock wall(Vec3(2, -10, 2), Vec3(2, 0, -2));
    placeBall(game, Vec3(1.9, -0.15, 0), Vec3(0.5, 0, 0));   // a path through the wall, but 0.1 off the box
    EXPECT_FALSE(wall.collide(game, true));
    EXPECT_DOUBLE_EQ(game.ball.velX, 0.5);
}

TEST_F(ObjectCollision, WithoutBounceContactChangesNothing)
{
    const WallBlock wall(Vec3(2, -10, 2), Vec3(2, 0, -2));
    placeBall(game, Vec3(1.97, -0.15, 0.5), Vec3(0.02, 0, 0));
    EXPECT_TRUE(wall.collide(game, false));
    EXPECT_DOUBLE_EQ(game.ball.x, 1.97);
    EXPECT_DOUBLE_EQ(game.ball.velX, 0.02);
    EXPECT_FALSE(game.ball.skipGravityOnce);
    EXPECT_TRUE(platform.sounds.empty());

    EXPECT_TRUE(wall.collide(game, true));
    EXPECT_LT(game.ball.velX, 0.0);
    EXPECT_NEAR(game.ball.x, 2 - 0.041, 1e-12);   // the centre 0.041 in front of the wall's inner face
    EXPECT_EQ(platform.sounds, std::vector<std::string>{"wall.wav"});
}

}  // namespace
}  // namespace pelmora
