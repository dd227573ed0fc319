// The citadel of a race planet: whether the next level can be built, building it, and the
// settings a citadel of each level is given.
#pragma once

#include "hostfiles/planetrecord.h"

namespace rv {

// True when the citadel is below level 6, no build is under way, and the planet holds the fuel
// ore, organics, equipment and colonists the next level of its class takes. A class outside the
// table is never ready.
bool CitadelReady(const PlanetRecord& planet);
// Raises the citadel one level, starts its build days and takes the level's products (never
// below 0). Colonists stay. Does nothing when the planet's class or level has no next level.
void CitadelUpgrade(PlanetRecord& planet);
// The military reaction, quasar cannon and interdictor settings of the planet's citadel level.
void CitadelSettle(PlanetRecord& planet);

}  // namespace rv
