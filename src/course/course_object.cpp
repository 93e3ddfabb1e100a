#include "course/course_object.h"

namespace pelmora {

std::vector<CourseObject*> courseObjects;

}  // namespace pelmora
