// A sector taken into the race's territory: its old nebula name goes on record in
// RAVUVADU.UI first, so that the uninstaller can give it back, and only then is the sector
// renamed.
#pragma once
#include <cstdint>
#include <string>

#include "hostfiles/session.h"
#include "moduledata/uninstallfile.h"

namespace rv {

// Converts sector s, held in the session's sector buffer, to the race's nebula with the beacon
// and writes it, once its old name is on record: in `held`, the uninstall file the installer
// holds open (one that could not be created records nothing, and the sector is converted all
// the same), or, with none held, in a line appended to RAVUVADU.UI. Returns false, the sector
// left as it was and not written, when the line did not reach the disk.
bool convertToTerritory(GameSession& game, std::int32_t s, const std::string& beacon, UninstallFile* held = nullptr);

}  // namespace rv
