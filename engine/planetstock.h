// Filling the records of the race's planets: the restock-day refill and a newly founded planet.
#pragma once

#include "hostfiles/planetrecord.h"

#include "enginerun.h"

namespace rv {

// Refills a race planet: colonists, products and fighters grow by the restock settings up to
// the maxima of its class, a level-6 citadel's shields grow up to 50,000, the citadel credits
// are reset and a level-7 citadel's interdictor is switched on. A class outside the table
// leaves colonists and products as they are.
void RestockPlanet(const EngineRun& run, PlanetRecord& planet);

// Fills a planet copy (the free record as found) for a new race planet with a random name and
// class and the restock amounts. The caller sets sectorNumber, ownerId and creatorName.
void NewPlanet(const EngineRun& run, PlanetRecord& planet);

}  // namespace rv
