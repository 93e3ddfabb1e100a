#include "ball_checks.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "controls/camera.h"
#include "controls/putter.h"
#include "course/water_hazard.h"
#include "course/windmill.h"
#include "game/hole.h"
#include "simulation/state_text.h"

namespace pelmora {

namespace {

constexpr double sideTolerance = 1e-9;    // a centre this close to a plane lies in it
constexpr double overlapTolerance = 1e-6; // rounding of the bounce's placement

Vec3 centreOf(const Ball& ball) { return Vec3(ball.x, ball.y + ballRadius, ball.z); }

double distanceToSegment(Vec3 p, Vec3 a, Vec3 b)
{
    const Vec3 e = b - a;
    double along = dot(p - a, e) / dot(e, e);
    along = along < 0 ? 0 : along > 1 ? 1 : along;
    const Vec3 d = p - (a + along * e);
    return length3(d.x, d.y, d.z);
}

// The segment from a to b, grown by margin, meets the box.
bool nearBox(Vec3 a, Vec3 b, Vec3 boxMin, Vec3 boxMax, double margin)
{
    return std::fmax(a.x, b.x) + margin >= boxMin.x && std::fmin(a.x, b.x) - margin <= boxMax.x &&
           std::fmax(a.y, b.y) + margin >= boxMin.y && std::fmin(a.y, b.y) - margin <= boxMax.y &&
           std::fmax(a.z, b.z) + margin >= boxMin.z && std::fmin(a.z, b.z) - margin <= boxMax.z;
}

// The faces the ball bounces off near the segment from a to b: the walls', the blocks' and
// the windmill's (not the capture face, not the water).
template <typename Visit>
void forEachSolidFaceNear(const std::vector<const CourseObject*>& objects, Vec3 a, Vec3 b, Visit visit)
{
    for (const CourseObject* object : objects) {
        if (object->kindTag != wallKindTag && object->kindTag != slidingBlockKindTag &&
            object->kindTag != windmillKindTag)
            continue;
        if (!nearBox(a, b, object->boxMin, object->boxMax, ballRadius))
            continue;   // (a sliding block's box is the standing block's, which holds it all the way down)
        const int count = object->filledFaceCount();
        for (int i = 0; i < count; ++i)
            if (nearBox(a, b, object->faces()[i].boxMin, object->faces()[i].boxMax, ballRadius))
                visit(*object, object->faces()[i]);
    }
}

const char* kindName(const CourseObject& object)
{
    return object.kindTag == wallKindTag ? "wall" : object.kindTag == slidingBlockKindTag ? "sliding block" : "windmill";
}

std::string describe(const char* what, const CourseObject& object, Vec3 at)
{
    char text[200];
    std::snprintf(text, sizeof text, "%s %s at %.6f %.6f %.6f", what, kindName(object), at.x, at.y, at.z);
    return text;
}

// Inside the six walls of the house, and not in the open way from the entrance to the capture
// face nor just past that face, where its own test takes the ball in at the next step.
bool insideTheHouse(const Game& game, const Windmill& windmill, Vec3 c)
{
    if (windmill.takesBallNextStep(game))
        return false;
    const Vec3 p = windmill.position;
    const double s = windmill.scale;
    if (c.y < p.y - 10 * s || c.y > p.y + 115 * s)
        return false;
    for (int k = 0; k < 6; ++k)
        if (dot(windmill.faces()[k].normal, c - windmill.faces()[k].centroid) >= 0)
            return false;
    const bool inTheWayIn = c.x >= windmill.captureFace.centroid.x && std::fabs(c.z - p.z) <= 35 * s &&
                            c.y <= p.y + 20 * s;
    return !inTheWayIn;
}

// Found by its kind's tag: looked for after every step, where a cast's type search would cost
// more than the checks.
const WaterHazard* findWater(const Course& course)
{
    return static_cast<const WaterHazard*>(course.findKind(waterKindTag));
}

}  // namespace

double distanceToFace(const Face& face, Vec3 p)
{
    const double height = dot(face.normal, p - face.centroid);
    if (face.containsPoint(p - height * face.normal))
        return std::fabs(height);
    double nearest = 1e300;
    for (int i = 0; i < face.vertexCount; ++i) {
        const double d = distanceToSegment(p, face.vertices[i], face.vertices[(i + 1) % face.vertexCount]);
        nearest = d < nearest ? d : nearest;
    }
    return nearest;
}

bool segmentCrossesFace(const Face& face, Vec3 a, Vec3 b)
{
    const double ha = dot(face.normal, a - face.centroid);
    const double hb = dot(face.normal, b - face.centroid);
    if (!((ha > sideTolerance && hb < -sideTolerance) || (ha < -sideTolerance && hb > sideTolerance)))
        return false;
    return face.containsPoint(a + (ha / (ha - hb)) * (b - a));
}

void BallWatch::start(const Game& game)
{
    centre = centreOf(game.ball);
    placed = true;
}

std::string BallWatch::afterObjects(const Game& game) { return look(game, false); }

std::string BallWatch::afterStep(const Game& game) { return look(game, true); }

std::string BallWatch::look(const Game& game, bool wholeStep)
{
    const Ball& ball = game.ball;
    const Vec3 now = centreOf(ball);
    const Vec3 from = centre;
    // put there, not rolled: on the tee (a penalty, the water's return), held or thrown by the windmill
    const bool jumped = placed || ball.heldByWindmill || (ball.x == teeX && ball.z == teeZ);
    centre = now;
    placed = ball.heldByWindmill;
    if (ball.heldByWindmill)
        return "";

    // After the whole step a rolling ball has been answered against the sliding blocks as they
    // stand when they next meet it, one step of their motion on; and a ball that came to rest
    // in the step took its last small move after the stop test, which the next step's push out
    // of the faces answers.
    const bool answeredAhead = wholeStep && ball.moving;
    std::vector<std::unique_ptr<CourseObject>> movedOn;
    std::vector<const CourseObject*> objects;
    for (const auto& object : game.course.objects) {
        auto next = answeredAhead ? object->asInNextStep() : nullptr;
        objects.push_back(next ? next.get() : object.get());
        if (next)
            movedOn.push_back(std::move(next));
    }
    const double overlapAllowed = wholeStep && !ball.moving ? stopSpeed : overlapTolerance;
    std::string problem;
    forEachSolidFaceNear(objects, jumped ? now : from, now, [&](const CourseObject& object, const Face& face) {
        if (!problem.empty())
            return;
        if (!jumped && segmentCrossesFace(face, from, now))
            problem = describe("the ball crossed a face of a", object, now);
        else if (distanceToFace(face, now) < ballRadius - overlapAllowed)
            problem = describe("the ball lies in a", object, now);
    });
    if (!problem.empty())
        return problem;
    for (const auto& object : game.course.objects)
        if (object->kindTag == windmillKindTag && insideTheHouse(game, static_cast<const Windmill&>(*object), now))
            return describe("the ball is inside the house of the", *object, now);

    if (wholeStep)
        return "";   // the water looks at the ball's move in its next update
    if (const WaterHazard* water = findWater(game.course); water && water->frameCounter == 0) {
        const Face& surface = water->faces()[0];
        const Vec3 lowestNow(ball.x, ball.y, ball.z);
        const Vec3 lowestFrom(from.x, from.y - ballRadius, from.z);
        if (water->ballUnderTheSurface(game))
            return "the ball is under the pond's surface without a splash";
        if (!jumped && segmentCrossesFace(surface, lowestFrom, lowestNow))
            return "the ball passed the pond's surface without a splash";
    }
    return "";
}

// The values a camera key may change; everything else must stay as it was to the last bit.
std::string deliverCameraKey(Game& game, const InputEvent& event)
{
    Game expected = game;
    deliverEvent(game, event);
    expected.camera.angle = game.camera.angle;
    expected.putter.angle = game.putter.angle;
    expected.camera.zoomHeld = game.camera.zoomHeld;
    expected.camera.zoomVelX = game.camera.zoomVelX;
    expected.camera.zoomVelY = game.camera.zoomVelY;
    std::string changed = firstDifference(game, expected);
    if (!changed.empty())
        changed = "the camera key " + std::to_string(event.args[0]) + " changed " + changed;
    return changed;
}

}  // namespace pelmora
