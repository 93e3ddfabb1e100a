#include "course/wall_block.h"

#include <GL/gl.h>

#include "course/face_reach.h"
#include "course/game.h"

namespace pelmora {

const Material blockMaterial = {{0.65f, 0.51f, 0.01f, 1}, {0.65f, 0.51f, 0.01f, 1}, {1, 1, 1, 1}, 10};

namespace {

constexpr int halfCycle = 120;               // steps from standing up to fully sunk
constexpr double slabHalfThickness = 0.02;   // the moving slab, either side of the corners' line

void drawBlock(const CourseObject& block)
{
    applyMaterial(blockMaterial);
    glPushMatrix();
    {
        block.drawFaces();
    }
    glPopMatrix();
}

// The drop is a triangle wave: fully sunk at step 120 of the cycle, standing on the wrap.
double dropAt(int counter, double height)
{
    if (counter < halfCycle)
        return height * counter / halfCycle;
    return height * (2 * halfCycle - counter) / halfCycle;
}

}  // namespace

WallBlock::WallBlock(Vec3 a, Vec3 b)
{
    kindTag = wallKindTag;
    position = a;
    cornerB = b;
    allocFaces(3);
    const Vec3 front[] = {a, Vec3(a.x, b.y, a.z), b, Vec3(b.x, a.y, b.z)};
    const Vec3 back[] = {a, Vec3(b.x, a.y, b.z), b, Vec3(a.x, b.y, a.z)};
    setFace(0, Face(front, 4));
    setFace(1, Face(back, 4));
    frameCounter = 0;
    computeBounds();
}

void WallBlock::update(Game& game)
{
    if (!moveAnswered(game.ball))
        collide(game, true);
}

void WallBlock::draw() const { drawBlock(*this); }

// The standing slab starts 0.1 either side of the corners' line; its box, kept for the whole
// run, is the one these first two faces give.
SlidingBlock::SlidingBlock(Vec3 a, Vec3 b)
{
    kindTag = slidingBlockKindTag;
    position = a;
    cornerB = b;
    allocFaces(10);
    const Vec3 front[] = {Vec3(a.x, a.y, a.z + 0.1), Vec3(a.x, b.y, a.z + 0.1),
                          Vec3(b.x, b.y, b.z + 0.1), Vec3(b.x, a.y, b.z + 0.1)};
    const Vec3 back[] = {Vec3(a.x, a.y, a.z - 0.1), Vec3(b.x, a.y, b.z - 0.1),
                         Vec3(b.x, b.y, b.z - 0.1), Vec3(a.x, b.y, a.z - 0.1)};
    setFace(0, Face(front, 4));
    setFace(1, Face(back, 4));
    frameCounter = 0;
    computeBounds();
}

// The slab moves, then meets the ball: a slab rising into the ball lifts it.
void SlidingBlock::update(Game& game)
{
    moveOneStep();
    if (!moveAnswered(game.ball))
        collide(game, true);
}

std::unique_ptr<CourseObject> SlidingBlock::asInNextStep() const
{
    auto next = std::make_unique<SlidingBlock>(*this);
    next->moveOneStep();
    return next;
}

// Its faces are built only when looked at. The box of the faces in reach comes from the
// slab's corners alone: each bound is a corner's coordinate whichever face's box it came
// through, and the boxes are only compared. Two opposite edges of the slab, its front
// side's first and third corners and its back side's, reach all its bounds.
void SlidingBlock::moveOneStep()
{
    const double previousDrop = dropAt(frameCounter, cornerB.y - position.y);
    frameCounter += 1;
    if (frameCounter == 2 * halfCycle)
        frameCounter = 0;
    const Slab slab = slabNow();
    const Vec3 bounding[] = {slab.corners[0], slab.corners[2], slab.corners[4], slab.corners[6]};
    Vec3 low;
    Vec3 high;
    Face::boxOfCorners(bounding, 4, &low, &high);
    faceMotion = Vec3(0, previousDrop - slab.drop, 0);
    boxFacesInReach(*this, &low, &high, 1);
    facesMoved();
}

SlidingBlock::Slab SlidingBlock::slabNow() const
{
    const Vec3 a = position;
    const Vec3 b = cornerB;
    const double height = b.y - a.y;
    Slab slab;
    slab.drop = dropAt(frameCounter, height);
    const double y0 = a.y - slab.drop;
    const double y1 = b.y - slab.drop;
    const double t = slabHalfThickness;
    slab.corners = {Vec3(a.x, y0, a.z + t), Vec3(a.x, y1, a.z + t), Vec3(b.x, y1, b.z + t), Vec3(b.x, y0, b.z + t),
                    Vec3(a.x, y0, a.z - t), Vec3(b.x, y0, b.z - t), Vec3(b.x, y1, b.z - t), Vec3(a.x, y1, a.z - t)};
    return slab;
}

void SlidingBlock::buildFaces(std::vector<Face>& list) const
{
    const auto& [p1, p2, p3, p4, q1, q2, q3, q4] = slabNow().corners;
    const Vec3 sideFront[] = {p1, p2, p3, p4};
    const Vec3 sideBack[] = {q1, q2, q3, q4};
    const Vec3 top[] = {p3, p2, q4, q3};
    const Vec3 endA[] = {p2, p1, q1, q4};
    const Vec3 endB[] = {p3, q3, q2, p4};
    list[0].assign(sideFront, 4);
    list[1].assign(sideBack, 4);
    list[2].assign(top, 4);
    list[3].assign(endA, 4);
    list[4].assign(endB, 4);   // no bottom face: faces 5 to 9 stay empty
}

void SlidingBlock::listState(StateList& list) const
{
    CourseObject::listState(list);
    for (int i = 0; i < changingFaces; ++i)
        listFace(list, "slidingBlock.face.vertexCount", "slidingBlock.face.corner", faces()[std::size_t(i)]);
}

void SlidingBlock::draw() const { drawBlock(*this); }

}  // namespace pelmora
