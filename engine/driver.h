// One game day of the race: the day check, the restock-day passes and every alien's day, in
// record order, inside the program frame of VELKEVNT.
#pragma once
#include <cstdint>
#include <string>

#include "enginerun.h"

namespace rv {

struct GameSession;
struct Navigation;
struct Settings;

// The engine's work: reads RAVUVADU.DAT (exit code 1, before anything is written, when the race
// is not installed), opens the host files, makes the lane files ready ("Unable to continue..."
// and exit code 99 when they cannot be), plays the day, records it in RAVUVADU.DAY where the
// race players' records do not show it, and closes the files. A day to run that the race has
// played already is one line and nothing else, unless `again` (--again).
void RunEngine(GameSession& game, const Settings& settings, Navigation& nav, bool again = false);

// The day check, the warp table, the restock passes on restock days, then the alien loop.
void RunDay(EngineRun& run);

// One alien's day, for the player record alienNo just read into run.game.user: eligibility,
// the escape pod's self-destruct or a new ship, the way home, the refit, the limpet hunt and
// roaming. An alien destroyed on the way ends its day at once.
void PlayAlien(EngineRun& run, std::int32_t alienNo);

// The message that taunts the owner of a limpet mine found on a race ship.
std::string limpetTauntText();

}  // namespace rv
