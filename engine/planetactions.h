// What an alien does in a sector besides fighting: it may destroy the sector's starport, and
// drop race fighters and mines before it leaves a sector outside its nebula. Each is one stage
// of the encounter.
#pragma once
#include <cstdint>

#include "encounter.h"

namespace rv {

// The sector's port, when the sector lies outside the race's nebula, its port number names a
// port (1..portCount) that stands, destruction is allowed and the DestroyPortOdds roll falls.
// The port is closed, the sector's hazard rises by 25 and its port number becomes -2.
void DestroyPort(Encounter& e);

// Outside the race's nebula and when AllowFighterMineDrop is yes: by their odds, a drop of
// race fighters and of armid mines replaces the sector's own; the sector is written either
// way. The ship keeps what it carries.
void DropDefences(Encounter& e);

}  // namespace rv
