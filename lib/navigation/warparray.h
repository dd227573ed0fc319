// The warp graph of the universe in memory: six warps per sector, sectors 1 to 5,000,
// reserved at start-up by every batch program and filled from the sector file.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "hostfiles/sectorrecord.h"

namespace rv {

inline constexpr std::uint16_t kMaxSectors = 5000;

// The warps of one sector in slot order 1 to 6 (index 0 is slot 1); 0 is an empty slot.
using WarpEntry = std::array<std::uint16_t, kWarpSlots>;

struct WarpArray {
    std::vector<WarpEntry> entries;  // entries[s] for sector s; entries[0] is unused
    std::uint16_t sectorCount = 0;   // entries 1..sectorCount hold the universe's warps

    // The number of sectors a search may visit: sectorCount, but never past the entries.
    std::uint16_t usableCount() const {
        const std::size_t room = entries.empty() ? 0 : entries.size() - 1;
        return static_cast<std::uint16_t>(sectorCount < room ? sectorCount : room);
    }
    // A warp is followed only when it names a sector of the universe.
    bool isSector(std::int32_t s) const { return s >= 1 && s <= usableCount(); }
};

struct GameSession;

// Reserves the 5,000 entries; when memory is short writes the two plain lines and fails with
// exit code 1.
void reserveWarpArray(WarpArray& table);

// Copies the six warps of sectors 1 to sectorCount (at most 5,000) from the open sector
// file into the table, without console lines.
void readWarpTable(GameSession& game, WarpArray& table);

// readWarpTable with the navigation system's screen lines.
void loadWarps(GameSession& game, WarpArray& table);

}  // namespace rv
