// course/course_layout.h — the one hole: the counters, the ball on the tee and the 16 objects.
#pragma once

namespace pelmora {

void layOutCourse();   // called once, by the scene set-up

}  // namespace pelmora
