/*
 * Appends a line per call to a file opened elsewhere and handed over through startFrameLog. The
 * file pointer is the state the calls share: while it is null, logFrame writes nothing. A failed
 * flush closes the file and clears the pointer, so later calls return early and the failure is
 * told once.
 */
#include "app/frame_log.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "course/windmill.h"
#include "platform/clock.h"
#include "platform/process.h"
#include "platform/visible_text.h"
#include "play/window_play.h"

namespace pelmora {

namespace {
std::FILE* frameLog = nullptr;   // where the drawn frames go; open until the process ends
}

const char* frameLogPath()
{
    const char* path = std::getenv(frameLogVariable);
    // A variable that is set but empty counts as not set.
    return path && *path ? path : nullptr;
}

void startFrameLog(std::FILE* file) { frameLog = file; }

void logFrame()
{
    const Game& game = windowGame();
    if (!frameLog)
        return;
    const auto* windmill = static_cast<const Windmill*>(game.course.findKind(windmillKindTag));
    // A ball the windmill holds is not at rest, even when it is not marked as moving.
    const bool resting = !game.ball.moving && !game.ball.heldByWindmill;
    std::fprintf(frameLog, "%u %llu %.3f %d %d\n", unsigned(realTimeMs()), static_cast<unsigned long long>(game.steps),
                 windmill->rotorAngle, windowPlayThinking() ? 1 : 0, resting ? 1 : 0);
    if (std::fflush(frameLog) != 0) {
        std::cerr << "pelmora: " << visibleName(frameLogPath()) << ": cannot write the frame log ("
                  << frameLogVariable << "): " << std::strerror(errno) << "\n";
        std::fclose(frameLog);
        frameLog = nullptr;
        noteLostOutput();
    }
}

}  // namespace pelmora
