// The game configuration record: loaded once at start-up, saved by the installer, and the
// game's own date and time stamps.
#pragma once
#include <string>

#include "hostfiles/userrecord.h"

namespace rv {

// The configuration buffer of this run.
ConfigRecord& gameConfig();

// Loads TWCFIG.DAT from the settings' PathToTW (a zero currentDay becomes startDay and is
// saved); false after a reported failure.
bool OpenConfig();
// Recreates TWCFIG.DAT holding the configuration buffer; failures are reported only.
void SaveConfig();

std::string gameTimeText();   // "09:05:00 PM"
std::string gameDateText();   // "07/04/96", the calendar date of currentDay - 365

}  // namespace rv
