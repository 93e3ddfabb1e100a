// game/state_list.h — a game's values listed in a fixed order, each with its name and its
// bit pattern: what two games are compared by, and what the state's text and digest show.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace pelmora {

class StateList {
public:
    struct Entry {
        const char* name;
        std::uint64_t bits;    // the value's bytes, zero-extended
    };

    template <typename T>
    void add(const char* name, const T& value)
    {
        static_assert(sizeof value <= sizeof(std::uint64_t), "a listed value fits in 64 bits");
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof value);
        entries.push_back({name, bits});
    }

    std::vector<Entry> entries;
};

}  // namespace pelmora
