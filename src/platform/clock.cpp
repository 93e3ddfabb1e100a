#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace pelmora {

namespace {

std::function<std::uint32_t()> clockHook;     // a test's clock, or empty for the real one
std::function<void(std::uint32_t)> sleepHook; // a test's sleep, or empty for the real one

std::uint32_t monotonicMs()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace

std::uint32_t currentTimeMs() { return clockHook ? clockHook() : monotonicMs(); }

void sleepMs(std::uint32_t ms)
{
    if (sleepHook)
        sleepHook(ms);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void installClock(std::function<std::uint32_t()> now) { clockHook = std::move(now); }
void installSleep(std::function<void(std::uint32_t)> sleep) { sleepHook = std::move(sleep); }

}  // namespace pelmora
