#include "play/stroke_map.h"

#include <cstddef>
#include <utility>

#include "course/course_object.h"
#include "game/game_state.h"
#include "math/vec3.h"
#include "physics/ball_motion.h"
#include "physics/course_surface.h"
#include "simulation/frame_driver.h"

namespace pelmora {

namespace {

constexpr double pathResolution = 0.001;    // closer points of a path are one (a map's pixel is 0.008)

// What the record compares with after the next step.
struct Watched {
    Vec3 ball;
    int strokeCount = 0;
    bool heldByWindmill = false;
    std::vector<int> frameCounters;   // every course object's, in list order
    std::vector<bool> collected;
};

bool recording = false;   // a map is being made
StrokeMap record;         // what has been recorded so far
Watched previous;         // the game as the last record left it
Watched latest;           // the game as this record finds it
Vec3 lastOnCourse;        // the ball's last place on or above one of the three areas

Vec3 ballPlace() { return Vec3(ballX, ballY, ballZ); }

// Into a Watched that keeps its lists' room: the record runs at every step.
void watchGame(Watched* now)
{
    now->ball = ballPlace();
    now->strokeCount = strokeCount;
    now->heldByWindmill = ballHeldByWindmill;
    now->frameCounters.clear();
    now->collected.clear();
    for (const CourseObject* object : courseObjects) {
        now->frameCounters.push_back(object->frameCounter);
        now->collected.push_back(object->collected);
    }
}

bool samePlace(const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

int currentStroke() { return record.strokes.empty() ? 0 : record.strokes.back().number; }

void note(MapEvent::Kind kind, const Vec3& where, int coin = -1)
{
    MapEvent event;
    event.kind = kind;
    event.stroke = currentStroke();
    event.where = where;
    event.coin = coin;
    record.events.push_back(event);
}

double distance(const Vec3& a, const Vec3& b) { return length3(a.x - b.x, a.y - b.y, a.z - b.z); }

// The ball's place joins the current piece of the stroke, or starts a new piece after a jump.
// The last point is always where the ball is; one that the ball has moved less than the
// path's resolution from the point before it is moved on rather than kept, so that a ball
// bouncing on the spot for millions of steps does not fill the memory.
void extendPath(const Vec3& ball, bool jumped)
{
    if (record.strokes.empty())
        return;   // the ball settling on the tee before the first stroke is no stroke's path
    auto& pieces = record.strokes.back().pieces;
    if (jumped || pieces.empty())
        pieces.emplace_back();
    std::vector<Vec3>& piece = pieces.back();
    if (!piece.empty() && samePlace(piece.back(), ball))
        return;
    if (piece.size() >= 2 && distance(piece[piece.size() - 2], ball) < pathResolution)
        piece.back() = ball;
    else
        piece.push_back(ball);
}

void recordChanges()
{
    watchGame(&latest);
    const Watched& now = latest;
    previous.frameCounters.resize(now.frameCounters.size(), 0);   // objects placed since the start
    previous.collected.resize(now.collected.size(), false);

    bool splashed = false;        // the water's count starts at 1 with the splash
    bool backFromWater = false;   // ... and goes back to 0 as the ball is put on the tee
    std::vector<const CourseObject*> coinsTaken;
    for (std::size_t i = 0; i < courseObjects.size(); ++i) {
        const CourseObject* object = courseObjects[i];
        if (object->kindTag == waterKindTag) {
            splashed = splashed || (now.frameCounters[i] == 1 && previous.frameCounters[i] != 1);
            backFromWater = backFromWater || (previous.frameCounters[i] > 0 && now.frameCounters[i] == 0);
        }
        if (object->kindTag == coinKindTag && now.collected[i] && !previous.collected[i])
            coinsTaken.push_back(object);
    }
    // Put back on the tee from below the course: the step's physics counted a penalty.
    const bool outOfBounds = previous.ball.y < returnDepth && now.ball.y >= returnDepth
        && now.strokeCount > previous.strokeCount + int(splashed);

    // Strokes counted since the last record, less this step's penalties, were struck from
    // where the ball rested.
    const int strikes = now.strokeCount - previous.strokeCount - int(splashed) - int(outOfBounds);
    if (strikes > 0) {
        StrokePath stroke;
        stroke.number = previous.strokeCount + strikes;
        stroke.pieces.push_back({previous.ball});
        record.strokes.push_back(stroke);
    }

    if (splashed)
        note(MapEvent::Kind::water, now.ball);
    if (outOfBounds)
        note(MapEvent::Kind::outOfBounds, lastOnCourse);
    for (const CourseObject* coin : coinsTaken)
        note(MapEvent::Kind::coin, coin->position, coin->index);
    if (now.heldByWindmill && !previous.heldByWindmill)
        note(MapEvent::Kind::windmillCapture, now.ball);
    const bool thrown = previous.heldByWindmill && !now.heldByWindmill;
    if (thrown)
        note(MapEvent::Kind::windmillThrow, now.ball);

    extendPath(now.ball, backFromWater || outOfBounds || thrown);
    if (courseArea(now.ball.x, now.ball.z) != CourseArea::off
        && now.ball.y > courseHeight(now.ball.x, now.ball.z) - groundBand)
        lastOnCourse = now.ball;
    std::swap(previous, latest);
}

}  // namespace

void startStrokeMap()
{
    record = StrokeMap();
    watchGame(&previous);
    lastOnCourse = previous.ball;
    recording = true;
}

void stopStrokeMap() { recording = false; }

bool strokeMapRecording() { return recording; }

void recordMapStep()
{
    if (recording)
        recordChanges();
}

void idleOnMap()
{
    idle();
    recordMapStep();
}

void finishStrokeMap(const std::string& otherwise)
{
    recordMapStep();
    if (ballInHole)
        record.ending = coinsCollected >= 3 ? "Won: all three coins, then the ball in the hole"
                                            : "Lost: the ball in the hole without all three coins";
    else if (strokeCount >= strokeLimit && !ballMoving)
        record.ending = "Game over: twenty strokes without holing out";
    else
        record.ending = otherwise;
    record.holedOut = ballInHole;
    record.strokeCount = strokeCount;
    record.coinsCollected = coinsCollected;
}

const StrokeMap& recordedStrokeMap() { return record; }

}  // namespace pelmora
