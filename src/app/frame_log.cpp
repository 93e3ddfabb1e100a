#include "app/frame_log.h"

#include <cstdio>
#include <cstdlib>

#include "platform/clock.h"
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
    std::fprintf(frameLog, "%u %llu\n", unsigned(realTimeMs()), static_cast<unsigned long long>(gameSteps));
    std::fflush(frameLog);
}

}  // namespace pelmora
