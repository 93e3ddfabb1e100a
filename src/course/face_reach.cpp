// Why a face outside the reach can be passed over: every exact test answers only through a
// point P of the face and a centre C of the ball's path with |C − P| ≤ r (the ball's radius).
//
// - The sweep (Face::sweptTouch from the path's start to its end) takes a touch at a fraction
//   t of 0 to 1 (past 1 only by rounding, which the sweep treats as no touch), so C lies on the
//   path, within the path's box. P is the foot of C on the plane, r or less away, which the
//   angle-sum test let through; or a point of an edge or a corner, r away at the root of the
//   distance, or less when the ball started within reach (nearing an edge while sliding along
//   it). Which side of the face the centre is on plays no part (the windmill's house walls
//   from within). A moving block's faces stand at their end place, with their boxes, when
//   the sweep looks at them; the sweep moves the path's start by the block's motion: the box
//   of that path is the one to test: that is the path of the ball's own step with its start
//   moved by the faces' motion, whose box lies within the step's own box grown by the
//   motion's size on each axis.
// - The settling (keepBallOutOfFaces) moves the ball off a face only when the nearest point P
//   of the face, the foot the angle-sum test let through or a point of an edge, is nearer the
//   centre than r; it tests the centre where it is then.
// - The pond lets its angle-sum test look only at the foot of the ball's lowest point, P = C.
//
// An edge's or a corner's P lies in the face's box. A foot lies there too, or just outside
// it: the angle-sum test takes a point at a corner when |a|·|b| ≤ 1e-6 (within 2.5e-5 of it,
// the shortest edge being the blocks' 0.04), and a point off an edge of length L by δ when
// the angles, short of a full turn by about 8δ/L, are within 1e-5 of it (δ ≤ 1.25e-5 on the
// longest, the walls' 10). With rounding (1e-12 of the course's size), every such P is
// within the margin of the face's box and C within r of P: the face's box meets the path's
// box grown by r and the margin, on every axis.
//
// The course's test looks at each object's box of those faces, which holds each of their
// boxes grown by the faces' motion, against the box of the step's path: when it meets none,
// no face of the course meets its path's box, nor the box of the path its faces see.
#include "course/face_reach.h"

#include <algorithm>
#include <cmath>

namespace pelmora {

namespace {

// Empty: its lowest corner above its highest, so that no box meets it until a face is taken in.
constexpr double farAway = 1e300;

void takeIntoBox(Vec3 boxMin, Vec3 boxMax, Vec3* low, Vec3* high)
{
    low->x = std::min(low->x, boxMin.x);
    low->y = std::min(low->y, boxMin.y);
    low->z = std::min(low->z, boxMin.z);
    high->x = std::max(high->x, boxMax.x);
    high->y = std::max(high->y, boxMax.y);
    high->z = std::max(high->z, boxMax.z);
}

void keepReach(CourseObject& object, Vec3 low, Vec3 high)
{
    const Vec3 motion(std::abs(object.faceMotion.x), std::abs(object.faceMotion.y), std::abs(object.faceMotion.z));
    object.reachMin = Vec3(low.x - motion.x, low.y - motion.y, low.z - motion.z);
    object.reachMax = Vec3(high.x + motion.x, high.y + motion.y, high.z + motion.z);
}

}  // namespace

void boxFacesInReach(CourseObject& object)
{
    Vec3 low(farAway, farAway, farAway);
    Vec3 high(-farAway, -farAway, -farAway);
    if (object.solid()) {
        for (const Face& face : object.faces()) {
            if (face.empty())
                break;
            takeIntoBox(face.boxMin, face.boxMax, &low, &high);
        }
    }
    if (const Face* catching = object.catchingFace())
        takeIntoBox(catching->boxMin, catching->boxMax, &low, &high);
    keepReach(object, low, high);
}

void boxFacesInReach(CourseObject& object, const Vec3* boxMins, const Vec3* boxMaxes, int count)
{
    Vec3 low(farAway, farAway, farAway);
    Vec3 high(-farAway, -farAway, -farAway);
    for (int i = 0; i < count; ++i)
        takeIntoBox(boxMins[i], boxMaxes[i], &low, &high);
    keepReach(object, low, high);
}

bool mayTouchAnyFace(const Course& course, const StepReach& reach)
{
    for (const auto& object : course.objects)
        if (reach.meets(object->reachMin, object->reachMax))
            return true;
    return false;
}

bool mayTouchAnyFace(const ObjectList& objects, const StepReach& reach)
{
    for (const CourseObject* object : objects)
        if (reach.meets(object->reachMin, object->reachMax))
            return true;
    return false;
}

bool mayLieInFace(const Face& face, Vec3 p) { return pointInBox(p, face.boxMin, face.boxMax, reachMargin); }

}  // namespace pelmora
