/*
 * Checks the geometry of single faces, the box test with its margin, and the box an object keeps
 * round its faces. No test steps the game: each builds its values by hand and compares the
 * resulting fields. squareAtHeight supplies faces whose centre, normal and box can be read off the
 * corners, and PlainObject makes CourseObject concrete, so the bounds and starting values seen
 * through it are the base class's own.
 */
#include "course/course_object.h"

#include <memory>

#include <gtest/gtest.h>

#include "support/game_fixture.h"

namespace pelmora {
namespace {

using testing::GameTest;

// A kind with faces filled by the test; its update does nothing.
class PlainObject : public CourseObject {
public:
    void update(Game&) override {}
    std::unique_ptr<CourseObject> clone() const override { return cloneOf(*this); }
};

// Seen from above the corners run clockwise, and that order turns the normal up. The first edge
// (4, 0, 0) crossed with the second (0, 0, 4) gives (0, -16, 0); the normal points the opposite
// way.
Face squareAtHeight(double y)
{
    const Vec3 corners[] = {Vec3(-2, y, -2), Vec3(2, y, -2), Vec3(2, y, 2), Vec3(-2, y, 2)};
    return Face(corners, 4);
}

TEST(Face, BuiltFromFourCornersOfAHorizontalSquare)
{
    const Face face = squareAtHeight(-0.35);
    EXPECT_EQ(face.vertexCount, 4);
    EXPECT_FALSE(face.empty());
    EXPECT_DOUBLE_EQ(face.centroid.x, 0.0);
    EXPECT_DOUBLE_EQ(face.centroid.y, -0.35);
    EXPECT_DOUBLE_EQ(face.centroid.z, 0.0);
    EXPECT_DOUBLE_EQ(face.normal.x, 0.0);
    EXPECT_DOUBLE_EQ(face.normal.y, 1.0);
    EXPECT_DOUBLE_EQ(face.normal.z, 0.0);
    EXPECT_DOUBLE_EQ(face.boxMin.x, -2.0);
    EXPECT_DOUBLE_EQ(face.boxMin.y, -0.35);
    EXPECT_DOUBLE_EQ(face.boxMax.z, 2.0);
    EXPECT_DOUBLE_EQ(face.boxMax.y, -0.35);
    EXPECT_DOUBLE_EQ(face.vertices[2].x, 2.0);
}

TEST(Face, ReversedCornersTurnTheNormalRound)
{
    const Vec3 corners[] = {Vec3(-2, 0, 2), Vec3(2, 0, 2), Vec3(2, 0, -2), Vec3(-2, 0, -2)};
    EXPECT_DOUBLE_EQ(Face(corners, 4).normal.y, -1.0);
}

TEST(Face, EmptyFaceHasNoCorners)
{
    const Face face;
    EXPECT_TRUE(face.empty());
    EXPECT_EQ(face.vertexCount, 0);
}

// Assigning over a face takes the new corners and their centre.
TEST(Face, ReplacedFaceTakesTheNewCorners)
{
    Face face = squareAtHeight(0.0);
    face = squareAtHeight(1.0);
    EXPECT_DOUBLE_EQ(face.vertices[0].y, 1.0);
    EXPECT_DOUBLE_EQ(face.centroid.y, 1.0);
}

TEST(Face, RebuiltInPlaceTakesTheNewCornersWhateverTheirCount)
{
    Face face = squareAtHeight(0.0);
    const Vec3 triangle[] = {Vec3(0, 3, 0), Vec3(3, 3, 0), Vec3(0, 3, 3)};
    face.assign(triangle, 3);
    EXPECT_EQ(face.vertexCount, 3);
    EXPECT_DOUBLE_EQ(face.centroid.x, 1.0);
    // The square it replaces lay at y = 0, so a box merely grown by the new corners would still
    // start at 0.
    EXPECT_DOUBLE_EQ(face.boxMin.y, 3.0);
    EXPECT_DOUBLE_EQ(face.boxMax.x, 3.0);
    EXPECT_DOUBLE_EQ(face.normal.y, 1.0);

    const Face square = squareAtHeight(2.0);
    face.assign(square.vertices.data(), 4);
    EXPECT_EQ(face.vertexCount, 4);
    EXPECT_DOUBLE_EQ(face.centroid.y, 2.0);
    EXPECT_DOUBLE_EQ(face.boxMin.x, -2.0);   // the old box is gone
    EXPECT_DOUBLE_EQ(face.normal.y, 1.0);
}

TEST(PointInBox, AllSixBoundsAreInclusiveAfterTheMargin)
{
    // Grown by 0.5 the box runs from (-0.5, -0.5, -0.5) to (1.5, 2.5, 3.5). These numbers are
    // exact in binary, so the cases on a bound test equality itself, free of rounding.
    const Vec3 lo(0, 0, 0), hi(1, 2, 3);
    struct Case { Vec3 p; bool inside; } cases[] = {
        {Vec3(0.5, 1, 1.5), true},       // well inside
        {Vec3(1.5, 1, 1.5), true},       // on boxMax.x + margin
        {Vec3(0.5, -0.5, 1.5), true},    // on boxMin.y − margin
        {Vec3(0.5, 1, 3.5), true},       // on boxMax.z + margin
        {Vec3(-0.5, 2.5, -0.5), true},   // a corner of the grown box
        {Vec3(1.5001, 1, 1.5), false},   // just past boxMax.x + margin
        {Vec3(0.5, 1, -0.5001), false},  // just past boxMin.z − margin
        {Vec3(0.5, 2.5001, 1.5), false}, // just past boxMax.y + margin
    };
    for (const auto& c : cases)
        EXPECT_EQ(pointInBox(c.p, lo, hi, 0.5), c.inside) << c.p.x << ", " << c.p.y << ", " << c.p.z;
}

TEST(PointInBox, FlatWallIsFoundThroughTheMargin)
{
    // The box has no thickness in x. The margin of 0.08 makes it reach from 1.92 to 2.08, which
    // takes 1.95 and leaves out 1.9.
    const Vec3 lo(2, -10, -2), hi(2, 0, 2);
    EXPECT_TRUE(pointInBox(Vec3(1.95, -0.15, 0), lo, hi, 0.08));
    EXPECT_FALSE(pointInBox(Vec3(1.9, -0.15, 0), lo, hi, 0.08));
}

TEST(CourseObject, BoxSpansItsFacesUpToTheFirstEmptyOne)
{
    PlainObject object;
    object.allocFaces(4);
    object.setFace(0, squareAtHeight(0.0));
    object.setFace(1, squareAtHeight(1.0));
    object.setFace(3, squareAtHeight(5.0));   // after the empty face: not part of the list
    object.computeBounds();
    EXPECT_DOUBLE_EQ(object.boxMin.x, -2.0);
    EXPECT_DOUBLE_EQ(object.boxMin.y, 0.0);
    EXPECT_DOUBLE_EQ(object.boxMax.y, 1.0);
    EXPECT_DOUBLE_EQ(object.boxMax.z, 2.0);
}

TEST(CourseObject, WithoutFilledFacesTheBoxHoldsNoPoint)
{
    PlainObject object;
    object.allocFaces(3);
    // With no face to take in, the box stays inverted, its low side at 10000 and its high side at
    // -10000, and a small margin cannot close that gap.
    object.computeBounds();
    EXPECT_DOUBLE_EQ(object.boxMin.x, 10000.0);
    EXPECT_DOUBLE_EQ(object.boxMin.y, 10000.0);
    EXPECT_DOUBLE_EQ(object.boxMax.z, -10000.0);
    EXPECT_FALSE(pointInBox(Vec3(0, 0, 0), object.boxMin, object.boxMax, 0.08));
}

TEST(CourseObject, NonCoinFieldsStartCleared)
{
    // PlainObject sets none of these, so the values are those CourseObject starts with.
    PlainObject object;
    EXPECT_NE(object.kindTag, 55);
    EXPECT_FALSE(object.collected);
    EXPECT_EQ(object.frameCounter, 0);
}

}  // namespace
}  // namespace pelmora
