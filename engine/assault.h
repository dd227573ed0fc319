// The alien assaults every enemy planet in the sector it entered: the atmosphere cannons, the
// shields, the military reaction and the remaining fighters, then the planet is claimed or
// destroyed and the alien goes home.
#pragma once
#include <cstdint>

#include "hostfiles/planetrecord.h"

#include "encounter.h"

namespace rv {

// The encounter's stage of enemy planets, after the port.
void AssaultPlanets(Encounter& e);

// A beaten planet (record p) passes to the alien's corporation; its previous owner is told.
void ClaimPlanet(Encounter& e, PlanetRecord& planet, std::int32_t p);

// Or the beaten planet (record p) is destroyed: its record is freed, the sector's hazard rises by 20,
// its previous owner is told. The alien's alignment and experience change in its working
// record, which the caller writes when it sends the alien home.
void DestroyPlanet(Encounter& e, PlanetRecord& planet, std::int32_t p);

}  // namespace rv
