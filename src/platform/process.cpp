#include "platform/process.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <utility>

namespace pelmora {

namespace {
std::function<void(int)> endHook;      // a test's ending, or empty for the real exit
std::function<void(int)> endingTask;   // work left for the ending, or empty
}

void endProcess(int code)
{
    std::function<void(int)> task;
    std::swap(task, endingTask);   // once: an ending inside the task ends the process plainly
    if (task)
        task(code);
    std::cout.flush();
    std::fflush(stdout);
    if (endHook)
        endHook(code);
    std::exit(code);
}

void setEndingTask(std::function<void(int)> task) { endingTask = std::move(task); }

std::function<void(int)> installProcessEnd(std::function<void(int)> hook)
{
    std::swap(endHook, hook);
    return hook;
}

}  // namespace pelmora
