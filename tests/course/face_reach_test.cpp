// The boxes that pass over the faces a step cannot reach never change what a step does: the
// ball settled on the laid-out course, against the same course with every box opened to all
// of space, which passes nothing over; and the boxes the objects keep, as their faces stand.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "course/course_layout.h"
#include "course/face_reach.h"
#include "simulation/frame_driver.h"
#include "simulation/state_text.h"
#include "support/game_fixture.h"

namespace pelmora {
namespace {

using testing::GameTest;

constexpr double allOfSpace = 1e300;

// The same game with no face passed over: every object's box of faces in reach holds all
// space, and with faces set, every face's box too.
Game unculled(const Game& game, bool faces)
{
    Game open = game;
    for (const auto& object : open.course.objects) {
        object->reachMin = Vec3(-allOfSpace, -allOfSpace, -allOfSpace);
        object->reachMax = Vec3(allOfSpace, allOfSpace, allOfSpace);
        for (int i = 0; faces && i < int(object->faces().size()); ++i) {
            Face face = object->faces()[std::size_t(i)];
            face.boxMin = object->reachMin;
            face.boxMax = object->reachMax;
            object->setFace(i, face);
        }
    }
    return open;
}

// The course at every twelfth step of the blocks' cycle, the ball resting on the tee.
std::vector<Game> courseThroughTheCycle()
{
    Game game = freshGame();
    game.ball.moving = false;
    std::vector<Game> phases;
    for (int step = 0; step < 240; ++step) {
        stepCourseObjects(game);
        if (step % 12 == 0)
            phases.push_back(game);
    }
    return phases;
}

class FaceReach : public GameTest {
protected:
    std::mt19937_64 rng{35};

    double uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(rng); }

    // A point about the face: within its box grown by twice what the reach adds, most of
    // them near the box's sides, where the boxes decide.
    Vec3 near(const Face& face)
    {
        const double grow = 2 * (ballRadius + reachMargin);
        const auto along = [&](double low, double high) {
            if (uniform(0, 1) < 0.5)
                return uniform(low - grow, high + grow);
            const double side = uniform(0, 1) < 0.5 ? low : high;
            return side + uniform(-grow, grow);
        };
        return Vec3(along(face.boxMin.x, face.boxMax.x), along(face.boxMin.y, face.boxMax.y),
                    along(face.boxMin.z, face.boxMax.z));
    }

    // A step of any length from a crawl to the hardest stroke, in any direction; now and then
    // none, along an axis (sliding along a wall), or the ball at rest.
    Vec3 stepVector()
    {
        const double length = uniform(0, 1) < 0.1 ? 0 : std::exp(uniform(std::log(1e-4), std::log(1.0)));
        Vec3 d(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1));
        if (uniform(0, 1) < 0.3)
            d.y = 0;
        if (uniform(0, 1) < 0.2)
            (uniform(0, 1) < 0.5 ? d.x : d.z) = 0;
        const double size = length3(d.x, d.y, d.z);
        return size == 0 ? Vec3(0, 0, 0) : (length / size) * d;
    }
};

// Ball steps ending about every face of the walls, the blocks at twenty points of their
// cycle, the windmill's house inside and out, its capture face and the pond, settled on the
// course and on the unculled course: the same state, the same sounds. Many touch a face, and
// many more are passed over by the boxes, so both sides of every box are tried. Every other
// round over the objects settles the move as the end of a step does, with the next step's
// tests of the leading point, which take the faces' boxes as their bounds: there only the
// objects' boxes are opened (and the blocks a step on have their own).
TEST_F(FaceReach, PassingOverTheUnreachableFacesNeverChangesASettledStep)
{
    const std::vector<Game> phases = courseThroughTheCycle();
    int touched = 0;
    int passedOver = 0;
    const int cases = 40000;
    const int round = int(phases.size() * phases[0].course.objects.size());
    for (int i = 0; i < cases; ++i) {
        const bool wholeStep = (i / round) % 2 == 1;
        Game culled = phases[std::size_t(i) % phases.size()];
        const auto& objects = culled.course.objects;
        const CourseObject& object = *objects[std::size_t(i / int(phases.size())) % objects.size()];
        const int count = object.filledFaceCount();
        const Face* catching = object.catchingFace();
        if (count == 0 && !catching)
            continue;   // a coin: no faces
        const int pick = std::min(int(uniform(0, count + (catching ? 1 : 0))), count + (catching ? 0 : -1));
        const Face& face = pick < count ? object.faces()[std::size_t(pick)] : *catching;

        const Vec3 centre = near(face);
        const Vec3 move = stepVector();
        testing::placeBall(culled, Vec3(centre.x, centre.y - ballRadius, centre.z), move);
        culled.ball.moving = uniform(0, 1) < 0.9;
        culled.ball.speed = length3(move.x, move.y, move.z);
        Game open = unculled(culled, !wholeStep);
        const Game before = culled;
        if (!mayTouchAnyFace(culled.course, StepReach(culled.ball.moving ? centre - move : centre, centre)))
            ++passedOver;

        const std::size_t sounds = platform.sounds.size();
        const auto settle = wholeStep ? settleMove : settleBall;
        settle(culled);
        const std::size_t culledSounds = platform.sounds.size() - sounds;
        settle(open);
        ASSERT_EQ(platform.sounds.size() - sounds - culledSounds, culledSounds) << "case " << i;
        ASSERT_EQ(firstDifference(culled, open), "") << "case " << i;
        if (!sameState(culled, before))
            ++touched;
    }
    EXPECT_GT(touched, cases / 10);
    EXPECT_GT(passedOver, cases / 10);
}

// The box each object keeps holds all its faces as they stand, through the blocks' cycle and
// a ball rolling about the course; a coin and the pond keep none.
TEST_F(FaceReach, EveryObjectKeepsTheBoxOfItsFacesAsTheyStand)
{
    game.ball.velX = 0.05;
    game.ball.velZ = 0.02;
    for (int step = 0; step < 600; ++step) {
        stepGame(game);
        for (const auto& object : game.course.objects) {
            for (const Face& face : object->faces()) {
                if (face.empty())
                    break;
                if (!object->solid())
                    continue;
                EXPECT_LE(object->reachMin.x, face.boxMin.x);
                EXPECT_LE(object->reachMin.y, face.boxMin.y);
                EXPECT_LE(object->reachMin.z, face.boxMin.z);
                EXPECT_GE(object->reachMax.x, face.boxMax.x);
                EXPECT_GE(object->reachMax.y, face.boxMax.y);
                EXPECT_GE(object->reachMax.z, face.boxMax.z);
            }
            if (!object->solid() && !object->catchingFace()) {
                EXPECT_GT(object->reachMin.x, object->reachMax.x) << "kind " << object->kindTag;
            }
        }
        if (!game.ball.moving) {
            game.ball.velX = -game.ball.velZ;
            game.ball.velZ = 0.05;
            game.ball.moving = true;
        }
    }
}

// A point of a face's plane that the angle-sum test takes lies within a tenth of the margin
// of the face's box: points of the plane around every face of the course, outside that.
TEST_F(FaceReach, TheFaceTestTakesNoPointOutsideTheMarginOfItsBox)
{
    const double outside = reachMargin / 10;
    int tried = 0;
    for (const auto& object : game.course.objects) {
        for (const Face& face : object->faces()) {
            if (face.empty())
                break;
            for (int i = 0; i < 200; ++i) {
                const Vec3 p = near(face);
                const Vec3 inPlane = p - dot(face.normal, p - face.centroid) * face.normal;
                if (pointInBox(inPlane, face.boxMin, face.boxMax, outside))
                    continue;
                ++tried;
                EXPECT_FALSE(face.containsPoint(inPlane));
            }
        }
    }
    EXPECT_GT(tried, 1000);
}

}  // namespace
}  // namespace pelmora
