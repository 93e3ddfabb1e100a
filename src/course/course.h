// course/course.h — the course's objects, in layout order: the walls first, then the
// windmill, the coins, the sliding blocks and the water (the frame draws them in this order).
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "course/course_object.h"

namespace pelmora {

// Enough for the laid-out course's sixteen and any test's; the step's lists of them stay on
// the stack.
constexpr std::size_t maxCourseObjects = 32;

class Course {
public:
    Course() = default;
    Course(const Course& other);              // every object copied, with its state
    Course& operator=(const Course& other);
    Course(Course&&) noexcept = default;
    Course& operator=(Course&&) noexcept = default;
    ~Course() = default;

    void add(std::unique_ptr<CourseObject> object);   // at the end, with the box of its faces in reach; at most maxCourseObjects
    const CourseObject* findKind(int kindTag) const;   // the first object with that tag, or null

    std::vector<std::unique_ptr<CourseObject>> objects;
};

}  // namespace pelmora
