// The sector's own dangers as the alien enters: the photon missile it may fire, navigation
// hazards, limpet and armid mines, the planets' sector-level quasar cannons and enemy fighters.
// Each is one stage of the encounter, run while e.goesOn(), in this order.
#pragma once

#include "encounter.h"

namespace rv {

// A photon missile when more than two enemy planets lie in a sector outside the race's nebula.
void firePhoton(Encounter& e);
void meetNavHazard(Encounter& e);
void meetLimpetMines(Encounter& e);
void meetArmidMines(Encounter& e);          // the mine disruptors first
void meetSectorQuasars(Encounter& e);       // first volley
void meetEnemyFighters(Encounter& e);
void meetSectorQuasarsAgain(Encounter& e);  // second volley

}  // namespace rv
