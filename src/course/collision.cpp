// The ball against a course object's faces: a swept test along the path the ball's leading
// point covered in the last step, and the bounce off the face it crossed.
#include <algorithm>
#include <cmath>

#include "course/course_object.h"
#include "game/game_state.h"
#include "game/putter_state.h"
#include "physics/ball_motion.h"
#include "platform/sound.h"

namespace pelmora {

namespace {

constexpr double objectMargin = 2 * ballRadius;   // the ball's lowest point near the object box
constexpr double faceMargin = ballRadius;         // the leading point near the face box
constexpr double clearance = 1000 * 1e-06;        // the bounced centre ends 0.041 off the plane
constexpr double wallDamping = 0.6;               // share of the velocity a bounce keeps
constexpr double flatFaceNormalY = 0.97;          // a face this level can hold a resting ball
constexpr double parallelTolerance = 1e-06;
constexpr double vertexTolerance = 1e-06;
constexpr double angleSumTolerance = 10 * 1e-06;

Vec3 ballCentre() { return Vec3(ballX, ballY + ballRadius, ballZ); }
Vec3 ballVelocity() { return Vec3(ballVelX, ballVelY, ballVelZ); }

// The ball touched the face at hit, moving with v, along n (the face's normal, or from an edge
// or corner to the centre): put its centre just off the face, reflect and damp the approach,
// pull it along the face and rub it.
void bounceOff(Vec3 n, Vec3 hit, Vec3 v)
{
    skipGravityOnce = true;
    const Vec3 centre = hit + (ballRadius + clearance) * n;
    double approach = -dot(v, n);
    const double rebound = (1 + restitution) * approach;
    if (approach < contactSpeed)
        approach = 0;
    if (approach != 0)
        playSoundAsync("wall.wav");

    const Vec3 pull = gravity * n.y * n - Vec3(0, gravity, 0);
    Vec3 rub = v + rebound * n;
    setLength3(&rub.x, &rub.y, &rub.z, rollingFriction);
    const Vec3 bounced = wallDamping * (v + pull - rub + 2 * approach * n);
    ballVelX = bounced.x;
    ballVelY = bounced.y;
    ballVelZ = bounced.z;

    ballSpeed = length3(ballVelX, ballVelY, ballVelZ);
    if (ballSpeed < stopSpeed && approach == 0 && n.y > flatFaceNormalY)
        endStroke();   // come to rest on a flat top
    else
        ballMoving = true;
    rollStep = ballSpeed / ballRadius;

    ballX = centre.x;
    ballY = centre.y - ballRadius;
    ballZ = centre.z;
}

// A face moving into the resting ball carries it: it stays at rest, just off the face, and
// the putter waiting beside it goes with it.
void carryResting(Vec3 n, Vec3 hit)
{
    const Vec3 centre = hit + (ballRadius + clearance) * n;
    restBallX += centre.x - ballX;
    restBallY += centre.y - ballRadius - ballY;
    restBallZ += centre.z - ballZ;
    ballX = centre.x;
    ballY = centre.y - ballRadius;
    ballZ = centre.z;
}

// A face moving into the rolling ball pushes it: the ball goes on with the face's speed along
// n, its own across it. Moving with the top it rides on, it has come to rest there.
void pushAlong(Vec3 n, Vec3 hit, Vec3 v, Vec3 faceMotion)
{
    skipGravityOnce = true;
    const Vec3 centre = hit + (ballRadius + clearance) * n;
    const double approach = dot(faceMotion - v, n);
    if (approach >= contactSpeed)
        playSoundAsync("wall.wav");
    const Vec3 pushed = v + approach * n;
    ballVelX = pushed.x;
    ballVelY = pushed.y;
    ballVelZ = pushed.z;
    ballSpeed = length3(ballVelX, ballVelY, ballVelZ);
    const Vec3 riding = pushed - faceMotion;
    if (length3(riding.x, riding.y, riding.z) < stopSpeed && n.y > flatFaceNormalY)
        endStroke();
    else
        ballMoving = true;
    rollStep = ballSpeed / ballRadius;
    ballX = centre.x;
    ballY = centre.y - ballRadius;
    ballZ = centre.z;
}

// The first fraction t of the step, 0 to 1, at which |w + t·d| falls to the ball's radius while
// it shrinks; 0 when it is that small already and shrinking.
bool firstReach(Vec3 w, Vec3 d, double* t)
{
    const double a = dot(d, d);
    const double b = 2 * dot(w, d);
    const double c = dot(w, w) - ballRadius * ballRadius;
    if (c <= 0) {
        *t = 0;
        return b < 0;
    }
    if (b >= 0 || a == 0)
        return false;
    const double discriminant = b * b - 4 * a * c;
    if (discriminant < 0)
        return false;
    *t = (-b - std::sqrt(discriminant)) / (2 * a);
    return *t <= 1;
}

// w without its part along e.
Vec3 across(Vec3 w, Vec3 e) { return w - (dot(w, e) / dot(e, e)) * e; }

}  // namespace

bool CourseObject::collide(bool bounce) { return collideMoving(bounce, Vec3(0, 0, 0)); }

// The centre's path in the last step, relative to faces that moved by faceMotion and grown by
// the ball's radius, overlaps the object's box.
bool CourseObject::ballNearBox(Vec3 faceMotion) const
{
    const Vec3 end = ballCentre();
    const Vec3 start = Vec3(stepStartX, stepStartY + ballRadius, stepStartZ) + faceMotion;
    const double starts[] = {start.x, start.y, start.z};
    const double ends[] = {end.x, end.y, end.z};
    const double lows[] = {boxMin.x, boxMin.y, boxMin.z};
    const double highs[] = {boxMax.x, boxMax.y, boxMax.z};
    for (int axis = 0; axis < 3; ++axis) {
        if (std::max(starts[axis], ends[axis]) + ballRadius < lows[axis] ||
            std::min(starts[axis], ends[axis]) - ballRadius > highs[axis])
            return false;
    }
    return true;
}

bool CourseObject::collideMoving(bool bounce, Vec3 faceMotion)
{
    if (!pointInBox(Vec3(ballX, ballY, ballZ), boxMin, boxMax, objectMargin) && !ballNearBox(faceMotion))
        return false;
    bool contact = false;
    const int count = filledFaceCount();
    for (int i = 0; i < count; ++i) {
        if (faces[i].collideBall(bounce, faceMotion))
            contact = true;
    }
    return contact;
}

bool CourseObject::crossedByLeadingPoint() const
{
    if (!pointInBox(Vec3(ballX, ballY, ballZ), boxMin, boxMax, objectMargin))
        return false;
    bool contact = false;
    Vec3 hit;
    const int count = filledFaceCount();
    for (int i = 0; i < count; ++i)
        contact = faces[i].leadingPointCrossed(&hit) || contact;
    return contact;
}

bool Face::leadingPointCrossed(Vec3* hit) const
{
    const Vec3 leading = ballCentre() - ballRadius * normal;
    if (!pointInBox(leading, boxMin, boxMax, faceMargin))
        return false;
    return intersectSegment(leading, leading - ballVelocity(), hit) == 1 && containsPoint(*hit);
}

// The leading point's crossing decides first, as it always has; a touch it misses (a step
// longer than the ball, an edge or a corner, a face moving into the ball) is found by
// sweeping the whole ball along its step, relative to the face.
bool Face::collideBall(bool bounce, Vec3 faceMotion)
{
    const Vec3 v = ballVelocity();
    Vec3 hit;
    if (leadingPointCrossed(&hit)) {
        if (bounce)
            bounceOff(normal, hit, v);
        return true;
    }
    if (ballHeldByWindmill)
        return false;   // the windmill has the ball; its velocity waits for the throw
    // the centre's path in the last step, seen from the face
    const Vec3 from = Vec3(stepStartX, stepStartY + ballRadius, stepStartZ) + faceMotion;
    double t;
    Vec3 point;
    Vec3 direction;
    if (!sweptTouch(from, ballCentre() - from, &t, &point, &direction))
        return false;
    if (!bounce)
        return true;
    if (!ballMoving)
        carryResting(direction, point);
    else if (dot(faceMotion, direction) > 0)
        pushAlong(direction, point, v, faceMotion);
    else
        bounceOff(direction, point, v);
    return true;
}

bool Face::sweptTouch(Vec3 from, Vec3 move, double* t, Vec3* point, Vec3* direction) const
{
    const double start = dot(normal, from - centroid);   // the centre's height over the plane
    const double approach = -dot(normal, move);
    if (approach < parallelTolerance || start < 0 || start - approach > ballRadius)
        return false;   // not moving into the face from its front, or never within reach of it
    const double flatT = start > ballRadius ? (start - ballRadius) / approach : 0;
    const Vec3 foot = from + flatT * move - (start - flatT * approach) * normal;
    if (containsPoint(foot)) {
        *t = flatT;
        *point = foot;
        *direction = normal;
        return true;
    }
    bool touched = false;
    for (int i = 0; i < vertexCount; ++i) {
        const Vec3 a = vertices[i];
        const Vec3 e = vertices[(i + 1) % vertexCount] - a;
        double edgeT;
        if (firstReach(across(from - a, e), across(move, e), &edgeT) && (!touched || edgeT < *t)) {
            const double along = dot(from + edgeT * move - a, e) / dot(e, e);
            if (along >= 0 && along <= 1) {
                *t = edgeT;
                *point = a + along * e;
                touched = true;
            }
        }
        double cornerT;
        if (firstReach(from - a, move, &cornerT) && (!touched || cornerT < *t)) {
            *t = cornerT;
            *point = a;
            touched = true;
        }
    }
    if (!touched)
        return false;
    const Vec3 centre = from + *t * move;
    if (dot(normal, centre - centroid) < 0)
        return false;   // touched from behind: the face on the other side answers for it
    const Vec3 out = centre - *point;
    const double distance = length3(out.x, out.y, out.z);
    *direction = distance > 1e-9 ? (1 / distance) * out : normal;
    return true;
}

int Face::intersectSegment(Vec3 a, Vec3 b, Vec3* hit) const
{
    const Vec3 d = b - a;
    const Vec3 w = a - centroid;
    const double denominator = dot(normal, d);
    const double numerator = -dot(normal, w);
    if (absValue(denominator) < parallelTolerance)
        return numerator == 0 ? 2 : 0;
    const double t = numerator / denominator;
    if (t < 0 || t > 1)
        return 0;
    *hit = a + t * d;
    return 1;
}

// The angles the corners subtend at p add up to a full turn only when p is inside.
bool Face::containsPoint(Vec3 p) const
{
    double sum = 0;
    for (int i = 0; i < vertexCount; ++i) {
        const Vec3 a = vertices[i] - p;
        const Vec3 b = vertices[(i + 1) % vertexCount] - p;
        const double lengths = length3(a.x, a.y, a.z) * length3(b.x, b.y, b.z);
        if (lengths <= vertexTolerance)
            return true;   // p is at a corner
        sum += std::acos(dot(a, b) / lengths);
    }
    return absValue(2 * pi - sum) < angleSumTolerance;
}

}  // namespace pelmora
