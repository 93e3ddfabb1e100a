#include "course/wall_block.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include <gtest/gtest.h>

#include "game/game_state.h"
#include "support/game_fixture.h"

namespace pelmora {
namespace {

using testing::GameTest;
using testing::placeBall;

TEST(WallBlock, PanelHasTwoFacesBackToBack)
{
    struct Case { Vec3 a, b; Vec3 front; } cases[] = {
        {Vec3(2, -10, 2), Vec3(2, 0, -2), Vec3(1, 0, 0)},      // a panel in the plane x = 2
        {Vec3(-4, -10, 2), Vec3(2, 0, 2), Vec3(0, 0, 1)},      // a panel in the plane z = 2
    };
    for (const auto& c : cases) {
        const WallBlock wall(c.a, c.b);
        EXPECT_NEAR(wall.faces()[0].normal.x, c.front.x, 1e-12);
        EXPECT_NEAR(wall.faces()[0].normal.z, c.front.z, 1e-12);
        EXPECT_NEAR(wall.faces()[1].normal.x, -c.front.x, 1e-12);
        EXPECT_NEAR(wall.faces()[1].normal.z, -c.front.z, 1e-12);
        EXPECT_TRUE(wall.faces()[2].empty());
        EXPECT_DOUBLE_EQ(wall.boxMin.y, -10.0);
        EXPECT_DOUBLE_EQ(wall.boxMax.y, 0.0);
    }
}

class SlidingBlockCycle : public GameTest {};

TEST_F(SlidingBlockCycle, TopSinksAndRisesOverTwoHundredFortySteps)
{
    SlidingBlock block(Vec3(-0.1, -0.2, 1.7), Vec3(0.1, 0.4, 1.7));
    struct Case { int updates; double top; int counter; } cases[] = {
        {60, 0.1, 60},     // half way down
        {120, -0.2, 120},  // fully sunk: the top at a.y
        {180, 0.1, 180},   // half way up
        {240, 0.4, 0},     // the wrap: standing again, counter back to 0
        {300, 0.1, 60},    // the next cycle
    };
    int done = 0;
    for (const auto& c : cases) {
        for (; done < c.updates; ++done)
            block.update(game);
        const Face& top = block.faces()[2];
        EXPECT_NEAR(top.normal.y, 1.0, 1e-12);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(top.vertices[i].y, c.top, 1e-12) << c.updates << " updates";
        EXPECT_EQ(block.frameCounter, c.counter);
    }
}

TEST_F(SlidingBlockCycle, UpdateBuildsFiveThinFacesAndKeepsTheStandingBox)
{
    SlidingBlock block(Vec3(-0.1, -0.2, 1.7), Vec3(0.1, 0.4, 1.7));
    const Vec3 boxMin = block.boxMin;
    const Vec3 boxMax = block.boxMax;
    EXPECT_DOUBLE_EQ(boxMin.z, 1.6);
    EXPECT_DOUBLE_EQ(boxMax.z, 1.8);
    EXPECT_FALSE(block.faces()[1].empty());
    EXPECT_TRUE(block.faces()[2].empty());

    for (int i = 0; i < 90; ++i)
        block.update(game);

    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(block.faces()[i].empty()) << i;
    for (int i = 5; i < 10; ++i)
        EXPECT_TRUE(block.faces()[i].empty()) << i;
    EXPECT_NEAR(block.faces()[0].centroid.z, 1.72, 1e-12);   // sides 0.02 either side
    EXPECT_NEAR(block.faces()[1].centroid.z, 1.68, 1e-12);
    EXPECT_NEAR(block.faces()[0].normal.z, 1.0, 1e-12);
    EXPECT_NEAR(block.faces()[1].normal.z, -1.0, 1e-12);
    EXPECT_NEAR(block.faces()[3].normal.x, -1.0, 1e-12);     // the end at corner a
    EXPECT_NEAR(block.faces()[4].normal.x, 1.0, 1e-12);      // the end at corner b
    EXPECT_DOUBLE_EQ(block.boxMin.y, boxMin.y);
    EXPECT_DOUBLE_EQ(block.boxMax.y, boxMax.y);
    EXPECT_DOUBLE_EQ(block.boxMax.z, boxMax.z);
}

// Fully sunk, the slab reaches down to −0.8, but the box kept from the standing block ends
// at −0.2: its side is only met by a ball whose lowest point is within 0.08 of that.
TEST_F(SlidingBlockCycle, SunkSideIsMetOnlyNearTheStandingBox)
{
    SlidingBlock block(Vec3(-0.1, -0.2, 1.7), Vec3(0.1, 0.4, 1.7));
    for (int i = 0; i < 120; ++i)
        block.update(game);
    struct Case { double lowestY; bool contact; } cases[] = {
        {-0.25, true},    // within the margin below the box
        {-0.5, false},    // through the sunk side, far below the box
    };
    for (const auto& c : cases) {
        // the leading point 1.71, a step ago 1.73: across the side at 1.72
        placeBall(game, Vec3(0.0, c.lowestY, 1.75), Vec3(0.0, 0.0, -0.02));
        EXPECT_EQ(block.collide(game, true), c.contact) << c.lowestY;
        EXPECT_EQ(game.ball.velZ > 0.0, c.contact) << c.lowestY;
    }
}

bool sameBits(Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool sameBits(const Face& a, const Face& b)
{
    if (a.vertexCount != b.vertexCount || !sameBits(a.normal, b.normal) || !sameBits(a.centroid, b.centroid) ||
        !sameBits(a.boxMin, b.boxMin) || !sameBits(a.boxMax, b.boxMax))
        return false;
    for (int i = 0; i < a.vertexCount; ++i)
        if (!sameBits(a.vertices[std::size_t(i)], b.vertices[std::size_t(i)]))
            return false;
    return true;
}

// A block builds its faces only when they are looked at: looked at now and then, or in a copy
// made while they wait, or in one assigned over built faces, they are bit for bit those of
// a block looked at after every update; and its box of faces in reach is theirs, grown by
// the step's motion, exactly.
TEST_F(SlidingBlockCycle, FacesBuiltWhenLookedAtAreThoseOfEveryStep)
{
    const Vec3 a(-0.1, -0.2, 1.7), b(0.1, 0.4, 1.7);
    SlidingBlock everyStep(a, b);
    SlidingBlock seldom(a, b);
    SlidingBlock assigned(a, b);
    const int lookedAt[] = {1, 2, 60, 119, 120, 121, 239, 240, 241, 500};
    int done = 0;
    for (const int updates : lookedAt) {
        for (; done < updates; ++done) {
            everyStep.update(game);
            everyStep.faces();
            seldom.update(game);
        }
        const SlidingBlock copied = seldom;   // made while the faces wait
        assigned.update(game);
        assigned.faces();
        assigned = seldom;
        Vec3 low(1e300, 1e300, 1e300), high(-1e300, -1e300, -1e300);
        for (int i = 0; i < 10; ++i) {
            const Face& face = everyStep.faces()[std::size_t(i)];
            EXPECT_TRUE(sameBits(seldom.faces()[std::size_t(i)], face)) << updates << " updates, face " << i;
            EXPECT_TRUE(sameBits(copied.faces()[std::size_t(i)], face)) << updates << " updates, face " << i;
            EXPECT_TRUE(sameBits(assigned.faces()[std::size_t(i)], face)) << updates << " updates, face " << i;
            if (face.empty())
                continue;
            low = Vec3(std::min(low.x, face.boxMin.x), std::min(low.y, face.boxMin.y), std::min(low.z, face.boxMin.z));
            high = Vec3(std::max(high.x, face.boxMax.x), std::max(high.y, face.boxMax.y), std::max(high.z, face.boxMax.z));
        }
        const double motion = std::abs(seldom.faceMotion.y);
        EXPECT_GT(motion, 0.0) << updates;
        EXPECT_TRUE(sameBits(seldom.reachMin, Vec3(low.x, low.y - motion, low.z))) << updates;
        EXPECT_TRUE(sameBits(seldom.reachMax, Vec3(high.x, high.y + motion, high.z))) << updates;
    }
}

}  // namespace
}  // namespace pelmora
