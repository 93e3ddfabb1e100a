// platform/process.h — ending the game's process with an exit code.
#pragma once

#include <functional>

namespace pelmora {

// Runs the ending task, if any, flushes standard output and ends the process with code.
// Never returns.
[[noreturn]] void endProcess(int code);

// What must be done however the process ends, given the exit code (the map of the game is
// written): run once, by the first endProcess. An empty function clears it.
void setEndingTask(std::function<void(int)> task);

// Seam for tests: the hook runs instead of the exit and must not return (a test's hook
// throws). An empty function restores the real exit. Returns the hook it replaces (empty
// for the real exit).
std::function<void(int)> installProcessEnd(std::function<void(int)> hook);

}  // namespace pelmora
