#include "platform/process.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <utility>

namespace pelmora {

namespace {
std::function<void(int)> endHook;   // a test's ending, or empty for the real exit
}

void endProcess(int code)
{
    std::cout.flush();
    std::fflush(stdout);
    if (endHook)
        endHook(code);
    std::exit(code);
}

std::function<void(int)> installProcessEnd(std::function<void(int)> hook)
{
    std::swap(endHook, hook);
    return hook;
}

}  // namespace pelmora
