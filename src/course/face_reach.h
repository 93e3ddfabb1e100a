// course/face_reach.h — which faces the ball can reach at all in a step: tests of boxes that
// come before the exact face tests of the sweep, the settling and the pond, so that the faces
// far from the ball cost a few comparisons instead of their corners' angles.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>

#include "course/course.h"
#include "game/tuning.h"

namespace pelmora {

// Beyond what a ball can touch: far more than the face tests' own slack (the angle-sum test
// takes points within 3e-5 of this course's faces, see face_reach.cpp) and their rounding.
constexpr double reachMargin = 0.01;

// The box of the centre's path from `from` to `to`, grown by the ball's radius and the
// margin. A face whose box lies outside it is out of the ball's reach along that path.
class StepReach {
public:
    StepReach(Vec3 from, Vec3 to)
        : low(lesser(from.x, to.x) - grow, lesser(from.y, to.y) - grow, lesser(from.z, to.z) - grow),
          high(greater(from.x, to.x) + grow, greater(from.y, to.y) + grow, greater(from.z, to.z) + grow)
    {
    }
    explicit StepReach(Vec3 centre) : StepReach(centre, centre) {}   // a ball standing where it is

    bool meets(Vec3 boxMin, Vec3 boxMax) const
    {
        return boxMin.x <= high.x && boxMax.x >= low.x
            && boxMin.z <= high.z && boxMax.z >= low.z
            && boxMin.y <= high.y && boxMax.y >= low.y;
    }
    bool meets(const Face& face) const { return meets(face.boxMin, face.boxMax); }

private:
    static constexpr double grow = ballRadius + reachMargin;
    static double lesser(double a, double b) { return a < b ? a : b; }
    static double greater(double a, double b) { return a < b ? b : a; }

    Vec3 low;
    Vec3 high;
};

// The box of the object's faces that the sweep and the settling look at: all its faces when
// they stop the ball, and its catching face; none for the others. It holds them as they stand
// and, grown by their motion in the step, the path the sweep sees from them. The course takes
// it when the object is placed, and an object whose faces move takes it again after each move.
void boxFacesInReach(CourseObject& object);
// The same from the boxes of those faces alone, in the faces' order (a solid object's faces
// that wait to be built).
void boxFacesInReach(CourseObject& object, const Vec3* boxMins, const Vec3* boxMaxes, int count);

// The course's objects as the ball meets them, in the course's order: its own, or some as
// they will stand a step on. On the stack: the step makes a few of them.
class ObjectList {
public:
    explicit ObjectList(const Course& course) : count(course.objects.size())
    {
        if (count > maxCourseObjects)
            throw std::length_error("a course holds at most 32 objects");   // pushed there past Course::add
        for (std::size_t i = 0; i < count; ++i)
            items[i] = course.objects[i].get();
    }

    CourseObject* const* begin() const { return items.data(); }
    CourseObject* const* end() const { return items.data() + count; }
    void replace(std::size_t i, CourseObject* object) { items[i] = object; }

private:
    std::array<CourseObject*, maxCourseObjects> items;
    std::size_t count;
};

// Whether any face the sweep or the settling looks at may lie within the reach: of the
// course's objects, or of a list of them (some as they will stand a step on).
bool mayTouchAnyFace(const Course& course, const StepReach& reach);
bool mayTouchAnyFace(const ObjectList& objects, const StepReach& reach);

// Whether p, a point of the face's plane, can pass the face's angle-sum test at all: only
// within the margin of the face's box.
bool mayLieInFace(const Face& face, Vec3 p);

}  // namespace pelmora
