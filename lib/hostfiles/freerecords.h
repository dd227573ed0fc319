// The free-record search and count shared by the player, ship, planet and corporation files:
// records 1..count are read into a scratch buffer, and a record not in use is free.
#pragma once
#include <cstdint>

namespace rv {

template <typename Record>
std::int32_t findFreeRecord(std::int32_t count, void (*read)(std::int32_t, Record&), bool (*inUse)(const Record&)) {
    Record scratch;
    for (std::int32_t i = 1; i <= count; ++i) {
        read(i, scratch);
        if (!inUse(scratch)) return i;
    }
    return 0;
}

template <typename Record>
std::int32_t countFreeRecords(std::int32_t count, void (*read)(std::int32_t, Record&), bool (*inUse)(const Record&)) {
    Record scratch;
    std::int32_t free = 0;
    for (std::int32_t i = 1; i <= count; ++i) {
        read(i, scratch);
        if (!inUse(scratch)) ++free;
    }
    return free;
}

}  // namespace rv
