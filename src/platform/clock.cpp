#include "platform/clock.h"

#include <chrono>
#include <thread>
#include <utility>

namespace pelmora {

namespace {

std::function<std::uint32_t()> clockHook;     // a test's clock, or empty for the real one
std::function<void(std::uint32_t)> sleepHook; // a test's sleep, or empty for the real one

}  // namespace

std::uint32_t realTimeMs()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

std::uint32_t currentTimeMs() { return clockHook ? clockHook() : realTimeMs(); }

void sleepMs(std::uint32_t ms)
{
    if (sleepHook)
        sleepHook(ms);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::function<std::uint32_t()> installClock(std::function<std::uint32_t()> now)
{
    std::swap(clockHook, now);
    return now;
}

std::function<void(std::uint32_t)> installSleep(std::function<void(std::uint32_t)> sleep)
{
    std::swap(sleepHook, sleep);
    return sleep;
}

}  // namespace pelmora
