// The race's players: the player records whose alias carries the race's marker.
#pragma once

#include "hostfiles/userrecord.h"

namespace rv {

// The marker exactly so (the engine and the turn reset)...
bool IsRacePlayer(const UserRecord& r);
// ...or in any case (the uninstaller and the tools).
bool IsRacePlayerAnyCase(const UserRecord& r);

}  // namespace rv
