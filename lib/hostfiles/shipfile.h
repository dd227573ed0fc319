// Reading, writing, finding and emptying ship records.
#pragma once
#include <cstdint>

#include "hostfiles/shiprecord.h"

namespace rv {

struct GameSession;

void ReadShip(GameSession& game, std::int32_t k, ShipRecord& r);
void WriteShip(GameSession& game, std::int32_t k, const ShipRecord& r);

// A ship exists when inUse is 1 and it lies in a sector.
bool ShipInUse(const ShipRecord& r);
std::int32_t FindEmptyShip(GameSession& game);
std::int32_t CountEmptyShips(GameSession& game);
// Empties r (the three texts to length 0, offsets 88 to the end to 0) and writes it at record k.
void ClearShip(GameSession& game, ShipRecord& r, std::int32_t k);
void emptyShip(ShipRecord& r);

}  // namespace rv
