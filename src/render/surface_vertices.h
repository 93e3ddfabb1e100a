// render/surface_vertices.h — vertices placed on the course surface, for the meshes and the shadow.
// Called between glBegin and glEnd.
#pragma once

namespace pelmora {

void surfaceVertex(double x, double z);             // the surface normal, then the ground point
void raisedVertex(double x, double z, double dy);   // dy above the ground
void groundVertex(double x, double z);              // the ground point, no normal
void vertexXZY(double x, double z, double y);       // note the argument order

}  // namespace pelmora
