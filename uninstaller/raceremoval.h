// Taking the race's records out of the game, one kind at a time. Each step scans its file
// from record 1, reads into the session's buffer of that kind and writes a record back at
// once after changing it, reporting every record it touches.
#pragma once
#include <cstdint>
#include <string>

#include "hostfiles/ownercode.h"
#include "hostfiles/planetrecord.h"
#include "race/racenames.h"

namespace rv {

struct GameSession;


// A planet the race made (in use, with the race's name as creator) or one it owns.
bool isRacePlanet(const PlanetRecord& p, std::int16_t raceCode);

// The race's corporation: the one whose name holds the race's (the last such from 1 to 50).
// When RAVUVADU.DAT names another, a line says so and the one found by name is taken; when
// none bears the name and the record named belongs to someone else, a line says so and 0 is
// returned, so that nothing of that corporation is removed.
std::int16_t confirmRaceCorporation(GameSession& game, std::int16_t named);
// Clears the race's limpet from every ship in use that carries one; the ship stays.
void removeRaceLimpets(GameSession& game, std::int16_t homeCorp);
// Deletes the race's planets, those it claimed from others included.
void deleteRacePlanets(GameSession& game, std::int16_t homeCorp);
// Empties every corporation from record 1 to 50 whose name holds the race's, leaving record
// 0 alone, and returns the last one found; the home corporation when none carries the name.
std::int16_t deleteRaceCorporation(GameSession& game, std::int16_t homeCorp);
// Deletes every race player (its alias in any case) with the ships it or the corporation
// owns and the messages sent to it.
void deleteRacePlayers(GameSession& game, std::int16_t raceCorp);
// Takes the corporation's fighters and mines out of every sector.
void deleteDeployedDefences(GameSession& game, std::int16_t raceCorp);

}  // namespace rv
