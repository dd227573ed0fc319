// The free-record search and count shared by the player, ship, planet and corporation files:
// records 1..count are read into a scratch buffer, and a record not in use is free.
#pragma once
#include <cstdint>

namespace rv {

struct GameSession;

template <typename Record>
std::int32_t findFreeRecord(GameSession& game, std::int32_t count, void (*read)(GameSession&, std::int32_t, Record&),
                            bool (*inUse)(const Record&)) {
    Record scratch;
    for (std::int32_t i = 1; i <= count; ++i) {
        read(game, i, scratch);
        if (!inUse(scratch)) return i;
    }
    return 0;
}

template <typename Record>
std::int32_t countFreeRecords(GameSession& game, std::int32_t count, void (*read)(GameSession&, std::int32_t, Record&),
                              bool (*inUse)(const Record&)) {
    Record scratch;
    std::int32_t free = 0;
    for (std::int32_t i = 1; i <= count; ++i) {
        read(game, i, scratch);
        if (!inUse(scratch)) ++free;
    }
    return free;
}

}  // namespace rv
