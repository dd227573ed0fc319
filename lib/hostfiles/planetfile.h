// Reading, writing, finding and emptying planet records.
#pragma once
#include <cstdint>

#include "hostfiles/planetrecord.h"

namespace rv {

struct GameSession;

void ReadPlanet(GameSession& game, std::int32_t k, PlanetRecord& r);
void WritePlanet(GameSession& game, std::int32_t k, const PlanetRecord& r);

// A planet exists when inUse is 1 and it lies in a sector.
bool PlanetInUse(const PlanetRecord& r);
std::int32_t FindEmptyPlanet(GameSession& game);
std::int32_t CountEmptyPlanets(GameSession& game);
// Empties r (names to length 0, everything from offset 84 on to 0) and writes it at record k.
void DeletePlanet(GameSession& game, PlanetRecord& r, std::int32_t k);
void emptyPlanet(PlanetRecord& r);

}  // namespace rv
