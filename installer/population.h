// The race's holdings made at installation: its corporation, its players with their ships,
// its home planets and the defences of its territory.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "hostfiles/session.h"
#include "race/racenames.h"
#include "settings/settings.h"

namespace rv {

// Finds the first free corporation record, raises the configuration's member limit to
// AllowAllToPlay when it is lower, and writes the race's corporation there. Returns its number.
std::int16_t createRaceCorporation(GameSession& game, const Settings& settings);

// One player and one ship for each of the first AllowAllToPlay leaders, in the home sector.
void createRacePlayers(GameSession& game, const Settings& settings, std::int16_t corp, std::int16_t homeSector);

// Prepares the home planet `name` in the session's planet buffer, over the first free planet
// record, and returns that record's number; the caller writes it there.
std::int32_t createHomePlanet(GameSession& game, const Settings& settings, const std::string& name,
                              std::int16_t corp, std::int16_t homeSector);

// Fighters and mines in every sector of the race's nebula, the home sector and the sectors
// its warps lead to.
void placeDefences(GameSession& game, const Settings& settings, std::int16_t corp, std::int16_t homeSector);

}  // namespace rv
