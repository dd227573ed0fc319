// The race's players and its corporation as the game's records show them. A player is the
// race's when its alias carries the race's word and it belongs to the race's corporation: a
// human who names himself after the race stays a human to every program and tool.
#pragma once
#include <cstdint>
#include <vector>

#include "hostfiles/corprecord.h"
#include "hostfiles/userrecord.h"

namespace rv {

struct GameSession;

// How the race's word is looked for in an alias: exactly so (the engine and the turn reset) or
// in any case (the uninstaller and the tools that read the alias that way).
enum class RaceWordCase { Exact, Any };

bool aliasHoldsRaceWord(const UserRecord& r, RaceWordCase wordCase);
// The corporation's name, upper-cased, holds the race corporation's name.
bool bearsRaceName(const CorpRecord& c);

// The alias holds the race's word and the player belongs to corporation raceCorp (1 to 50).
bool IsRacePlayer(const UserRecord& r, std::int16_t raceCorp, RaceWordCase wordCase = RaceWordCase::Exact);
// The same for a race held by more than one corporation (a second installation's).
bool IsRacePlayer(const UserRecord& r, const std::vector<std::int16_t>& raceCorps,
                  RaceWordCase wordCase = RaceWordCase::Exact);

// The corporations from 1 to 50 that bear the race's name, in record order; records past the
// end of a short corporation file are not read.
std::vector<std::int16_t> findRaceCorporations(GameSession& game);
// The race's corporation: `named` (RAVUVADU.DAT's number, 0 when there is none) when it bears
// the race's name, else the first that does; `named` when none does, as a race whose
// corporation the sysop renamed keeps its record.
std::int16_t findRaceCorporation(GameSession& game, std::int16_t named);

}  // namespace rv
