// The restock-day passes, which tend the race's holdings before the aliens play. The driver
// runs them in this order: RestockRacePlanets, UpgradeCitadels, RestockSectorDefences,
// FoundPlanet, PurgeEnemyPlanets, ExpandTerritory (some only when the settings allow them).
// The first three are here, the three over the race's nebula in territory.h.
#pragma once

#include "enginerun.h"

namespace rv {

// Every race planet (owned by the race's corporation and in use) is restocked.
void RestockRacePlanets(EngineRun& run);
// Every race planet whose citadel is ready is upgraded one level; every race planet's citadel
// settings are then made those of its level.
void UpgradeCitadels(EngineRun& run);
// The race's fighters in its nebula are topped up, and its mines there where some are left.
void RestockSectorDefences(EngineRun& run);

}  // namespace rv
