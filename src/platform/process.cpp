#include "platform/process.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <utility>

namespace pelmora {

namespace {
std::function<void(int)> endHook;      // a test's ending, or empty for the real exit
std::function<void()> endingTask;      // work left for the real exit, or empty
bool outputLost = false;               // a file the game writes failed
}

void endProcess(int code)
{
    std::cout.flush();
    std::fflush(stdout);
    if (endHook)
        endHook(code);
    std::function<void()> task;
    std::swap(task, endingTask);   // once: an ending inside the task ends the process plainly
    if (task)
        task();
    std::exit(exitCode(code));
}

void noteLostOutput() { outputLost = true; }

int exitCode(int code) { return outputLost ? 2 : code; }

void setEndingTask(std::function<void()> task) { endingTask = std::move(task); }

std::function<void(int)> installProcessEnd(std::function<void(int)> hook)
{
    std::swap(endHook, hook);
    return hook;
}

}  // namespace pelmora
