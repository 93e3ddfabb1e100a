/*
 * One fixed-order walk over the game's globals and course objects defines what a snapshot holds,
 * and three visitors reuse it: one stores each value as a 64-bit word, one loads the words back,
 * one lists their names. The words carry no tags, so a word's place in the walk is all that ties
 * it to its value. Restoring therefore needs the same course objects in the same list order as at
 * the capture. The text and difference reports walk the state live at the time of the call for
 * their names, and take only the numbers from the snapshot.
 */
#include "play/snapshot.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "controls/camera.h"
#include "controls/putter.h"
#include "course/coin.h"
#include "course/course_object.h"
#include "course/wall_block.h"
#include "course/water_hazard.h"
#include "course/windmill.h"
#include "game/game_state.h"
#include "physics/ball_motion.h"
#include "physics/course_surface.h"
#include "simulation/frame_driver.h"

namespace pelmora {

namespace {

constexpr int changingFaces = 5;   // a sliding block rebuilds its first five faces; nothing else changes faces

// Walks every value of the game state in a fixed order; the visitor sees each by reference.
template <typename Visitor>
void visitState(Visitor& v)
{
    // The order here is the storage layout: a value added, moved or removed changes capture,
    // restore and the reports together. The strings serve only the reports.
    v("ballX", ballX);
    v("ballY", ballY);
    v("ballZ", ballZ);
    v("ballVelX", ballVelX);
    v("ballVelY", ballVelY);
    v("ballVelZ", ballVelZ);
    v("ballSpeed", ballSpeed);
    v("rollStep", rollStep);
    for (float& entry : ballOrientation)
        v("ballOrientation", entry);
    v("holeX", holeX);
    v("holeZ", holeZ);
    v("ballMoving", ballMoving);
    v("ballInHole", ballInHole);
    v("ballHeldByWindmill", ballHeldByWindmill);
    v("skipGravityOnce", skipGravityOnce);
    v("standstillX", standstillX);
    v("standstillY", standstillY);
    v("standstillZ", standstillZ);
    v("standstillSteps", standstillSteps);
    v("stepStartX", stepStartX);
    v("stepStartY", stepStartY);
    v("stepStartZ", stepStartZ);
    v("strokeCount", strokeCount);
    v("coinsCollected", coinsCollected);
    v("coinsOnCourse", coinsOnCourse);

    v("gravity", gravity);
    v("restitution", restitution);
    v("contactSpeed", contactSpeed);
    v("rollingFriction", rollingFriction);
    v("stopSpeed", stopSpeed);
    v("holeDepth", holeDepth);
    v("surfaceNormalX", surfaceNormalX);
    v("surfaceNormalY", surfaceNormalY);
    v("surfaceNormalZ", surfaceNormalZ);

    v("putterMode", putterMode);
    v("putterAngle", putterAngle);
    v("putterLift", putterLift);
    v("rotateHandleX", rotateHandleX);
    v("rotateHandleY", rotateHandleY);
    v("leftButtonDown", leftButtonDown);
    v("rightButtonDown", rightButtonDown);
    v("lastMouseX", lastMouseX);
    v("lastMouseY", lastMouseY);
    v("swingStartTime", swingStartTime);
    v("swingStartLift", swingStartLift);
    v("swingSpeed", swingSpeed);
    v("restBallX", restBallX);
    v("restBallY", restBallY);
    v("restBallZ", restBallZ);
    v("cameraAngle", cameraAngle);
    v("zoomHeld", zoomHeld);
    v("zoomVelX", zoomVelX);
    v("zoomVelY", zoomVelY);
    v("gameSteps", gameSteps);

    // The list itself is not stored, only values inside its objects. How many words an object
    // takes depends on its class: a windmill four, a coin three, one matching no branch below just
    // two. An object added or reordered would shift every word after it.
    for (CourseObject* object : courseObjects) {
        v("object.frameCounter", object->frameCounter);
        v("object.collected", object->collected);
        if (auto* coin = dynamic_cast<Coin*>(object)) {
            v("coin.spinAngle", coin->spinAngle);
        } else if (auto* water = dynamic_cast<WaterHazard*>(object)) {
            v("water.savedGravity", water->savedGravity);
        } else if (auto* windmill = dynamic_cast<Windmill*>(object)) {
            v("windmill.rotorAngle", windmill->rotorAngle);
            v("windmill.crankStarted", windmill->crankStarted);
        } else if (dynamic_cast<SlidingBlock*>(object)) {
            // A face goes to the visitors' Face overload, which the compiler prefers to the
            // template, because it does not fit in one word.
            for (int i = 0; i < changingFaces; ++i)
                v("slidingBlock.face", object->faces[i]);
        }
    }
}

template <typename T>
std::uint64_t toBits(const T& value)
{
    // Narrow types fill only some of the eight bytes; zeroing the rest gives equal bit patterns
    // equal words. T must be plain data of at most eight bytes. A double 1.0 becomes
    // 3ff0000000000000, and 0.0 and -0.0 count as different.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof value);
    return bits;
}

template <typename T>
void fromBits(std::uint64_t bits, T* value)
{
    // Takes back the same leading bytes toBits filled, so the round trip is exact if T is the type
    // that was stored.
    std::memcpy(value, &bits, sizeof *value);
}

struct Capturer {
    std::vector<std::uint64_t>* bits;

    template <typename T>
    void operator()(const char*, T& value) { bits->push_back(toBits(value)); }

    void operator()(const char*, Face& face)
    {
        // The count goes first so that the reader knows how many words follow: a four-cornered
        // face takes 1 + 4 × 3 = 13 words, an empty one just 1.
        bits->push_back(std::uint64_t(face.vertexCount));
        for (int i = 0; i < face.vertexCount; ++i) {
            bits->push_back(toBits(face.vertices[i].x));
            bits->push_back(toBits(face.vertices[i].y));
            bits->push_back(toBits(face.vertices[i].z));
        }
    }
};

struct Restorer {
    const std::vector<std::uint64_t>* bits;
    std::size_t next = 0;

    template <typename T>
    void operator()(const char*, T& value) { fromBits((*bits)[next++], &value); }

    // A face is rebuilt from its corners, which gives back the same normal, box and centre.
    void operator()(const char*, Face& face)
    {
        // The stored count, not the present face's, decides how many words are consumed, so next
        // stays in step even if the face has since changed its number of corners.
        const int count = int((*bits)[next++]);
        if (count == 0) {
            face = Face();
            return;
        }
        std::vector<Vec3> corners(std::size_t(count), Vec3(0, 0, 0));
        for (Vec3& corner : corners) {
            fromBits((*bits)[next++], &corner.x);
            fromBits((*bits)[next++], &corner.y);
            fromBits((*bits)[next++], &corner.z);
        }
        face = Face(corners.data(), count);
    }
};

// Names each stored word as the current state lays them out, for telling where two
// snapshots part.
struct Namer {
    std::vector<std::string>* names;

    template <typename T>
    void operator()(const char* name, T&) { names->push_back(name); }

    void operator()(const char* name, Face& face)
    {
        names->push_back(std::string(name) + ".vertexCount");
        // Must match the Capturer's layout: one name for the count, then three for each corner.
        for (int i = 0; i < 3 * face.vertexCount; ++i)
            names->push_back(std::string(name) + ".corner");
    }
};

}  // namespace

GameSnapshot GameSnapshot::capture()
{
    GameSnapshot snapshot;
    Capturer capturer{&snapshot.bits};
    visitState(capturer);
    return snapshot;
}

void GameSnapshot::restore() const
{
    Restorer restorer{&bits};
    visitState(restorer);
}

std::string GameSnapshot::text() const
{
    std::vector<std::string> names;
    Namer namer{&names};
    visitState(namer);
    std::ostringstream out;
    // Once std::hex is set it stays on for the stream, but the fallback index is still decimal
    // because to_string makes it.
    for (std::size_t i = 0; i < bits.size(); ++i)
        out << (i < names.size() ? names[i] : "value " + std::to_string(i)) << " " << std::hex << bits[i] << "\n";
    return out.str();
}

std::string endingStateText()
{
    char summary[160];
    // Seventeen significant digits tell any two doubles apart. The longest line, with 32-bit
    // counts, is about 120 characters: 26 fixed, 22 for the counts and 72 for the coordinates.
    std::snprintf(summary, sizeof summary, "strokes %d, coins %d, ball %.17g %.17g %.17g\n", strokeCount,
                  coinsCollected, ballX, ballY, ballZ);
    return summary + GameSnapshot::capture().text();
}

std::string GameSnapshot::firstDifference(const GameSnapshot& other) const
{
    if (bits == other.bits)
        return {};
    std::vector<std::string> names;
    Namer namer{&names};
    visitState(namer);
    const std::size_t shared = std::min(bits.size(), other.bits.size());
    for (std::size_t i = 0; i < shared; ++i)
        if (bits[i] != other.bits[i]) {
            std::ostringstream out;
            out << (i < names.size() ? names[i] : "value " + std::to_string(i)) << ": bits "
                << std::hex << bits[i] << " vs " << other.bits[i];
            return out.str();
        }
    // Reached only when every shared word matches, so the lengths must differ.
    return "the snapshots hold different numbers of values";
}

}  // namespace pelmora
