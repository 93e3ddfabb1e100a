// platform/clock.h — the millisecond tick count and the sleep the game paces itself with.
#pragma once

#include <cstdint>
#include <functional>

namespace pelmora {

// Milliseconds on a monotonic clock, wrapping at 2^32; take differences as uint32_t.
std::uint32_t currentTimeMs();
void sleepMs(std::uint32_t ms);

// Seams for tests and tools: an empty function restores the real clock or sleep.
void installClock(std::function<std::uint32_t()> now);
void installSleep(std::function<void(std::uint32_t)> sleep);

}  // namespace pelmora
