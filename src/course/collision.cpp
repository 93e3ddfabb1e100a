// The ball against a course object's faces: a swept test along the path the ball's leading
// point covered in the last step, and the bounce off the face it crossed.
#include <cmath>

#include "course/course_object.h"
#include "game/game_state.h"
#include "math/rounded_trig.h"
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

// The ball's leading point crossed the face at hit, moving with v: put its centre just in
// front of the plane, reflect and damp the approach, pull it along the face and rub it.
void bounceOff(const Face& face, Vec3 hit, Vec3 v)
{
    const Vec3 n = face.normal;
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

}  // namespace

bool CourseObject::collide(bool bounce)
{
    if (!pointInBox(Vec3(ballX, ballY, ballZ), boxMin, boxMax, objectMargin))
        return false;
    bool contact = false;
    const int count = filledFaceCount();
    for (int i = 0; i < count; ++i) {
        if (faces[i].collideBall(bounce))
            contact = true;
    }
    return contact;
}

bool Face::collideBall(bool bounce)
{
    const Vec3 v = ballVelocity();
    const Vec3 leading = ballCentre() - ballRadius * normal;
    if (!pointInBox(leading, boxMin, boxMax, faceMargin))
        return false;
    Vec3 hit;
    if (intersectSegment(leading, leading - v, &hit) != 1)
        return false;
    if (!containsPoint(hit))
        return false;
    if (bounce)
        bounceOff(*this, hit, v);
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
        sum += roundedAcos(dot(a, b) / lengths);
    }
    return absValue(2 * pi - sum) < angleSumTolerance;
}

}  // namespace pelmora
