// The names by which the race and its holdings are known in the game's records and texts.
#pragma once
#include <array>

#include "hostfiles/sectorrecord.h"

namespace rv {

// The race's name in texts.
inline constexpr const char* kRaceName = "THE RAVUVADU";
// The race's corporation; its planets carry the name as their creator.
inline constexpr const char* kRaceCorporationName = "THE VELKARI PROVISIONAL GOVERNMENT";
// The nebula of the race's territory: a sector belongs to it when its nebula is exactly this.
inline constexpr const char* kRaceNebulaName = "Morvath Drift";
inline bool inRaceNebula(const SectorRecord& sector) { return sector.nebula() == kRaceNebulaName; }
// The beacons of the home sector and of every other sector of the territory.
inline constexpr const char* kRaceHomeBeacon = "< VELKARI HOME SECTOR >";
inline constexpr const char* kRaceSpaceBeacon = "< VELKARI SPACE >";

inline constexpr int kRaceLeaderCount = 6;
// The leaders, in the order their players are made (the players' realName).
inline constexpr std::array<const char*, kRaceLeaderCount> kRaceLeaders = {
    "Ta Morev", "Ilmar Tost", "Paro Venik", "Yana Corve", "Orrin", "Dessa Vyl"};
inline constexpr const char* kRaceShipPrefix = "Sorvek-";
// Every race player's alias carries it (raceplayers.h).
inline constexpr const char* kRacePlayerMarker = "VELKARI";
// The three home planets, in the order they are made.
inline constexpr std::array<const char*, 3> kHomePlanetNames = {"Mirax", "Mirax VIII", "Oskaven"};

}  // namespace rv
