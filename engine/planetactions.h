// What an alien does in a sector besides fighting: it may destroy the sector's starport,
// claim or destroy an enemy planet whose defences it beat, and drop race fighters and mines
// before it leaves a sector outside its nebula. Each is one step of the encounter.
#pragma once
#include <cstdint>

#include "hostfiles/planetrecord.h"

#include "encounter.h"

namespace rv {

// The sector's port, when the sector lies outside the race's nebula, its port number names a
// port (1..portCount) that stands, destruction is allowed and the DestroyPortOdds roll falls.
// The port is closed, the sector's hazard rises by 25 and its port number becomes -2.
void DestroyPort(Encounter& e);

// The planet (record p) passes to the alien's corporation; its previous owner is told.
void ClaimPlanet(Encounter& e, PlanetRecord& planet, std::int32_t p);

// The planet (record p) is destroyed: its record is freed, the sector's hazard rises by 20,
// its previous owner is told. The alien's alignment and experience change in its working
// record, which the caller writes when it sends the alien home.
void DestroyPlanet(Encounter& e, PlanetRecord& planet, std::int32_t p);

// Outside the race's nebula and when AllowFighterMineDrop is yes: by their odds, a drop of
// race fighters and of armid mines replaces the sector's own; the sector is written either
// way. The ship keeps what it carries.
void DropDefences(Encounter& e);

}  // namespace rv
