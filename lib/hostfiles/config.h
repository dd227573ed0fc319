// The game configuration record: loaded once at start-up into the session, saved by the
// installer, and the game's own date and time stamps.
#pragma once
#include <string>

#include "hostfiles/userrecord.h"

namespace rv {

struct GameSession;
struct Settings;

// Fixes the session's game directory from PathToTW and loads TWCFIG.DAT record 0 (a zero
// currentDay becomes startDay and is saved); false after a reported failure.
bool OpenConfig(GameSession& game, const Settings& settings);
// Writes the session's configuration record over record 0 of TWCFIG.DAT in place, with one
// positioned write and a flush to disk; bytes after record 0 are kept. Failures are reported
// only.
void SaveConfig(GameSession& game);

std::string gameTimeText();                             // "09:05:00 PM"
std::string gameDateText(const ConfigRecord& config);   // "07/04/96", the calendar date of currentDay - 365

}  // namespace rv
