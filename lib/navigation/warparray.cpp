/*
 * Fills the in-memory warp table from the sector file. loadWarps puts screen lines around
 * readWarpTable, which calls reserveWarpArray first, so a load may start from an empty table.
 * Later loads reuse the same entries.
 */
#include "navigation/warparray.h"

#include <algorithm>
#include <new>

#include "frame/console.h"
#include "frame/failure.h"
#include "frame/text.h"
#include "hostfiles/recordscan.h"
#include "hostfiles/session.h"
#include "hostfiles/sectorfile.h"

namespace rv {

void reserveWarpArray(WarpArray& table) {
    if (!table.entries.empty()) return;
    try {
        // One entry more than 5,000, so a sector's number is its index.
        table.entries.reserve(kMaxSectors + 1);
    } catch (const std::bad_alloc&) {
        writeDirect("Insufficient Memory to create all pointers for WarpArray...\r\n");
        writeDirect("Last pointer created was #0...\r\n");
        failProgram(1, 0, "Insufficient Memory to create all pointers for WarpArray");
    }
    // The whole block is reserved at once, so the entries below never allocate.
    for (std::size_t s = 0; s <= kMaxSectors; ++s) table.entries.push_back(WarpEntry{});
    table.sectorCount = 0;
}

void readWarpTable(GameSession& game, WarpArray& table) {
    reserveWarpArray(table);
    const std::uint16_t count = std::min(game.config.sectorCount(), kMaxSectors);
    // Clears past count too: when 2,000 sectors are loaded after 3,000, entries 2,001 to 3,000
    // would otherwise keep old warps.
    for (std::size_t s = 1; s <= kMaxSectors; ++s) table.entries[s] = WarpEntry{};
    SectorRecord sector;
    RecordScan scan{game, GameFile::Sector, "ReadSector", count};
    // One call per sector fetches all six slots, which relies on them lying side by side from
    // warp1 on.
    const std::size_t from = SectorLayout::warp1.offset;
    const std::size_t size = static_cast<std::size_t>(kWarpSlots) * fieldWidth(SectorLayout::warp1);
    for (std::uint16_t s = 1; s <= count; ++s) {
        scanRecordPart(scan, s, from, size, sector.bytes.data());
        for (int slot = 1; slot <= kWarpSlots; ++slot)
            table.entries[s][static_cast<std::size_t>(slot - 1)] = static_cast<std::uint16_t>(sector.warp(slot));
    }
    // Warps are stored unchecked; isSector goes by this count, so with 2,000 sectors a warp to
    // 2,500 is not followed.
    table.sectorCount = count;
}

void loadWarps(GameSession& game, WarpArray& table) {
    writeLine(magenta() + "Interlink established with " + lightMagenta() + "VELKARI" + magenta() +
                  " Navigation system...",
              true, false);
    writeLine(magenta() + "Sector transit information being downloaded.", true, false);
    writeLine("", true, false);
    readWarpTable(game, table);
    writeLine(magenta() + "Transmission complete, ready for warp calculations.", true, false);
}

}  // namespace rv
