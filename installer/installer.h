// VELKINST's work: the guard against a second installation, the lane files, the uninstall
// file, the record check and the installation itself, in that order.
#pragma once

#include "installrun.h"

namespace rv {

// True when RAVUVADU.UI is in the current directory, whatever the case of its name.
bool raceAlreadyInstalled(GameSession& game);
// The run log is kept, not started afresh, when the installation will be refused: RAVUVADU.UI
// is here, or the game holds the race.
bool keepsRunLog(GameSession& game);

// The installation inside the open host files: the record check, RAVUVADU.DAT, the home
// sector, the corporation, the players, the home planets, the defences and the two journal
// entries. Every refusal stops the program with its text and exit code.
void installRace(InstallRun& run);

// Everything after the start-up: refuses when the race is installed already (exit 1, no host
// file opened) or the game holds it (exit 1, one line, nothing changed), opens the host files,
// makes the lane files ready (exit 1 when it cannot), starts the uninstall file, installs and
// closes.
void runInstaller(GameSession& game, const Settings& settings, Navigation& nav);

}  // namespace rv
