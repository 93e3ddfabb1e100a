// course/course_object.h — everything on the course but the surface: walls, coins, water,
// sliding blocks and the windmill, built from flat convex faces.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "game/state_list.h"
#include "graphics/materials.h"
#include "math/vec3.h"

namespace pelmora {

constexpr int coinKindTag = 55;           // the heads-up row looks for this tag
constexpr int wallKindTag = 1;
constexpr int slidingBlockKindTag = 2;
constexpr int waterKindTag = 3;
constexpr int windmillKindTag = 4;

extern const Material faceTintMaterial;   // translucent grey for faces shown from both sides

struct Game;
struct Ball;

constexpr int maxFaceCorners = 6;   // the windmill's lid; every other face has four

// A box no point lies in; the first corner or face taken in replaces both ends.
constexpr Vec3 emptyBoxMin(10000, 10000, 10000);
constexpr Vec3 emptyBoxMax(-10000, -10000, -10000);

// One planar convex polygon, wound clockwise as seen from the side its normal points to. It
// holds its corners itself, so a face is a plain value: copied with the object it belongs to.
class Face {
public:
    Face();                                   // an empty face: ends an object's face list
    Face(const Vec3* vertices, int count);
    void assign(const Vec3* vertices, int count);   // rebuilt in place

    bool empty() const { return vertexCount == 0; }

    bool collideBall(Game& game, bool bounce) const;   // the leading point's swept contact; bounces the ball if asked
    bool touchedByBall(const Game& game) const;       // the whole ball touched the face along its last step
    bool leadingPointCrossed(const Game& game, Vec3* hit) const;   // the ball's leading point crossed the face in the last step
    // Where the ball, its centre moving from `from` by `move`, first touches the face from its
    // front (the face itself, an edge or a corner): the step's fraction, the point touched and
    // the direction from it to the centre.
    bool sweptTouch(Vec3 from, Vec3 move, double* t, Vec3* point, Vec3* direction) const;
    int intersectSegment(Vec3 a, Vec3 b, Vec3* hit) const;   // 0 none, 1 one point, 2 in the plane
    bool containsPoint(Vec3 p) const;         // angle-sum test for a point of the plane

    // The box assign() gives the face with those corners, without the rest of it: each
    // corner taken in turn, without branches.
    static void boxOfCorners(const Vec3* corners, int count, Vec3* boxMin, Vec3* boxMax)
    {
        Vec3 low = emptyBoxMin;
        Vec3 high = emptyBoxMax;
        for (int i = 0; i < count; ++i) {
            const Vec3& c = corners[i];
            low.x = c.x < low.x ? c.x : low.x;
            low.y = c.y < low.y ? c.y : low.y;
            low.z = c.z < low.z ? c.z : low.z;
            high.x = c.x > high.x ? c.x : high.x;
            high.y = c.y > high.y ? c.y : high.y;
            high.z = c.z > high.z ? c.z : high.z;
        }
        *boxMin = low;
        *boxMax = high;
    }

    std::array<Vec3, maxFaceCorners> vertices;   // the corners, in order; the first vertexCount count
    Vec3 normal;                              // unit normal from the first two corners
    Vec3 boxMin;                              // the face's box
    Vec3 boxMax;
    Vec3 centroid;                            // mean of the corners
    int vertexCount = 0;                      // number of corners; 0 for an empty face
};

// All six bounds inclusive.
inline bool pointInBox(Vec3 p, Vec3 boxMin, Vec3 boxMax, double margin)
{
    return p.x >= boxMin.x - margin && p.x <= boxMax.x + margin
        && p.y >= boxMin.y - margin && p.y <= boxMax.y + margin
        && p.z >= boxMin.z - margin && p.z <= boxMax.z + margin;
}

// Its corner count under the first name, then its corners under the second.
void listFace(StateList& list, const char* countName, const char* cornerName, const Face& face);

// The eight operations keep the game's slot order; the destructor comes after them. An object
// is a value: its changing state is its own members, and a game copies its objects whole.
class CourseObject {
public:
    CourseObject();

    virtual void update(Game& game) = 0;      // once per step, in list order
    virtual bool collide(Game& game, bool bounce) const;   // the ball against the box, then every face
    virtual void allocFaces(int capacity);    // that many empty faces
    virtual void draw() const {}              // once per drawn frame
    virtual void drawShape() const {}         // a coin's shape at the origin; nothing for others
    virtual void drawFacesTinted() const;     // every face, double-sided, translucent grey
    virtual void drawFaces() const;           // every face as a lit polygon
    virtual void computeBounds();             // the object's box from its faces' boxes
    virtual ~CourseObject() = default;
    virtual std::unique_ptr<CourseObject> clone() const = 0;   // a copy of the same kind

    // Its changing state, after the frame counter and the collected flag every object has.
    virtual void listState(StateList& list) const;

    // What tells the kinds apart where the ball meets them.
    virtual bool solid() const { return false; }   // its faces stop the ball: walls, blocks, the windmill
    virtual const Face* catchingFace() const { return nullptr; }   // touching it hands the ball over
    virtual void takeBall(Game&) {}               // the ball touched the catching face first
    virtual void lookAtSettledBall(Game&) {}      // after the sweep has settled the ball's step
    // At the end of the step that moved the ball: it will look at the move in its next update
    // and hand the ball over (the windmill's capture face), or it answers the move now (the
    // water's look at a ball that went through it and out again).
    virtual bool takesBallNextStep(const Game&) const { return false; }
    virtual void lookAtMovedBall(Game&) {}
    // As it will stand when its next update meets the ball (a sliding block one step on);
    // none when it stands as it is.
    virtual std::unique_ptr<CourseObject> asInNextStep() const { return nullptr; }

    // What tells the kinds apart where the frame draws them.
    virtual bool neverMoves() const { return false; }    // drawn once into the frame's still part
    virtual bool hasStillPart() const { return false; }  // part of it stands (the windmill's house)
    virtual void drawStillPart() const {}                // that part
    virtual void drawMovingPart() const { draw(); }      // and the rest
    virtual bool translucent() const { return false; }   // blended over what lies behind it
    virtual bool shownInRow() const { return false; }    // its shape stands in the heads-up row (a collected coin)

    // The faces; the list ends at the first empty one. A kind whose faces follow from its
    // state alone builds them when they are first looked at after it moved.
    const std::vector<Face>& faces() const
    {
        if (faceList.waiting)
            buildWaitingFaces();
        return faceList.faces;
    }
    void setFace(int i, const Face& face);   // face i, the others as they stand
    int filledFaceCount() const;              // faces before the first empty one
    bool ballNearBox(const Game& game, Vec3 from) const;   // the centre's path from `from` to now comes near the box
    bool crossedByLeadingPoint(const Game& game) const;    // collide(false) by the leading point's crossing alone

    Vec3 position;                            // anchor: its meaning depends on the kind
    int kindTag = 0;                          // 55 for a coin; each other kind its own tag
    int index = 0;                            // coins only: 0, 1 or 2 in order of creation
    bool collected = false;                   // coins only: picked up
    Vec3 boxMin;                              // the object's box
    Vec3 boxMax;
    int frameCounter = 0;                     // each kind counts steps with it in its own way
    Vec3 faceMotion = Vec3(0, 0, 0);          // how far the faces moved in this step's update
    // The box of the faces the ball can meet, as they stand (face_reach.h); all of space
    // until the course takes it, so that no face is passed over.
    Vec3 reachMin = Vec3(-1e300, -1e300, -1e300);
    Vec3 reachMax = Vec3(1e300, 1e300, 1e300);

protected:
    void facesMoved() { faceList.waiting = true; }   // rebuilt by buildFaces() when next looked at
    // The faces the state gives, into the list as allocated: all empty, or holding the faces
    // of an earlier state.
    virtual void buildFaces(std::vector<Face>&) const {}

private:
    // What the state gives, kept until it moves. A copy of faces that wait waits too: it
    // takes the list's length, not the faces its state will replace.
    struct FaceList {
        FaceList() = default;
        FaceList(const FaceList& other)
            : faces(other.waiting ? std::vector<Face>() : other.faces), capacity(other.capacity), waiting(other.waiting)
        {
        }
        FaceList(FaceList&&) noexcept = default;
        FaceList& operator=(const FaceList& other) { return *this = FaceList(other); }
        FaceList& operator=(FaceList&&) noexcept = default;
        ~FaceList() = default;

        std::vector<Face> faces;
        std::size_t capacity = 0;   // as allocated
        bool waiting = false;       // to be built from the state when next looked at
    };

    void buildWaitingFaces() const;

    mutable FaceList faceList;
};

// The same kind's copy, for clone().
template <typename Kind>
std::unique_ptr<CourseObject> cloneOf(const Kind& object)
{
    return std::make_unique<Kind>(object);
}

// After every object's update, the whole ball swept along its step against every face of the
// walls, the blocks and the windmill: the first face it touched, which the leading point's
// test did not see (a step longer than the ball, an edge or a corner, a block rising into
// the ball), answers as the face would: it bounces the rolling ball, a rising block pushes it
// or carries it at rest.
void sweepBallAgainstFaces(Game& game);

// Then a bounce off one face (the second wall of a corner) never leaves the ball in another;
// it is set just off that one too.
void keepBallOutOfFaces(Game& game);

// Both, after every object's update, and then the water has a second look at the ball.
void settleBall(Game& game);

// At the end of a step that moved the ball, so that whatever looks at it next (the frame, the
// map, the next step's objects) finds it where the faces leave it: the next step's own tests
// of the walls, the windmill and the sliding blocks (as they will stand then) are made now,
// then the sweep against the same faces (leaving the capture face to its own test when that
// is to take the ball in the next step), the push out of faces and the water's look at a ball
// that went through it and out again. A ball any of them moved is answered: its path starts
// where it is, and the next step's objects do not answer the move again.
void settleMove(Game& game);

// The ball has made no move since it was put where it is or since its move was answered:
// the faces' own test in an object's update has nothing to look at.
bool moveAnswered(const Ball& ball);

}  // namespace pelmora
