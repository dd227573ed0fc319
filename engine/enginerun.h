// What one engine run holds for every step: the game session, the settings, the navigation
// state, and the race's home sector and corporation from RAVUVADU.DAT.
#pragma once
#include <cstdint>

#include "hostfiles/ownercode.h"
#include "hostfiles/session.h"
#include "navigation/navigation.h"
#include "settings/settings.h"

namespace rv {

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
