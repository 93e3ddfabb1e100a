/*
 * Copies a game's list of course objects by cloning each one, and appends to it within a fixed
 * limit.
 */
#include "course/course.h"

#include <stdexcept>

#include "course/face_reach.h"

namespace pelmora {

Course::Course(const Course& other)
{
    objects.reserve(other.objects.size());
    for (const auto& object : other.objects)
        objects.push_back(object->clone());
}

Course& Course::operator=(const Course& other)
{
    // The clones are finished before the move assignment replaces anything, so a throw leaves this
    // course unchanged.
    if (this != &other)
        *this = Course(other);
    return *this;
}

void Course::add(std::unique_ptr<CourseObject> object)
{
    if (objects.size() == maxCourseObjects)
        throw std::length_error("a course holds at most 32 objects");
    // Must come before the move, which leaves object null.
    boxFacesInReach(*object);
    objects.push_back(std::move(object));
}

const CourseObject* Course::findKind(int kindTag) const
{
    for (const auto& object : objects)
        if (object->kindTag == kindTag)
            return object.get();
    return nullptr;
}

}  // namespace pelmora
