#include "simulation/state_text.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "game/hole.h"

namespace pelmora {

namespace {

// Whoever adds a member to one of these lists it below too; the sizes are checked so that a
// member added without being listed stops the build.
static_assert(sizeof(Ball) == 192, "every member of Ball is listed in listState");   // 14 doubles, 16 floats, 4 flags, a count
static_assert(sizeof(PutterState) == 104, "every member of PutterState is listed in listState");   // 11 doubles, 4 ints

}  // namespace

// The order is the recorded digests' (tests/e2e/data/end_states.txt): it lists the tuning
// numbers and the cup's place too, which never change, and leaves out what only the drawing
// uses (the camera's eye and distance) and the frame pacing.
StateList listState(const Game& game)
{
    StateList list;
    const Ball& ball = game.ball;
    list.add("ballX", ball.x);
    list.add("ballY", ball.y);
    list.add("ballZ", ball.z);
    list.add("ballVelX", ball.velX);
    list.add("ballVelY", ball.velY);
    list.add("ballVelZ", ball.velZ);
    list.add("ballSpeed", ball.speed);
    list.add("rollStep", ball.rollStep);
    for (const float entry : ball.orientation)
        list.add("ballOrientation", entry);
    list.add("holeX", holeX);
    list.add("holeZ", holeZ);
    list.add("ballMoving", ball.moving);
    list.add("ballInHole", ball.inHole);
    list.add("ballHeldByWindmill", ball.heldByWindmill);
    list.add("skipGravityOnce", ball.skipGravityOnce);
    list.add("standstillX", ball.standstillX);
    list.add("standstillY", ball.standstillY);
    list.add("standstillZ", ball.standstillZ);
    list.add("standstillSteps", ball.standstillSteps);
    list.add("stepStartX", ball.stepStartX);
    list.add("stepStartY", ball.stepStartY);
    list.add("stepStartZ", ball.stepStartZ);
    list.add("strokeCount", game.strokeCount);
    list.add("coinsCollected", game.coinsCollected);
    list.add("coinsOnCourse", game.coinsOnCourse);

    list.add("gravity", game.gravity);
    list.add("restitution", restitution);
    list.add("contactSpeed", contactSpeed);
    list.add("rollingFriction", rollingFriction);
    list.add("stopSpeed", stopSpeed);
    list.add("holeDepth", holeDepth);
    list.add("surfaceNormalX", game.surfaceNormal.x);
    list.add("surfaceNormalY", game.surfaceNormal.y);
    list.add("surfaceNormalZ", game.surfaceNormal.z);

    const PutterState& putter = game.putter;
    list.add("putterMode", putter.mode);
    list.add("putterAngle", putter.angle);
    list.add("putterLift", putter.lift);
    list.add("rotateHandleX", putter.rotateHandleX);
    list.add("rotateHandleY", putter.rotateHandleY);
    list.add("leftButtonDown", putter.leftButtonDown);
    list.add("rightButtonDown", putter.rightButtonDown);
    list.add("lastMouseX", putter.lastMouseX);
    list.add("lastMouseY", putter.lastMouseY);
    list.add("swingStartTime", putter.swingStartTime);
    list.add("swingStartLift", putter.swingStartLift);
    list.add("swingSpeed", putter.swingSpeed);
    list.add("restBallX", putter.restBallX);
    list.add("restBallY", putter.restBallY);
    list.add("restBallZ", putter.restBallZ);
    list.add("cameraAngle", game.camera.angle);
    list.add("zoomHeld", game.camera.zoomHeld);
    list.add("zoomVelX", game.camera.zoomVelX);
    list.add("zoomVelY", game.camera.zoomVelY);
    list.add("gameSteps", game.steps);

    for (const auto& object : game.course.objects)
        object->listState(list);
    return list;
}

std::string firstDifference(const Game& a, const Game& b)
{
    const StateList first = listState(a);
    const StateList second = listState(b);
    const std::size_t shared = std::min(first.entries.size(), second.entries.size());
    for (std::size_t i = 0; i < shared; ++i)
        if (first.entries[i].bits != second.entries[i].bits) {
            std::ostringstream out;
            out << first.entries[i].name << ": bits " << std::hex << first.entries[i].bits << " vs "
                << second.entries[i].bits;
            return out.str();
        }
    if (first.entries.size() != second.entries.size())
        return "the games hold different numbers of values";
    if (a.ending != b.ending)
        return "one game has ended and the other not, or not alike";
    return {};
}

bool sameState(const Game& a, const Game& b) { return firstDifference(a, b).empty(); }

std::string stateText(const Game& game)
{
    std::ostringstream out;
    for (const StateList::Entry& entry : listState(game).entries)
        out << entry.name << " " << std::hex << entry.bits << "\n";
    return out.str();
}

std::string endingStateText(const Game& game)
{
    char summary[160];
    std::snprintf(summary, sizeof summary, "strokes %d, coins %d, ball %.17g %.17g %.17g\n", game.strokeCount,
                  game.coinsCollected, game.ball.x, game.ball.y, game.ball.z);
    return summary + stateText(game);
}

}  // namespace pelmora
