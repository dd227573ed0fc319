// What one installation holds from step to step: the game session, the settings, the lane
// table and the uninstall file held open while the territory is converted.
#pragma once
#include <cstdint>

#include "hostfiles/session.h"
#include "moduledata/uninstallfile.h"
#include "navigation/navigation.h"
#include "settings/settings.h"

namespace rv {

// The race's names as the host files carry them.
inline constexpr const char* kRaceName = "THE RAVUVADU";
inline constexpr const char* kRaceCorpName = "THE VELKARI PROVISIONAL GOVERNMENT";
inline constexpr const char* kRaceNebula = "Morvath Drift";
inline constexpr const char* kHomeBeacon = "< VELKARI HOME SECTOR >";
inline constexpr const char* kTerritoryBeacon = "< VELKARI SPACE >";

struct InstallRun {
    GameSession& game;
    const Settings& settings;
    Navigation& nav;
    UninstallFile& uninstall;   // not open when it could not be created: nothing is recorded
};

// The owner code of the race's ships, planets, fighters and mines for corporation record c.
inline std::int16_t raceOwnerCodeOf(std::int16_t corp) { return static_cast<std::int16_t>(-corp - 10); }

}  // namespace rv
