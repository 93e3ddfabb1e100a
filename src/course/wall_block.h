// course/wall_block.h — fixed wall panels and the thin slabs that sink and rise on a cycle.
#pragma once

#include <array>

#include "course/course_object.h"

namespace pelmora {

extern const Material blockMaterial;   // the ochre of walls and sliding blocks

// A vertical panel from corner a (its lower edge at a.y) to corner b (upper edge at b.y),
// as two faces back to back so that the ball bounces off either side.
class WallBlock : public CourseObject {
public:
    WallBlock(Vec3 a, Vec3 b);

    void update(Game& game) override;  // bounces the ball
    void draw() const override;
    std::unique_ptr<CourseObject> clone() const override { return cloneOf(*this); }
    bool solid() const override { return true; }
    bool neverMoves() const override { return true; }

    Vec3 cornerB;                      // the second corner; position holds the first
};

// A slab 0.04 thick between the corners' x and z that sinks by its own height and rises
// again every 240 steps, its faces rebuilt at the current height when next looked at.
class SlidingBlock : public CourseObject {
public:
    SlidingBlock(Vec3 a, Vec3 b);

    void update(Game& game) override;  // moves the slab, then bounces the ball
    void draw() const override;
    std::unique_ptr<CourseObject> clone() const override { return cloneOf(*this); }
    void listState(StateList& list) const override;   // the faces it rebuilds
    bool solid() const override { return true; }
    std::unique_ptr<CourseObject> asInNextStep() const override;   // one step further in its cycle

    Vec3 cornerB;                      // the second corner; position holds the first

private:
    static constexpr int changingFaces = 5;   // the faces it rebuilds; the rest stay empty

    // The slab at the current height: its corners, the front side's four (from corner a's
    // foot, up, across and down) and then the back side's (from corner a's foot, across, up
    // and back), and the drop that sets the height.
    struct Slab {
        std::array<Vec3, 8> corners;
        double drop;
    };

    void moveOneStep();                // the next height of its cycle; its faces wait to be rebuilt there
    Slab slabNow() const;
    void buildFaces(std::vector<Face>& list) const override;
};

}  // namespace pelmora
