// The settings file read as the batch programs will read it, without the editor, for what
// they would read wrongly: the check of VELKCFG --check, and the "Settings: " lines of every
// batch run.
#pragma once
#include <string>
#include <vector>

#include "storage/storage.h"

namespace rv {

// One line per finding: the file's own lines first (unknown sections and keys with the nearest
// known name, lines without "="), then the keys in table order (missing: "TurnsPerDay is
// missing from RAVUVADU.INI and reads as 0.", the file named as given; not a number, outside
// the editor's range or wider than the batch programs keep, day lists that are no weekdays,
// a PathToTW without TWCFIG.DAT, a TurnsPerDay too low for a roaming step). Empty when clean;
// a file that does not open is one finding.
std::vector<std::string> checkSettingsFile(Storage& storage, const std::string& fileName);

// Checks RAVUVADU.INI in the directory ("" is the current one, else ending in "/") and writes
// each finding on a line of standard output, or one line that there is none; true when clean.
bool printSettingsCheck(Storage& storage, const std::string& directory);

}  // namespace rv
