// platform/clock.h — the millisecond tick count and the sleep the game paces itself with.
#pragma once

#include <cstdint>
#include <functional>

namespace pelmora {

// Milliseconds on a monotonic clock, wrapping at 2^32; take differences as uint32_t.
std::uint32_t currentTimeMs();
void sleepMs(std::uint32_t ms);

std::uint32_t realTimeMs();   // the monotonic clock itself, whatever is installed

// Seams for tests and tools: an empty function restores the real clock or sleep.
// Each returns the function it replaces (empty for the real one).
std::function<std::uint32_t()> installClock(std::function<std::uint32_t()> now);
std::function<void(std::uint32_t)> installSleep(std::function<void(std::uint32_t)> sleep);

}  // namespace pelmora
