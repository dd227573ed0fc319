// The restock-day passes over the race's nebula: founding a planet, purging the planets of
// others and annexing a neighbouring sector, after the passes of restock.h.
#pragma once
#include <string>

#include "enginerun.h"

namespace rv {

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
