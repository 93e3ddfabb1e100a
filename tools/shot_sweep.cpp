// pelmora_sweep — placed shots at every wall, every sliding block's sides and top and the
// windmill's capture face, from the slowest roll (0.001 per step) to the hardest stroke the putter can make,
// through the game's own step loop. For each face and speed it counts the shots whose centre
// went through the face from one look to the next, looking both where every object of a step
// has had its say and after the whole step, where a frame draws the ball (through the capture
// face: without being held or taken in at the next step).
// Any such shot makes the exit code 1.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ball_checks.h"
#include "controls/putter.h"
#include "course/course_layout.h"
#include "course/windmill.h"
#include "physics/course_surface.h"
#include "platform/sound.h"
#include "simulation/frame_driver.h"

namespace pelmora {
namespace {

// A face by its place in the course, so that it is found again in every copy of the game.
struct Target {
    std::string name;
    std::size_t object;   // in the course's list
    int face;             // in the object's faces
    bool capture;         // the windmill's capture face: behind it only while held
};

// The target's face as it stands in the game now (a sliding block's moves with it).
const Face& faceOf(const Game& game, const Target& target)
{
    const CourseObject& object = *game.course.objects[target.object];
    return target.capture ? static_cast<const Windmill&>(object).captureFace
                          : object.faces()[std::size_t(target.face)];
}

// The hardest stroke: the putter pushed from its highest lift to its lowest within one clock tick.
double hardestStroke() { return (putterMaxLift - putterMinLift) * strikeFactor; }

std::vector<Target> targets(const Course& course)
{
    std::vector<Target> list;
    int walls = 0;
    int blocks = 0;
    for (std::size_t n = 0; n < course.objects.size(); ++n) {
        const CourseObject& object = *course.objects[n];
        if (object.kindTag == wallKindTag) {
            ++walls;
            // the side that faces the course
            for (int i = 0; i < 2; ++i) {
                const Face& face = object.faces()[std::size_t(i)];
                const Vec3 inside = face.centroid + 0.3 * face.normal;
                if (courseArea(inside.x, inside.z) != CourseArea::off)
                    list.push_back({"wall " + std::to_string(walls), n, i, false});
            }
        } else if (object.kindTag == slidingBlockKindTag) {
            ++blocks;
            const char* names[] = {" side +", " side -", " top"};
            for (int i = 0; i < 3; ++i)
                list.push_back({"block " + std::to_string(blocks) + names[i], n, i, false});
        } else if (dynamic_cast<const Windmill*>(&object)) {
            list.push_back({"windmill capture", n, 0, true});
        }
    }
    return list;
}

// A point of the face, s from 0 to 1 along its edge that reaches furthest across the ground,
// in the middle across it.
Vec3 pointOn(const Face& face, double s)
{
    const Vec3 a = face.vertices[0];
    const Vec3 b = face.vertices[1] - a;
    const Vec3 d = face.vertices[3] - a;
    const bool bLonger = b.x * b.x + b.z * b.z > d.x * d.x + d.z * d.z;
    return a + s * (bLonger ? b : d) + 0.5 * (bLonger ? d : b);
}

// The ball put there would lie in a wall, a block or the windmill.
bool startsInAFace(const Course& course, Vec3 centre)
{
    for (const auto& object : course.objects) {
        if (object->kindTag != wallKindTag && object->kindTag != slidingBlockKindTag &&
            object->kindTag != windmillKindTag)
            continue;
        for (int i = 0; i < object->filledFaceCount(); ++i)
            if (distanceToFace(object->faces()[i], centre) < ballRadius)
                return true;
    }
    return false;
}

// One shot: the centre starts `gap` in front of aim, moving at speed along direction; true
// when it ends up behind the face.
bool shotGoesThrough(Game& game, const Target& target, Vec3 aim, Vec3 direction, double gap, double speed)
{
    const Face& face = faceOf(game, target);
    const Vec3 velocity = speed * direction;
    const Vec3 centre = aim - (gap / -dot(direction, face.normal)) * direction;   // gap in front of the plane
    Ball& ball = game.ball;
    ball.place(centre.x, centre.y - ballRadius, centre.z);   // the shot starts here
    ball.velX = velocity.x;
    ball.velY = velocity.y;
    ball.velZ = velocity.z;
    ball.speed = speed;
    ball.moving = true;
    const CourseObject& object = *game.course.objects[target.object];
    Vec3 previous = centre;
    // the shot's move, then the next step's objects, then its move, and so on
    for (int half = 0; half < 8; ++half) {
        if (half % 2 == 0)
            stepBall(game);
        else
            stepCourseObjects(game);
        const Vec3 now(ball.x, ball.y + ballRadius, ball.z);
        if (target.capture && (ball.heldByWindmill || object.takesBallNextStep(game)))
            return false;
        if (segmentCrossesFace(face, previous, now))
            return true;
        previous = now;
    }
    return false;
}

}  // namespace
}  // namespace pelmora

int main(int argc, char** argv)
{
    using namespace pelmora;
    int across = argc > 1 ? std::atoi(argv[1]) : 18;   // aims along the face, times angles below
    if (across < 1) {
        std::fprintf(stderr, "usage: pelmora_sweep [AIMS_ACROSS]\n");
        return 2;
    }
    installSoundPlayer([](const char*) {});
    Game game = freshGame();
    stepGame(game);   // the sliding blocks build their five faces, standing up
    const Game fresh = game;
    const std::vector<double> speeds = {0.001, 0.04, 0.05, 0.08, 0.1, 0.15, 0.3, 1.0, 3.0, hardestStroke()};
    const int angles = 10;   // from 60 degrees off the normal on one side to 60 on the other

    std::printf("%-20s", "face \\ speed");
    for (double speed : speeds)
        std::printf(" %9.4g", speed);
    std::printf("\n");
    int through = 0;
    int shots = 0;
    for (const Target& target : targets(fresh.course)) {
        std::printf("%-20s", target.name.c_str());
        for (double speed : speeds) {
            int crossed = 0;
            int tried = 0;
            for (int i = 0; i < across; ++i) {
                for (int j = 0; j < angles; ++j) {
                    game = fresh;
                    const Face& face = faceOf(game, target);
                    const double s = (i + 0.5) / across;
                    const bool upright = std::fabs(face.normal.y) < 0.5;
                    Vec3 aim = pointOn(face, s);
                    if (upright) {   // at the height a rolling ball's centre has
                        const Vec3 before = aim + 0.05 * face.normal;
                        const double ground = courseHeight(before.x, before.z);
                        if (ground < -0.34)
                            continue;   // the water lies there: no dry ground to roll from
                        aim.y = std::fmax(face.boxMin.y, ground) + ballRadius;
                    }
                    const Vec3 side = upright ? normalize(cross(face.normal, Vec3(0, 1, 0))) : Vec3(1, 0, 0);
                    const double angle = (j - (angles - 1) / 2.0) / ((angles - 1) / 2.0) * (pi / 3);
                    const Vec3 direction = -std::cos(angle) * face.normal + std::sin(angle) * side;
                    // crossed within the step; the fastest shots start at most half a unit away
                    const double gap = ballRadius + (j + 0.5) / angles * std::fmin(speed, 0.5);
                    const Vec3 start = aim - (gap / -dot(direction, face.normal)) * direction;
                    if (courseArea(start.x, start.z) == CourseArea::off || startsInAFace(game.course, start))
                        continue;   // a shot from off the course, or from inside a wall
                    ++tried;
                    if (shotGoesThrough(game, target, aim, direction, gap, speed)) {
                        ++crossed;
                        if (std::getenv("PELMORA_SWEEP_SHOW"))
                            std::fprintf(stderr, "through: start %g %g %g direction %g %g %g speed %g\n", start.x,
                                         start.y, start.z, direction.x, direction.y, direction.z, speed);
                    }
                }
            }
            through += crossed;
            shots += tried;
            std::printf(" %4d/%-4d", crossed, tried);
        }
        std::printf("\n");
    }
    std::printf("%d of %d shots went through\n", through, shots);
    return through == 0 ? 0 : 1;
}
