// The game configuration record: loaded once at start-up into the session, saved by the
// installer, and the game's own date and time stamps.
#pragma once
#include <string>

#include "hostfiles/userrecord.h"

namespace rv {

struct GameSession;
struct Settings;

// Fixes the session's game directory from PathToTW and loads TWCFIG.DAT record 0 (a zero
// currentDay becomes startDay and is saved, a save that fails ending the run); false after a
// reported failure to read it.
bool OpenConfig(GameSession& game, const Settings& settings);
// TWCFIG.DAT's exit code: a configuration that cannot be read or written ends the run with it.
inline constexpr int kConfigExitCode = 1;

// Writes the session's configuration record over record 0 of TWCFIG.DAT in place, with one
// positioned write and a flush to disk; bytes after record 0 are kept. A failure is reported
// on the screen and in the run log and ends the run with kConfigExitCode.
void SaveConfig(GameSession& game);

std::string gameTimeText();                             // "09:05:00 PM"
std::string gameDateText(const ConfigRecord& config);   // "07/04/96", the calendar date of currentDay - 365

}  // namespace rv
