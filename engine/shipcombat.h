// The alien attacks every enemy ship in the sector it entered: the owner is named, the pilot
// looked for, the ship's guns and corbomite answer, and the loser's records are written.
#pragma once

#include "encounter.h"

namespace rv {

// The encounter's stage of enemy ships, after the sector's dangers.
void FightShips(Encounter& e);

}  // namespace rv
