// Taking the race's records out of the game, one kind at a time. Each step scans its file
// from record 1, reads into the session's buffer of that kind and writes a record back at
// once after changing it, reporting every record it touches.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "hostfiles/ownercode.h"
#include "hostfiles/planetrecord.h"
#include "race/racenames.h"

namespace rv {

struct GameSession;


// The race's corporations as the removal takes them: the one confirmed below and every other
// whose name holds the race's (a second installation's), each with its owner code.
struct RaceCorporations {
    std::vector<std::int16_t> numbers;      // whose members are race players (1 to 50)
    std::vector<std::int16_t> ownerCodes;   // the confirmed one's first, even for corporation 0
};

// The race's corporation: RAVUVADU.DAT's when its name holds the race's. When it does not and
// another's does, a line says so and the last such is taken; when none bears the name and the
// record named belongs to someone else, a line says so and 0 is returned, so that nothing of
// that corporation is removed.
std::int16_t confirmRaceCorporation(GameSession& game, std::int16_t named);
RaceCorporations raceCorporationsOf(GameSession& game, std::int16_t homeCorp);

// A planet the race made (in use, with the race's name as creator) or one it owns.
bool isRacePlanet(const PlanetRecord& p, const RaceCorporations& race);
// Clears the race's limpets from every ship in use that carries one; the ship stays.
void removeRaceLimpets(GameSession& game, const RaceCorporations& race);
// Deletes the race's planets, those it claimed from others included.
void deleteRacePlanets(GameSession& game, const RaceCorporations& race);
// Empties every corporation from record 1 to 50 whose name holds the race's, leaving record
// 0 alone.
void deleteRaceCorporations(GameSession& game);
// Deletes every race player (the race's word in its alias in any case, a member of one of the
// race's corporations) with the ships it or the race owns and the messages sent to it.
void deleteRacePlayers(GameSession& game, const RaceCorporations& race);
// Takes the race's fighters and mines out of every sector.
void deleteDeployedDefences(GameSession& game, const RaceCorporations& race);

}  // namespace rv
