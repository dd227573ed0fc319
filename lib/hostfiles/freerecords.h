// The free-record search and count shared by the player, ship, planet and corporation files:
// records 1..count are read in order into a scratch buffer, and a record not in use is free.
#pragma once
#include <cstdint>

#include "hostfiles/recordscan.h"

namespace rv {

struct GameSession;

template <typename Record>
std::int32_t findFreeRecord(GameSession& game, GameFile file, const char* operation, std::int32_t count,
                            bool (*inUse)(const Record&)) {
    Record scratch;
    RecordScan scan{game, file, operation, count};
    for (std::int32_t i = 1; i <= count; ++i) {
        scanRecord(scan, i, scratch);
        if (!inUse(scratch)) return i;
    }
    return 0;
}

template <typename Record>
std::int32_t countFreeRecords(GameSession& game, GameFile file, const char* operation, std::int32_t count,
                              bool (*inUse)(const Record&)) {
    Record scratch;
    RecordScan scan{game, file, operation, count};
    std::int32_t free = 0;
    for (std::int32_t i = 1; i <= count; ++i) {
        scanRecord(scan, i, scratch);
        if (!inUse(scratch)) ++free;
    }
    return free;
}

}  // namespace rv
