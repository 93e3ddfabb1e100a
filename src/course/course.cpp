#include "course/course.h"

namespace pelmora {

Course::Course(const Course& other)
{
    objects.reserve(other.objects.size());
    for (const auto& object : other.objects)
        objects.push_back(object->clone());
}

Course& Course::operator=(const Course& other)
{
    if (this != &other)
        *this = Course(other);
    return *this;
}

const CourseObject* Course::findKind(int kindTag) const
{
    for (const auto& object : objects)
        if (object->kindTag == kindTag)
            return object.get();
    return nullptr;
}

}  // namespace pelmora
