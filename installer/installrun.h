// What one installation holds from step to step: the game session, the settings, the lane
// table and the uninstall file held open while the territory is converted.
#pragma once
#include <cstdint>

#include "hostfiles/ownercode.h"
#include "hostfiles/session.h"
#include "moduledata/uninstallfile.h"
#include "navigation/navigation.h"
#include "race/racenames.h"
#include "settings/settings.h"

namespace rv {

struct InstallRun {
    GameSession& game;
    const Settings& settings;
    Navigation& nav;
    UninstallFile& uninstall;   // not open when it could not be created: nothing is recorded
};


}  // namespace rv
