#include "navigation/warparray.h"

#include <algorithm>
#include <new>

#include "frame/console.h"
#include "frame/program.h"
#include "frame/text.h"
#include "hostfiles/config.h"
#include "hostfiles/sectorfile.h"

namespace rv {

namespace {

// The exit handler releases the entries: the table itself must outlive static destruction.
WarpArray* const table = new WarpArray;

void releaseWarpArray() {
    table->entries.clear();
    table->entries.shrink_to_fit();
    table->sectorCount = 0;
}

}  // namespace

WarpArray& warpArray() { return *table; }

void reserveWarpArray() {
    if (!table->entries.empty()) return;
    try {
        table->entries.reserve(kMaxSectors + 1);
    } catch (const std::bad_alloc&) {
        writeDirect("Insufficient Memory to create all pointers for WarpArray...\r\n");
        writeDirect("Last pointer created was #0...\r\n");
        stopProgram(1);
    }
    // The whole block is reserved at once, so the entries below never allocate.
    for (std::size_t s = 0; s <= kMaxSectors; ++s) table->entries.push_back(WarpEntry{});
    table->sectorCount = 0;
    addExitHandler(releaseWarpArray);
}

void readWarpTable() {
    reserveWarpArray();
    const std::uint16_t count = std::min(gameConfig().sectorCount(), kMaxSectors);
    for (std::size_t s = 1; s <= kMaxSectors; ++s) table->entries[s] = WarpEntry{};
    SectorRecord sector;
    for (std::uint16_t s = 1; s <= count; ++s) {
        ReadSector(s, sector);
        for (int slot = 1; slot <= kWarpSlots; ++slot)
            table->entries[s][static_cast<std::size_t>(slot - 1)] = static_cast<std::uint16_t>(sector.warp(slot));
    }
    table->sectorCount = count;
}

void loadWarps() {
    writeLine(magenta() + "Interlink established with " + lightMagenta() + "VELKARI" + magenta() +
                  " Navigation system...",
              true, false);
    writeLine(magenta() + "Sector transit information being downloaded.", true, false);
    writeLine("", true, false);
    readWarpTable();
    writeLine(magenta() + "Transmission complete, ready for warp calculations.", true, false);
}

}  // namespace rv
