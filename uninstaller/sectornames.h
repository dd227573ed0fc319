// Giving the race's territory back its former nebula names from the uninstall file.
#pragma once
#include <cstdint>
#include <string>

namespace rv {

struct GameSession;
struct UninstallReader;

// Restores the sector of every line to the end of the file: its old nebula name, no beacon
// and no deployed fighters or mines, whoever owns them. A line whose number is not a sector
// of this universe is reported and skipped, no record read or written for it.
void restoreSectorNames(GameSession& game, UninstallReader& reader);
// One sector back to the old name of its line.
void restoreSector(GameSession& game, std::int32_t t, const std::string& oldName);

}  // namespace rv
