// The names by which the engine knows the race's own holdings in the game's records.
#pragma once
#include "hostfiles/sectorrecord.h"

namespace rv {

// The race's corporation; its planets carry the name as their creator.
inline constexpr const char* kRaceCorporationName = "THE VELKARI PROVISIONAL GOVERNMENT";
// The nebula of the race's territory: a sector belongs to it when its nebula is exactly this.
inline constexpr const char* kRaceNebulaName = "Morvath Drift";
inline bool inRaceNebula(const SectorRecord& sector) { return sector.nebula() == kRaceNebulaName; }
// The beacon of a sector the race annexes.
inline constexpr const char* kRaceSpaceBeacon = "< VELKARI SPACE >";

}  // namespace rv
