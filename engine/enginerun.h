// What one engine run holds for every step: the game session, the settings, the navigation
// state, and the race's home sector and corporation from RAVUVADU.DAT.
#pragma once
#include <cstdint>

#include "hostfiles/session.h"
#include "navigation/navigation.h"
#include "settings/settings.h"

namespace rv {

// The owner code by which ships, planets, fighters and mines belong to corporation c.
inline std::int16_t corporationOwnerCode(std::int32_t c) { return static_cast<std::int16_t>(-c - 10); }
// The corporation an owner code of -10 and below names (any number; checked by the caller).
inline std::int32_t corporationOfOwnerCode(std::int16_t owner) { return -static_cast<std::int32_t>(owner) - 10; }

struct EngineRun {
    GameSession& game;
    const Settings& settings;
    Navigation& nav;
    std::int16_t homeSector = 0;
    std::int16_t raceCorpNumber = 0;

    // Race planets, race-owned sector defences and race ships carry this owner code.
    std::int16_t raceOwnerCode() const { return corporationOwnerCode(raceCorpNumber); }
};

}  // namespace rv
