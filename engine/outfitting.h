// Outfitting the race's ships from the ship-class table: a new ship that replaces a lost one,
// and the daily refit to the maxima of the ship's class. Both fill a ship copy; the caller
// sets what else it needs and writes the record.
#pragma once

#include "engine/enginerun.h"
#include "hostfiles/shiprecord.h"

namespace rv {

// Refits the ship to the maxima of class shipClass: shields, fighters, empty holds, mines,
// photons, disruptors and corbomite; an attached limpet is removed, and the ship is cloaked
// on about half of the refits. A class outside the table gets the values of class 0.
void RestockShip(ShipRecord& ship, int shipClass);

// Prepares a free ship record for a new race ship of class shipClass: stamped with the game's
// date and time, locked with the race password, then refitted. Bytes not named stay as they
// were; the caller sets name, ownerId and sectorNumber.
void NewAlienShip(EngineRun& run, ShipRecord& ship, int shipClass);

}  // namespace rv
