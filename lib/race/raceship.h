// The race's ships: the one outfit a race ship gets from the ship-class table, as the
// installer gives it to the ships it makes and as the engine refits its ships every day, and a
// free ship record made into a new race ship.
#pragma once
#include <string>

#include "hostfiles/shiprecord.h"
#include "hostfiles/userrecord.h"

namespace rv {

// The two outfits differ in three values only.
enum class ShipOutfit {
    Installation,  // 10 limpet mines, not cloaked, offset 152 clear; nothing is drawn
    Refit,         // as many limpet as armid mines, cloaked on about half of the refits (one
                   // random draw), offset 152 set on the Interdictor Cruisor
};

// Fills the ship to the maxima of class shipClass: shields, fighters, empty holds, armid and
// limpet mines, photons, disruptors, corbomite and the class's host values; an attached limpet
// is removed. A class outside the table gets the values of class 0.
void outfitRaceShip(ShipRecord& ship, int shipClass, ShipOutfit outfit);

// Makes a free ship record a new race ship of class shipClass: stamped with the game's date and
// the time, locked with the race's password, in use, then outfitted. Bytes not named stay as
// they were; the caller sets name, ownerId and sectorNumber.
void newRaceShip(ShipRecord& ship, int shipClass, ShipOutfit outfit, const ConfigRecord& config,
                 const std::string& password);

}  // namespace rv
