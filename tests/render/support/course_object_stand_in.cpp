// Weak stand-ins for the course-object base's out-of-line members, so that the frame tests'
// own objects link while the course objects' module is not part of this build. The module's
// definitions, once linked, take their place; this file can then go.
#include "course/course_object.h"

namespace pelmora {

__attribute__((weak)) CourseObject::CourseObject() {}
__attribute__((weak)) bool CourseObject::collide(bool) { return false; }
__attribute__((weak)) void CourseObject::allocFaces(int) {}
__attribute__((weak)) void CourseObject::drawFacesTinted() {}
__attribute__((weak)) void CourseObject::drawFaces() {}
__attribute__((weak)) void CourseObject::computeBounds() {}

}  // namespace pelmora
