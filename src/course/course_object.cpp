#include "course/course_object.h"

#include <GL/gl.h>

namespace pelmora {

const Material faceTintMaterial = {{0.8f, 0.8f, 0.8f, 0.7f}, {0.8f, 0.8f, 0.8f, 0.7f},
                                   {1, 1, 1, 0.7f}, 100};

std::vector<CourseObject*> courseObjects;

namespace {

// A box no point lies in; the first corner or face taken in replaces both ends.
const Vec3 emptyBoxMin(10000, 10000, 10000);
const Vec3 emptyBoxMax(-10000, -10000, -10000);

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

Face::Face(const Vec3* corners, int count)
    : vertices(new Vec3[count]), boxMin(emptyBoxMin), boxMax(emptyBoxMax), vertexCount(count)
{
    Vec3 sum(0, 0, 0);
    for (int i = 0; i < count; ++i) {
        vertices[i] = corners[i];
        sum = sum + corners[i];
    }
    centroid = Vec3(sum.x / count, sum.y / count, sum.z / count);
    normal = normalize(cross(vertices[1] - centroid, vertices[0] - centroid));
    for (int i = 0; i < count; ++i)
        takeIntoBox(vertices[i], vertices[i], &boxMin, &boxMax);
}

bool pointInBox(Vec3 p, Vec3 boxMin, Vec3 boxMax, double margin)
{
    return p.x >= boxMin.x - margin && p.x <= boxMax.x + margin
        && p.y >= boxMin.y - margin && p.y <= boxMax.y + margin
        && p.z >= boxMin.z - margin && p.z <= boxMax.z + margin;
}

CourseObject::CourseObject()
    : position(0, 0, 0), boxMin(emptyBoxMin), boxMax(emptyBoxMax)
{
}

void CourseObject::allocFaces(int capacity)
{
    faces.reset(new Face[capacity]);
    faceCapacity = capacity;
}

int CourseObject::filledFaceCount() const
{
    int count = 0;
    while (count < faceCapacity && !faces[count].empty())
        ++count;
    return count;
}

void CourseObject::drawFacesTinted()
{
    const int count = filledFaceCount();
    for (int i = 0; i < count; ++i) {
        glDisable(GL_CULL_FACE);
        applyMaterial(faceTintMaterial);
        sendPolygon(faces[i]);
        glEnable(GL_CULL_FACE);
    }
}

void CourseObject::drawFaces()
{
    const int count = filledFaceCount();
    for (int i = 0; i < count; ++i)
        sendPolygon(faces[i]);
}

void CourseObject::computeBounds()
{
    boxMin = emptyBoxMin;
    boxMax = emptyBoxMax;
    const int count = filledFaceCount();
    for (int i = 0; i < count; ++i)
        takeIntoBox(faces[i].boxMin, faces[i].boxMax, &boxMin, &boxMax);
}

}  // namespace pelmora
