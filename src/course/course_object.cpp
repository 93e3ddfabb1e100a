/*
 * Turns corner lists into flat faces, and keeps, boxes and draws the faces of a course object.
 * Bounds and drawing read the list through faces(), which first rebuilds it if the object has
 * moved, and stop at the first empty face. Space must be allocated before a face is set, and the
 * box is only as fresh as the last computeBounds().
 */
#include "course/course_object.h"

#include <cmath>
#include <stdexcept>

#include <GL/gl.h>

namespace pelmora {

const Material faceTintMaterial = {{0.8f, 0.8f, 0.8f, 0.7f}, {0.8f, 0.8f, 0.8f, 0.7f},
                                   {1, 1, 1, 0.7f}, 100};

namespace {

// The low and high tests are independent because the first box taken in must replace both ends of
// the inverted empty box: x from 2 to 5 passes 2 < 10000 and 5 > -10000.
void takeIntoBox(Vec3 lowest, Vec3 highest, Vec3* boxMin, Vec3* boxMax)
{
    if (lowest.x < boxMin->x) boxMin->x = lowest.x;
    if (lowest.y < boxMin->y) boxMin->y = lowest.y;
    if (lowest.z < boxMin->z) boxMin->z = lowest.z;
    if (highest.x > boxMax->x) boxMax->x = highest.x;
    if (highest.y > boxMax->y) boxMax->y = highest.y;
    if (highest.z > boxMax->z) boxMax->z = highest.z;
}

void sendPolygon(const Face& face)
{
    glBegin(GL_POLYGON);
    glNormal3f(float(face.normal.x), float(face.normal.y), float(face.normal.z));
    for (int i = 0; i < face.vertexCount; ++i) {
        const Vec3& v = face.vertices[i];
        glVertex3f(float(v.x), float(v.y), float(v.z));
    }
    glEnd();
}

}  // namespace

Face::Face()
    : normal(0, 0, 0), boxMin(emptyBoxMin), boxMax(emptyBoxMax), centroid(0, 0, 0)
{
}

Face::Face(const Vec3* corners, int count) { assign(corners, count); }

// Written out component by component: a sliding block rebuilds five faces whenever they are
// looked at after it moved.
void Face::assign(const Vec3* corners, int count)
{
    if (count < 1 || count > maxFaceCorners)
        throw std::length_error("a course face has one to six corners");
    vertexCount = count;
    double sumX = 0, sumY = 0, sumZ = 0;
    for (int i = 0; i < count; ++i) {
        const Vec3& corner = corners[i];
        vertices[i] = corner;
        sumX += corner.x;
        sumY += corner.y;
        sumZ += corner.z;
    }
    boxOfCorners(corners, count, &boxMin, &boxMax);
    const double share = 1.0 / count;   // a quarter, exactly, for the four corners every face has
    centroid = Vec3(sumX * share, sumY * share, sumZ * share);

    // normalize(cross(vertices[1] − centroid, vertices[0] − centroid))
    const double ax = corners[1].x - centroid.x, ay = corners[1].y - centroid.y, az = corners[1].z - centroid.z;
    const double bx = corners[0].x - centroid.x, by = corners[0].y - centroid.y, bz = corners[0].z - centroid.z;
    // The corner order picks the side: (0,0,0), (1,0,0), (1,0,1), (0,0,1) has its centroid at
    // (0.5,0,0.5), so ny is 0.5 and the normal (0,1,0); the reverse order gives (0,-1,0).
    const double nx = ay * bz - by * az;
    const double ny = bx * az - ax * bz;
    const double nz = ax * by - bx * ay;
    const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
    normal = Vec3(nx / length, ny / length, nz / length);
}

CourseObject::CourseObject()
    : position(0, 0, 0), boxMin(emptyBoxMin), boxMax(emptyBoxMax)
{
}

void CourseObject::allocFaces(int capacity)
{
    faceList.capacity = std::size_t(capacity);
    faceList.faces.assign(faceList.capacity, Face());
    // The empty faces now stand as the list until facesMoved() asks for a rebuild.
    faceList.waiting = false;
}

void CourseObject::setFace(int i, const Face& face)
{
    // Called for its effect: a waiting list is built now, so a later look does not build over the
    // face set here.
    faces();
    faceList.faces.at(std::size_t(i)) = face;
}

void CourseObject::buildWaitingFaces() const
{
    // A copy of a waiting list brings only its capacity, so it gets its length back here.
    if (faceList.faces.empty())
        faceList.faces.assign(faceList.capacity, Face());
    // Cleared first, so a buildFaces() that looks at faces() gets the list instead of starting
    // another build.
    faceList.waiting = false;
    buildFaces(faceList.faces);
}

void listFace(StateList& list, const char* countName, const char* cornerName, const Face& face)
{
    list.add(countName, std::uint64_t(face.vertexCount));
    for (int i = 0; i < face.vertexCount; ++i) {
        list.add(cornerName, face.vertices[std::size_t(i)].x);
        list.add(cornerName, face.vertices[std::size_t(i)].y);
        list.add(cornerName, face.vertices[std::size_t(i)].z);
    }
}

void CourseObject::listState(StateList& list) const
{
    list.add("object.frameCounter", frameCounter);
    list.add("object.collected", collected);
}

int CourseObject::filledFaceCount() const
{
    const std::vector<Face>& list = faces();
    int count = 0;
    // Faces beyond a gap do not count: with 0, 1 and 3 filled the result is 2.
    while (count < int(list.size()) && !list[count].empty())
        ++count;
    return count;
}

void CourseObject::drawFacesTinted() const
{
    const int count = filledFaceCount();
    for (int i = 0; i < count; ++i) {
        // Without culling the face shows from behind too; it is switched back on after each one.
        glDisable(GL_CULL_FACE);
        applyMaterial(faceTintMaterial);
        sendPolygon(faces()[i]);
        glEnable(GL_CULL_FACE);
    }
}

void CourseObject::drawFaces() const
{
    const int count = filledFaceCount();
    for (int i = 0; i < count; ++i)
        sendPolygon(faces()[i]);
}

void CourseObject::computeBounds()
{
    // Starting from the empty box lets the bounds shrink or move; with no filled faces they stay
    // inverted.
    boxMin = emptyBoxMin;
    boxMax = emptyBoxMax;
    const int count = filledFaceCount();
    for (int i = 0; i < count; ++i)
        takeIntoBox(faces()[i].boxMin, faces()[i].boxMax, &boxMin, &boxMax);
}

}  // namespace pelmora
