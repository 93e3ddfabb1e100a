#include "map/stroke_map.h"

#include <cstddef>
#include <utility>

#include "math/vec3.h"
#include "physics/ball_motion.h"
#include "physics/course_surface.h"

namespace pelmora {

namespace {

constexpr double pathResolution = 0.001;    // closer points of a path are one (a map's pixel is 0.008)

bool samePlace(const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

void StrokeMapRecorder::watchGame(const Game& game, Watched* now) const
{
    now->ball = Vec3(game.ball.x, game.ball.y, game.ball.z);
    now->strokeCount = game.strokeCount;
    now->coinsCollected = game.coinsCollected;
    now->heldByWindmill = game.ball.heldByWindmill;
    now->waterCounter = water >= 0 ? game.course.objects[std::size_t(water)]->frameCounter : 0;
}

void StrokeMapRecorder::rememberCollected(const Game& game)
{
    taken.clear();
    for (const auto& object : game.course.objects)
        taken.push_back(object->collected);
}

int StrokeMapRecorder::currentStroke() const { return record.strokes.empty() ? 0 : record.strokes.back().number; }

void StrokeMapRecorder::note(MapEvent::Kind kind, const Vec3& where, int coin)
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
void StrokeMapRecorder::extendPath(const Vec3& ball, bool jumped)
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
void StrokeMapRecorder::noteCoinsTaken(const Game& game)
{
    taken.resize(game.course.objects.size(), false);   // objects placed since the start
    for (std::size_t i = 0; i < game.course.objects.size(); ++i) {
        const CourseObject* object = game.course.objects[i].get();
        if (object->kindTag == coinKindTag && object->collected && !taken[i])
            note(MapEvent::Kind::coin, object->position, object->index);
    }
    rememberCollected(game);
}

void StrokeMapRecorder::recordChanges(const Game& game)
{
    watchGame(game, &latest);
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
        noteCoinsTaken(game);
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

void StrokeMapRecorder::start(const Game& game)
{
    record = StrokeMap();
    water = -1;
    for (std::size_t i = 0; i < game.course.objects.size() && water < 0; ++i)
        if (game.course.objects[i]->kindTag == waterKindTag)
            water = int(i);
    rememberCollected(game);
    watchGame(game, &previous);
    lastOnCourse = previous.ball;
    recording = true;
}

void StrokeMapRecorder::recordStep(const Game& game)
{
    if (recording)
        recordChanges(game);
}

void StrokeMapRecorder::finish(const Game& game, const std::string& otherwise)
{
    recordStep(game);
    if (game.ball.inHole)
        record.ending = game.coinsCollected >= 3 ? "Won: all three coins, then the ball in the hole"
                                            : "Lost: the ball in the hole without all three coins";
    else if (game.strokeCount >= strokeLimit && !game.ball.moving)
        record.ending = "Game over: twenty strokes without holing out";
    else
        record.ending = otherwise;
    record.holedOut = game.ball.inHole;
    record.strokeCount = game.strokeCount;
    record.coinsCollected = game.coinsCollected;
    record.course = game.course;
}


}  // namespace pelmora
