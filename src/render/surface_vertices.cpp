/*
 * Feeds an open glBegin block with vertices whose height comes from courseHeight, or from the
 * caller in vertexXZY, narrowing doubles to floats.
 */
#include "render/surface_vertices.h"

#include <GL/gl.h>

#include "physics/course_surface.h"

namespace pelmora {

void surfaceVertex(double x, double z)
{
    // The normal goes first because glVertex takes whichever normal is current.
    const Vec3 n = surfaceNormal(x, z);
    glNormal3f(float(n.x), float(n.y), float(n.z));
    glVertex3f(float(x), float(courseHeight(x, z)), float(z));
}

void raisedVertex(double x, double z, double dy)
{
    glVertex3f(float(x), float(courseHeight(x, z) + dy), float(z));
}

void groundVertex(double x, double z) { glVertex3f(float(x), float(courseHeight(x, z)), float(z)); }

void vertexXZY(double x, double z, double y) { glVertex3f(float(x), float(y), float(z)); }

}  // namespace pelmora
