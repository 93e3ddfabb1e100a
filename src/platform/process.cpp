#include "platform/process.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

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

void installProcessEnd(std::function<void(int)> hook) { endHook = std::move(hook); }

}  // namespace pelmora
