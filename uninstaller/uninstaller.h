// VELKUNIN's work: every trace of the race taken out of the game, the territory's nebula
// names given back, the module's own files deleted and the removal told in the journal.
#pragma once
#include <cstdint>

namespace rv {

struct GameSession;
struct Navigation;
struct Settings;
struct UninstallReader;

// The whole uninstallation, from reading RAVUVADU.DAT to the closing line; the host files
// are opened and closed here.
void runUninstaller(GameSession& game, const Settings& settings, Navigation& nav);

// The race removal over open host files: limpets, planets, the corporation, players with
// their ships and messages, deployed defences, then, when a reader is given, the sector names.
// RAVUVADU.UI is deleted and the journal entry appended at the end.
void removeRace(GameSession& game, Navigation& nav, std::int16_t homeCorp, UninstallReader* restoring);

// Deletes the lane files, RAVUVADU.DAT and RAVUVADU.DAY from the current directory, each found
// without regard to case; one that is missing or cannot be deleted is passed over.
void deleteModuleFiles();

}  // namespace rv
