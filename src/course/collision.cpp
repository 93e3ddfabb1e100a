// The ball against a course object's faces: a swept test along the path the ball's leading
// point covered in the last step, and the bounce off the face it crossed.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "course/course_object.h"
#include "course/face_reach.h"
#include "course/game.h"
#include "math/rounded_trig.h"
#include "physics/ball_motion.h"
#include "physics/course_surface.h"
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

Vec3 ballCentre(const Ball& ball) { return Vec3(ball.x, ball.y + ballRadius, ball.z); }
Vec3 ballVelocity(const Ball& ball) { return Vec3(ball.velX, ball.velY, ball.velZ); }

// Within the step: the path the sweep looks at still starts where the step began.
void putCentreAt(Ball& ball, Vec3 centre)
{
    ball.x = centre.x;
    ball.y = centre.y - ballRadius;
    ball.z = centre.z;
}

// Where the centre's path in the last step began: a resting ball stays where it is.
Vec3 pathStart(const Ball& ball)
{
    return ball.moving ? Vec3(ball.stepStartX, ball.stepStartY + ballRadius, ball.stepStartZ) : ballCentre(ball);
}

// After a face has set the ball's velocity: at rest on it, the stroke ends (and an ending
// stops everything there); otherwise it rolls on. Either way its centre goes just off the face.
void settleAfterContact(Game& game, bool rests, Vec3 centre)
{
    if (rests) {
        endStroke(game);
        if (game.ended())
            return;
    } else {
        game.ball.moving = true;
    }
    game.ball.rollStep = game.ball.speed / ballRadius;
    putCentreAt(game.ball, centre);
}

// The ball touched the face at hit, moving with v, along n (the face's normal, or from an edge
// or corner to the centre): put its centre just off the face, reflect and damp the approach,
// pull it along the face and rub it.
void bounceOff(Game& game, Vec3 n, Vec3 hit, Vec3 v)
{
    game.ball.skipGravityOnce = true;
    const Vec3 centre = hit + (ballRadius + clearance) * n;
    double approach = -dot(v, n);
    const double rebound = (1 + restitution) * approach;
    if (approach < contactSpeed)
        approach = 0;
    if (approach != 0)
        playSoundAsync("wall.wav");

    const Vec3 pull = game.gravity * n.y * n - Vec3(0, game.gravity, 0);
    Vec3 rub = v + rebound * n;
    setLength3(&rub.x, &rub.y, &rub.z, rollingFriction);
    const Vec3 bounced = wallDamping * (v + pull - rub + 2 * approach * n);
    game.ball.velX = bounced.x;
    game.ball.velY = bounced.y;
    game.ball.velZ = bounced.z;

    game.ball.speed = length3(game.ball.velX, game.ball.velY, game.ball.velZ);
    const bool rests = game.ball.speed < stopSpeed && approach == 0 && n.y > flatFaceNormalY;   // on a flat top
    settleAfterContact(game, rests, centre);
}

// A face moving into the resting ball carries it: it stays at rest, just off the face, and
// the putter waiting beside it goes with it.
void carryResting(Game& game, Vec3 n, Vec3 hit)
{
    const Vec3 centre = hit + (ballRadius + clearance) * n;
    game.putter.restBallX += centre.x - game.ball.x;
    game.putter.restBallY += centre.y - ballRadius - game.ball.y;
    game.putter.restBallZ += centre.z - game.ball.z;
    putCentreAt(game.ball, centre);
    game.ball.startStep();
}

// A face moving into the rolling ball pushes it: the ball goes on with the face's speed along
// n, its own across it. Moving with the top it rides on, it has come to rest there.
void pushAlong(Game& game, Vec3 n, Vec3 hit, Vec3 v, Vec3 faceMotion)
{
    game.ball.skipGravityOnce = true;
    const Vec3 centre = hit + (ballRadius + clearance) * n;
    const double approach = dot(faceMotion - v, n);
    if (approach >= contactSpeed)
        playSoundAsync("wall.wav");
    const Vec3 pushed = v + approach * n;
    const Vec3 riding = pushed - faceMotion;
    const bool rests = length3(riding.x, riding.y, riding.z) < stopSpeed && n.y > flatFaceNormalY;
    // at rest it keeps only its own small speed over the top, not the top's: the faces' tests
    // would take the top's motion for a move of the ball's into it when the top turns back
    const Vec3 kept = rests ? riding : pushed;
    game.ball.velX = kept.x;
    game.ball.velY = kept.y;
    game.ball.velZ = kept.z;
    game.ball.speed = length3(game.ball.velX, game.ball.velY, game.ball.velZ);
    settleAfterContact(game, rests, centre);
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

// The centre's path from `from` to where it is now, grown by the ball's radius, meets the box.
bool CourseObject::ballNearBox(const Game& game, Vec3 from) const
{
    const Vec3 end = ballCentre(game.ball);
    const double starts[] = {from.x, from.y, from.z};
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

bool CourseObject::collide(Game& game, bool bounce) const
{
    if (!pointInBox(Vec3(game.ball.x, game.ball.y, game.ball.z), boxMin, boxMax, objectMargin))
        return false;
    bool contact = false;
    const int count = filledFaceCount();
    const std::vector<Face>& list = faces();
    for (int i = 0; i < count; ++i) {
        if (list[i].collideBall(game, bounce)) {
            contact = true;
            if (game.ended())
                return true;
        }
    }
    return contact;
}

namespace {

// What the sweep found. With no face within reach of the path, none lies within reach of
// where the ball ends either; short of a touch, the ball is as it was.
enum class Sweep { noFaceInReach, noTouch, touched };

// catching clear: the catching faces are left to their objects' own tests in the next step.
Sweep sweepBallAgainst(Game& game, const ObjectList& objects, bool catching = true)
{
    if (game.ball.heldByWindmill)
        return Sweep::noFaceInReach;   // the windmill has the ball; its velocity waits for the throw
    if (!mayTouchAnyFace(objects, StepReach(pathStart(game.ball), ballCentre(game.ball))))
        return Sweep::noFaceInReach;
    double first = 2;
    Vec3 point;
    Vec3 direction;
    Vec3 motion;
    CourseObject* taker = nullptr;   // the object whose catching face the ball touched first
    Vec3 takenAt;                    // and the centre then
    for (CourseObject* object : objects) {
        if (const Face* catchingFace = catching ? object->catchingFace() : nullptr) {
            // a step longer than the ball, or a hop over its top edge, is caught too
            const Vec3 from = pathStart(game.ball);
            double t;
            Vec3 touch;
            Vec3 out;
            if (catchingFace->sweptTouch(from, ballCentre(game.ball) - from, &t, &touch, &out) && t < first) {
                first = t;
                taker = object;
                takenAt = from + t * (ballCentre(game.ball) - from);
            }
        }
        if (!object->solid())
            continue;
        const Vec3 from = pathStart(game.ball) + object->faceMotion;   // the centre's path, seen from the faces
        if (!object->ballNearBox(game, from))
            continue;
        const StepReach reach(from, ballCentre(game.ball));
        const int count = object->filledFaceCount();
        const std::vector<Face>& faces = object->faces();
        for (int i = 0; i < count; ++i) {
            double t;
            Vec3 touch;
            Vec3 out;
            if (reach.meets(faces[i]) && faces[i].sweptTouch(from, ballCentre(game.ball) - from, &t, &touch, &out) && t < first) {
                first = t;
                point = touch;
                direction = out;
                motion = object->faceMotion;
                taker = nullptr;
            }
        }
    }
    if (first > 1)
        return Sweep::noTouch;
    if (taker) {
        putCentreAt(game.ball, takenAt);   // where it reached the face, not past it
        taker->takeBall(game);
    } else if (!game.ball.moving)
        carryResting(game, direction, point);
    else if (dot(motion, direction) > 0)
        pushAlong(game, direction, point, ballVelocity(game.ball), motion);
    else
        bounceOff(game, direction, point, ballVelocity(game.ball));
    return Sweep::touched;
}

void keepBallOutOf(Game& game, const ObjectList& objects);

}  // namespace

void sweepBallAgainstFaces(Game& game) { sweepBallAgainst(game, ObjectList(game.course)); }

void keepBallOutOfFaces(Game& game) { keepBallOutOf(game, ObjectList(game.course)); }

void settleBall(Game& game)
{
    const ObjectList objects(game.course);
    const Sweep sweep = sweepBallAgainst(game, objects);
    if (game.ended())
        return;
    if (sweep != Sweep::noFaceInReach)
        keepBallOutOf(game, objects);
    for (const auto& object : game.course.objects)
        object->lookAtSettledBall(game);
}

bool moveAnswered(const Ball& ball)
{
    return !ball.heldByWindmill && ball.x == ball.stepStartX && ball.y == ball.stepStartY && ball.z == ball.stepStartZ;
}

namespace {

// Farther than the ball is ever taken from its step's path while the move is answered (a
// bounce leaves it on the path, a push out moves it by less than its radius, a block's faces
// move by hundredths in a step), in units.
constexpr double outOfMovesReach = 1.0;

// Whether the object's box and its faces' box stay that far from the step's path in x or z,
// where no face of it moves: then the object as it stands and as it will stand a step on both
// pass the ball by, and the copy of it a step on need not be made.
bool farFromStep(const CourseObject& object, Vec3 from, Vec3 to)
{
    const double lowX = std::min(object.boxMin.x, object.reachMin.x) - outOfMovesReach;
    const double highX = std::max(object.boxMax.x, object.reachMax.x) + outOfMovesReach;
    const double lowZ = std::min(object.boxMin.z, object.reachMin.z) - outOfMovesReach;
    const double highZ = std::max(object.boxMax.z, object.reachMax.z) + outOfMovesReach;
    return std::max(from.x, to.x) < lowX || std::min(from.x, to.x) > highX || std::max(from.z, to.z) < lowZ ||
           std::min(from.z, to.z) > highZ;
}

}  // namespace

// The next step's objects would answer this move first with their own tests, in list order;
// between those tests nothing else there moves the ball. So they answer it now, and then the
// sweep as the next step's would, against the same faces.
void settleMove(Game& game)
{
    if (game.ended() || game.ball.heldByWindmill || !game.ball.moving)
        return;
    const Ball before = game.ball;
    const Vec3 from = pathStart(game.ball);
    const Vec3 to = ballCentre(game.ball);
    std::vector<std::unique_ptr<CourseObject>> movedOn;   // the objects that will have moved by then; often none
    ObjectList objects(game.course);
    for (std::size_t i = 0; i < game.course.objects.size(); ++i) {
        const CourseObject& object = *game.course.objects[i];
        if (farFromStep(object, from, to))
            continue;
        if (auto next = object.asInNextStep()) {
            objects.replace(i, next.get());
            movedOn.push_back(std::move(next));
        }
    }
    for (CourseObject* object : objects) {
        if (object->solid() && object->collide(game, true) && game.ended())
            return;
    }
    // the capture face's own test will take the ball in, unless a face stops it on its way
    const auto handedOver = [&game, &objects] {
        return std::any_of(objects.begin(), objects.end(),
                           [&game](const CourseObject* object) { return object->takesBallNextStep(game); });
    };
    const bool handedOverFirst = handedOver();
    const Sweep sweep = sweepBallAgainst(game, objects, !handedOverFirst);
    if (game.ended())
        return;
    if (sweep == Sweep::touched ? !handedOver() : !handedOverFirst) {
        if (sweep != Sweep::noFaceInReach)
            keepBallOutOf(game, objects);
        for (const auto& object : game.course.objects)
            object->lookAtMovedBall(game);
    }
    Ball& after = game.ball;
    if (after.y != before.y && ballUnderTheGround(after, after.x, after.z) && !steepGround(after.x, after.z))
        after.y = surfaceHeight(after.x, after.z);   // set back off a wall onto ground that rises there
    if (after.x != before.x || after.y != before.y || after.z != before.z || after.velX != before.velX ||
        after.velY != before.velY || after.velZ != before.velZ)
        game.ball.startStep();   // answered: a move the faces did not touch is left as it was
}

bool CourseObject::crossedByLeadingPoint(const Game& game) const
{
    if (!pointInBox(Vec3(game.ball.x, game.ball.y, game.ball.z), boxMin, boxMax, objectMargin))
        return false;
    bool contact = false;
    Vec3 hit;
    const int count = filledFaceCount();
    const std::vector<Face>& list = faces();
    for (int i = 0; i < count; ++i)
        contact = list[i].leadingPointCrossed(game, &hit) || contact;
    return contact;
}

namespace {

// The nearest point of the face's polygon to p.
Vec3 nearestPoint(const Face& face, Vec3 p)
{
    const double height = dot(face.normal, p - face.centroid);
    const Vec3 foot = p - height * face.normal;
    if (face.containsPoint(foot))
        return foot;
    Vec3 nearest = face.vertices[0];
    double best = 1e300;
    for (int i = 0; i < face.vertexCount; ++i) {
        const Vec3 a = face.vertices[i];
        const Vec3 e = face.vertices[(i + 1) % face.vertexCount] - a;
        double along = dot(p - a, e) / dot(e, e);
        along = along < 0 ? 0 : along > 1 ? 1 : along;
        const Vec3 q = a + along * e;
        const Vec3 d = p - q;
        const double distance = dot(d, d);
        if (distance < best) {
            best = distance;
            nearest = q;
        }
    }
    return nearest;
}

void keepBallOutOf(Game& game, const ObjectList& objects)
{
    if (game.ball.heldByWindmill || !mayTouchAnyFace(objects, StepReach(ballCentre(game.ball))))
        return;
    for (const CourseObject* object : objects) {
        if (!object->solid())
            continue;
        if (!pointInBox(Vec3(game.ball.x, game.ball.y, game.ball.z), object->boxMin, object->boxMax, objectMargin))
            continue;
        const int count = object->filledFaceCount();
        for (int i = 0; i < count; ++i) {
            const Face& face = object->faces()[i];
            const Vec3 centre = ballCentre(game.ball);
            if (!StepReach(centre).meets(face))
                continue;
            const Vec3 touch = nearestPoint(face, centre);
            const Vec3 out = centre - touch;
            const double distance = length3(out.x, out.y, out.z);
            if (distance >= ballRadius)
                continue;
            const Vec3 away = dot(face.normal, centre - face.centroid) >= 0 ? face.normal : -1 * face.normal;
            const Vec3 moved = touch + (ballRadius + clearance) * (distance > 1e-9 ? (1 / distance) * out : away);
            putCentreAt(game.ball, moved);
        }
    }
}

}  // namespace

bool Face::leadingPointCrossed(const Game& game, Vec3* hit) const
{
    const Vec3 leading = ballCentre(game.ball) - ballRadius * normal;
    if (!pointInBox(leading, boxMin, boxMax, faceMargin))
        return false;
    return intersectSegment(leading, leading - ballVelocity(game.ball), hit) == 1 && containsPoint(*hit);
}

bool Face::touchedByBall(const Game& game) const
{
    const Vec3 from = pathStart(game.ball);
    double t;
    Vec3 point;
    Vec3 direction;
    return sweptTouch(from, ballCentre(game.ball) - from, &t, &point, &direction);
}

bool Face::collideBall(Game& game, bool bounce) const
{
    Vec3 hit;
    if (!leadingPointCrossed(game, &hit))
        return false;
    if (bounce)
        bounceOff(game, normal, hit, ballVelocity(game.ball));
    return true;
}

bool Face::sweptTouch(Vec3 from, Vec3 move, double* t, Vec3* point, Vec3* direction) const
{
    // the side the centre starts on is the front: a ball inside the windmill's house meets
    // its walls as walls too
    const Vec3 n = dot(normal, from - centroid) >= 0 ? normal : -1 * normal;
    const double start = dot(n, from - centroid);   // the centre's height over the plane
    const double approach = -dot(n, move);
    if (start - approach > ballRadius && start > ballRadius)
        return false;   // never within reach of the face
    if (approach >= parallelTolerance) {
        const double flatT = start > ballRadius ? (start - ballRadius) / approach : 0;
        const Vec3 foot = from + flatT * move - (start - flatT * approach) * n;
        if (containsPoint(foot)) {
            *t = flatT;
            *point = foot;
            *direction = n;
            return true;
        }
    }
    // an edge or a corner, which the ball can near also moving along the face or away from it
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
    if (dot(n, centre - centroid) < 0)
        return false;   // through the plane before it reached the edge: the polygon was missed
    const Vec3 out = centre - *point;
    const double distance = length3(out.x, out.y, out.z);
    *direction = distance > 1e-9 ? (1 / distance) * out : n;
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
