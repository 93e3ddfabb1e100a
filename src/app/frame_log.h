// app/frame_log.h — for measuring the game's load: when the environment variable
// PELMORA_FRAME_LOG names a file, the window game writes one line per drawn frame to it,
// "<clock ms> <steps played> <windmill rotor angle> <demo thinking: 1, else 0> <ball at rest:
// 1, else 0>", flushed as it goes, so a run that is killed leaves it whole.
#pragma once

#include <cstdio>

namespace pelmora {

constexpr const char* frameLogVariable = "PELMORA_FRAME_LOG";

const char* frameLogPath();            // the file the environment names, or nullptr
void startFrameLog(std::FILE* file);   // takes the file opened for it; a failed write is told once
void logFrame();                       // the line of the frame just drawn, when the log is open

}  // namespace pelmora
