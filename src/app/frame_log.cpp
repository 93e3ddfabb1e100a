#include "app/frame_log.h"

#include <cstdio>
#include <cstdlib>

#include "course/course_object.h"
#include "course/windmill.h"
#include "platform/clock.h"
#include "play/demo_driver.h"
#include "render/frame_rendering.h"
#include "simulation/frame_driver.h"

namespace pelmora {

namespace {
std::FILE* frameLog = nullptr;   // where the drawn frames go; open until the process ends
}

const char* frameLogPath()
{
    const char* path = std::getenv(frameLogVariable);
    return path && *path ? path : nullptr;
}

bool openFrameLog(const char* path)
{
    frameLog = std::fopen(path, "w");
    return frameLog != nullptr;
}

void displayAndLogFrame()
{
    display();
    const auto* windmill = static_cast<const Windmill*>(findKind(windmillKindTag));
    std::fprintf(frameLog, "%u %llu %.3f %d\n", unsigned(realTimeMs()), static_cast<unsigned long long>(gameSteps),
                 windmill->rotorAngle, demoThinking() ? 1 : 0);
    std::fflush(frameLog);
}

}  // namespace pelmora
