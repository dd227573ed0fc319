// The choice of the race's home nebula and home sector, and the conversion of that nebula
// into the race's territory.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "race/nebulae.h"

#include "installrun.h"

namespace rv {

// One nebula of the built-in table and the number of sectors that carry its name. The count
// is kept whole, so a nebula of 256 sectors or more sorts by its real size.
struct NebulaEntry {
    std::string name;
    std::int32_t sectors = 0;
};
using NebulaTable = std::array<NebulaEntry, kNebulaCount>;

// The 58 nebula names in their built-in (alphabetical) order, every count 0.
NebulaTable builtInNebulae();

// The nebula name and warp count of every sector, read once; index 0 is unused.
struct SectorSurvey {
    std::vector<std::string> nebula;
    std::vector<int> warpCount;
};
SectorSurvey surveySectors(GameSession& game);

// Counts each table name's sectors and writes one line per name, then an empty line.
void measureNebulae(NebulaTable& table, const SectorSurvey& survey);
// Ascending by count with a bubble sort that swaps only on a strictly greater count, so
// nebulae of equal size keep their table order.
void sortNebulae(NebulaTable& table);
// The sectors that hold a planet in use. The planet file is read for the first candidate that
// gets past FedSpace and the lanes, and not again: no planet changes during the search.
struct PlanetSectors {
    bool read = false;
    std::unordered_set<std::int32_t> sectors;
};
// True when no sector of the nebula holds a planet in use, lies in FedSpace or on a major
// space lane.
bool nebulaQualifies(InstallRun& run, const SectorSurvey& survey, const std::string& name, PlanetSectors& planets);
// Searches from the largest nebula down and returns the index of the first that qualifies.
// A nebula without sectors is never chosen. When none qualifies the host files are closed,
// the CANNOT INSTALL text is written and the program stops with exit code 1.
int findHomeNebula(InstallRun& run, const NebulaTable& table, const SectorSurvey& survey);
// The lowest-numbered sector of the nebula among those with the fewest warps.
std::int32_t findHomeSector(const SectorSurvey& survey, const std::string& name);

// Renames sector s to the race's nebula with the beacon, recording its old name in the
// uninstall file first. When the line cannot be written the sector is left as it was and the
// program stops with exit code 99.
void convertSector(InstallRun& run, std::int32_t s, const std::string& beacon);

// The whole choice and conversion; returns the home sector.
std::int16_t chooseHomeSector(InstallRun& run);

}  // namespace rv
