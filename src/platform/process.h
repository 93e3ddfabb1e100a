// platform/process.h — ending the game's process with an exit code.
#pragma once

#include <functional>

namespace pelmora {

// Flushes standard output and ends the process with code, running the ending task, if any,
// just before the exit (not when a test's hook ends it instead). Never returns.
[[noreturn]] void endProcess(int code);

// What must be done as the process exits (the map of the game is written): run once, by the
// first endProcess that really exits; never where a hook ends the game instead (a test, the
// demo planner's trial games). An empty function clears it.
void setEndingTask(std::function<void()> task);

// A file the game writes could not be written (the recording, the map): the failure has been
// told, and the process ends with code 2, whatever code its ending gives.
void noteLostOutput();
int exitCode(int code);   // code, or 2 once an output was lost: what the process ends with

// Seam for tests: the hook runs instead of the exit and must not return (a test's hook
// throws). An empty function restores the real exit. Returns the hook it replaces (empty
// for the real exit).
std::function<void(int)> installProcessEnd(std::function<void(int)> hook);

}  // namespace pelmora
