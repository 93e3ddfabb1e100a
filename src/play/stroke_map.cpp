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
    int coinsCollected = 0;
    bool heldByWindmill = false;
    int waterCounter = 0;   // the water's count: 1 with the splash, back to 0 as the ball is put on the tee
};

bool recording = false;   // a map is being made
StrokeMap record;         // what has been recorded so far
Watched previous;         // the game as the last record left it
Watched latest;           // the game as this record finds it
Vec3 lastOnCourse;        // the ball's last place on or above one of the three areas
const CourseObject* water = nullptr;   // the course's water, found as the record starts
std::vector<bool> taken;  // every course object's collected as the coin count last left it, in list order

Vec3 ballPlace() { return Vec3(ballX, ballY, ballZ); }

void watchGame(Watched* now)
{
    now->ball = ballPlace();
    now->strokeCount = strokeCount;
    now->coinsCollected = coinsCollected;
    now->heldByWindmill = ballHeldByWindmill;
    now->waterCounter = water ? water->frameCounter : 0;
}

// What the next coin count's change is compared with.
void rememberCollected()
{
    taken.clear();
    for (const CourseObject* object : courseObjects)
        taken.push_back(object->collected);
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

// The coins picked up since the count last changed, in list order (a coin is picked up and
// counted in the same step).
void noteCoinsTaken()
{
    taken.resize(courseObjects.size(), false);   // objects placed since the start
    for (std::size_t i = 0; i < courseObjects.size(); ++i) {
        const CourseObject* object = courseObjects[i];
        if (object->kindTag == coinKindTag && object->collected && !taken[i])
            note(MapEvent::Kind::coin, object->position, object->index);
    }
    rememberCollected();
}

void recordChanges()
{
    watchGame(&latest);
    const Watched& now = latest;
    const bool splashed = now.waterCounter == 1 && previous.waterCounter != 1;
    const bool backFromWater = previous.waterCounter > 0 && now.waterCounter == 0;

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
    if (now.coinsCollected != previous.coinsCollected)
        noteCoinsTaken();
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
    water = nullptr;
    for (const CourseObject* object : courseObjects)
        if (object->kindTag == waterKindTag && !water)
            water = object;
    rememberCollected();
    watchGame(&previous);
    lastOnCourse = previous.ball;
    recording = true;
}

void stopStrokeMap() { recording = false; }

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
