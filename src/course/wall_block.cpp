#include "course/wall_block.h"

#include <GL/gl.h>

#include "course/face_reach.h"
#include "course/game.h"

namespace pelmora {

const Material blockMaterial = {{0.65f, 0.51f, 0.01f, 1}, {0.65f, 0.51f, 0.01f, 1}, {1, 1, 1, 1}, 10};

namespace {

constexpr int halfCycle = 120;               // steps from standing up to fully sunk
constexpr double slabHalfThickness = 0.02;   // the moving slab, either side of the corners' line
constexpr int changingFaces = 5;             // the faces rebuilt every step; the rest stay empty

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
    faces[0] = Face(front, 4);
    faces[1] = Face(back, 4);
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
    faces[0] = Face(front, 4);
    faces[1] = Face(back, 4);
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

void SlidingBlock::moveOneStep()
{
    const Vec3 a = position;
    const Vec3 b = cornerB;
    const double height = b.y - a.y;
    const double previousDrop = dropAt(frameCounter, height);
    frameCounter += 1;
    if (frameCounter == 2 * halfCycle)
        frameCounter = 0;
    const double drop = dropAt(frameCounter, height);

    const double y0 = a.y - drop;
    const double y1 = b.y - drop;
    const double t = slabHalfThickness;
    const Vec3 p1(a.x, y0, a.z + t), p2(a.x, y1, a.z + t), p3(b.x, y1, b.z + t), p4(b.x, y0, b.z + t);
    const Vec3 q1(a.x, y0, a.z - t), q2(b.x, y0, b.z - t), q3(b.x, y1, b.z - t), q4(a.x, y1, a.z - t);
    const Vec3 sideFront[] = {p1, p2, p3, p4};
    const Vec3 sideBack[] = {q1, q2, q3, q4};
    const Vec3 top[] = {p3, p2, q4, q3};
    const Vec3 endA[] = {p2, p1, q1, q4};
    const Vec3 endB[] = {p3, q3, q2, p4};
    faces[0].assign(sideFront, 4);
    faces[1].assign(sideBack, 4);
    faces[2].assign(top, 4);
    faces[3].assign(endA, 4);
    faces[4].assign(endB, 4);   // no bottom face: faces 5 to 9 stay empty

    faceMotion = Vec3(0, previousDrop - drop, 0);
    boxFacesInReach(*this);
}

void SlidingBlock::listState(StateList& list) const
{
    CourseObject::listState(list);
    for (int i = 0; i < changingFaces; ++i)
        listFace(list, "slidingBlock.face.vertexCount", "slidingBlock.face.corner", faces[std::size_t(i)]);
}

void SlidingBlock::draw() const { drawBlock(*this); }

}  // namespace pelmora
