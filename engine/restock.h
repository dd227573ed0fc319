// The restock-day passes, which tend the race's holdings before the aliens play. The driver
// runs them in this order: RestockRacePlanets, UpgradeCitadels, RestockSectorDefences,
// FoundPlanet, PurgeEnemyPlanets, ExpandTerritory (some only when the settings allow them).
// The first three are in restock.cpp, the three over the race's nebula in territory.cpp.
#pragma once
#include <string>

#include "enginerun.h"

namespace rv {

// Every race planet (owned by the race's corporation and in use) is restocked.
void RestockRacePlanets(EngineRun& run);
// Every race planet whose citadel is ready is upgraded one level; every race planet's citadel
// settings are then made those of its level.
void UpgradeCitadels(EngineRun& run);
// The race's fighters in its nebula are topped up, and its mines there where some are left.
void RestockSectorDefences(EngineRun& run);

// One new race planet in the lowest-numbered sector of the nebula with room for another.
void FoundPlanet(EngineRun& run);
// Every planet inside the nebula that the race did not create is destroyed, with a journal entry.
void PurgeEnemyPlanets(EngineRun& run);
// The first sector next to the nebula, in sector then warp-slot order, that lies outside
// FedSpace and the major space lanes becomes part of it; its old name is recorded first in
// RAVUVADU.UI, and no sector is converted when that record cannot be written.
void ExpandTerritory(EngineRun& run);

// The journal text of a planet destroyed by PurgeEnemyPlanets; the race's corporation is named
// as the one that destroyed it.
std::string planetPurgedJournal(const std::string& planet);

}  // namespace rv
