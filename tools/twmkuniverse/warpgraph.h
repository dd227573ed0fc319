// The warps of a generated universe: a FedSpace cluster round sector 1, a tree of two-way
// warps that reaches every sector from it, extra two-way and one-way warps, and dead ends;
// then the special sectors and the major space lanes between them.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "hostfiles/sectorrecord.h"

namespace rv {

struct WarpGraph {
    std::vector<std::vector<std::int16_t>> out;   // out[s]: the warps of sector s, ascending
    int sectorCount = 0;
};

WarpGraph buildWarpGraph(int sectorCount);

// The number of warps from sector 1 to every sector (-1 where it cannot be reached).
std::vector<int> hopsFromSectorOne(const WarpGraph& graph);

// Three different sectors outside FedSpace, at least four warps from sector 1 when the
// universe has them, so that the lanes to them cross open space.
std::array<std::int16_t, 3> chooseSpecialSectors(const WarpGraph& graph);

// Flags of the sectors on the shortest courses (as the navigation system plots them) from
// sector 1 to the first special sector, among the three special sectors and back.
std::vector<bool> laneSectors(const WarpGraph& graph, const std::array<std::int16_t, 3>& specials);

// Puts each sector's warps into its slots, lowest first.
void storeWarps(const WarpGraph& graph, std::vector<SectorRecord>& sectors);

}  // namespace rv
