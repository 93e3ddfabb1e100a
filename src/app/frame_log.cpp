#include "app/frame_log.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "course/course_object.h"
#include "course/windmill.h"
#include "platform/clock.h"
#include "platform/process.h"
#include "platform/visible_text.h"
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

void startFrameLog(std::FILE* file) { frameLog = file; }

void displayAndLogFrame()
{
    display();
    if (!frameLog)
        return;
    const auto* windmill = static_cast<const Windmill*>(findKind(windmillKindTag));
    std::fprintf(frameLog, "%u %llu %.3f %d\n", unsigned(realTimeMs()), static_cast<unsigned long long>(gameSteps),
                 windmill->rotorAngle, demoThinking() ? 1 : 0);
    if (std::fflush(frameLog) != 0) {
        std::cerr << "pelmora: " << visibleName(frameLogPath()) << ": cannot write the frame log ("
                  << frameLogVariable << "): " << std::strerror(errno) << "\n";
        std::fclose(frameLog);
        frameLog = nullptr;
        noteLostOutput();
    }
}

}  // namespace pelmora
