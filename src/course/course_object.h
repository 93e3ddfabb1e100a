// course/course_object.h — everything on the course but the surface: walls, coins, water,
// sliding blocks and the windmill, built from flat convex faces.
#pragma once

#include <memory>
#include <vector>

#include "graphics/materials.h"
#include "math/vec3.h"

namespace pelmora {

constexpr int coinKindTag = 55;           // the heads-up row looks for this tag
constexpr int wallKindTag = 1;
constexpr int slidingBlockKindTag = 2;
constexpr int waterKindTag = 3;
constexpr int windmillKindTag = 4;

extern const Material faceTintMaterial;   // translucent grey for faces shown from both sides

// One planar convex polygon, wound clockwise as seen from the side its normal points to.
// A face owns its corners: moving it into a face array hands them over, and a face assigned
// over another releases the corners of the one it replaces (or, rebuilt in place with as
// many corners, writes the new ones over them).
class Face {
public:
    Face();                                   // an empty face: ends an object's face list
    Face(const Vec3* vertices, int count);
    void assign(const Vec3* vertices, int count);   // rebuilt in place, reusing the corner array


    bool empty() const { return vertexCount == 0; }

    bool collideBall(bool bounce);            // the leading point's swept contact; bounces the ball if asked
    bool touchedByBall() const;               // the whole ball touched the face along its last step
    bool leadingPointCrossed(Vec3* hit) const;   // the ball's leading point crossed the face in the last step
    // Where the ball, its centre moving from `from` by `move`, first touches the face from its
    // front (the face itself, an edge or a corner): the step's fraction, the point touched and
    // the direction from it to the centre.
    bool sweptTouch(Vec3 from, Vec3 move, double* t, Vec3* point, Vec3* direction) const;
    int intersectSegment(Vec3 a, Vec3 b, Vec3* hit) const;   // 0 none, 1 one point, 2 in the plane
    bool containsPoint(Vec3 p) const;         // angle-sum test for a point of the plane

    std::unique_ptr<Vec3[]> vertices;         // the corners, in order; owned
    Vec3 normal;                              // unit normal from the first two corners
    Vec3 boxMin;                              // the face's box
    Vec3 boxMax;
    Vec3 centroid;                            // mean of the corners
    int vertexCount = 0;                      // number of corners; 0 for an empty face
};

bool pointInBox(Vec3 p, Vec3 boxMin, Vec3 boxMax, double margin);   // all six bounds inclusive

// The eight operations keep the game's slot order; the destructor comes after them.
class CourseObject {
public:
    CourseObject();
    CourseObject(const CourseObject&) = delete;
    CourseObject& operator=(const CourseObject&) = delete;

    virtual void update() = 0;                // once per step, in list order
    virtual bool collide(bool bounce);        // the ball against the box, then every face
    virtual void allocFaces(int capacity);    // that many empty faces
    virtual void draw() {}                    // once per drawn frame
    virtual void drawShape() {}               // a coin's shape at the origin; nothing for others
    virtual void drawFacesTinted();           // every face, double-sided, translucent grey
    virtual void drawFaces();                 // every face as a lit polygon
    virtual void computeBounds();             // the object's box from its faces' boxes
    virtual ~CourseObject() = default;

    int filledFaceCount() const;              // faces before the first empty one
    bool ballNearBox(Vec3 from) const;        // the centre's path from `from` to now comes near the box
    bool crossedByLeadingPoint() const;       // collide(false) by the leading point's crossing alone

    Vec3 position;                            // anchor: its meaning depends on the kind
    int kindTag = 0;                          // 55 for a coin; each other kind its own tag
    int index = 0;                            // coins only: 0, 1 or 2 in order of creation
    bool collected = false;                   // coins only: picked up
    std::unique_ptr<Face[]> faces;            // the faces; the list ends at the first empty one
    int faceCapacity = 0;                     // number of faces allocated
    Vec3 boxMin;                              // the object's box
    Vec3 boxMax;
    int frameCounter = 0;                     // each kind counts steps with it in its own way
    Vec3 faceMotion = Vec3(0, 0, 0);          // how far the faces moved in this step's update
};

extern std::vector<CourseObject*>& courseObjects;  // every object, in layout order; lives until exit

const CourseObject* findKind(int kindTag);         // the first object with that tag, or null

// After every object's update, the whole ball swept along its step against every face of the
// walls, the blocks and the windmill: the first face it touched, which the leading point's
// test did not see (a step longer than the ball, an edge or a corner, a block rising into
// the ball), answers as the face would: it bounces the rolling ball, a rising block pushes it
// or carries it at rest.
void sweepBallAgainstFaces();

// Then a bounce off one face (the second wall of a corner) never leaves the ball in another;
// it is set just off that one too.
void keepBallOutOfFaces();

// Both, after every object's update, and then the water has a second look at the ball.
void settleBall();

}  // namespace pelmora
