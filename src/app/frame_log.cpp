#include "app/frame_log.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "platform/clock.h"
#include "platform/process.h"
#include "platform/visible_text.h"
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
    std::fprintf(frameLog, "%u %llu\n", unsigned(realTimeMs()), static_cast<unsigned long long>(gameSteps));
    if (std::fflush(frameLog) != 0) {
        std::cerr << "pelmora: " << visibleName(frameLogPath()) << ": cannot write the frame log ("
                  << frameLogVariable << "): " << std::strerror(errno) << "\n";
        std::fclose(frameLog);
        frameLog = nullptr;
        noteLostOutput();
    }
}

}  // namespace pelmora
