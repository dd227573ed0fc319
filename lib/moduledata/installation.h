// RAVUVADU.DAT as the engine and the uninstaller meet it: when the file is not in the working
// directory at all, the report of the failed open is followed by a line that says the race is
// not installed there and what to do.
#pragma once
#include <string>

#include "moduledata/homedata.h"

namespace rv {

struct GameSession;

// readHomeData; without the file, its failure is followed by "The race is not installed in
// DIR: " and the remedy.
HomeData readInstalledRace(GameSession& game, const std::string& remedy);

}  // namespace rv
