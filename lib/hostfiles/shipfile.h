// Reading, writing, finding and emptying ship records.
#pragma once
#include <cstdint>

#include "hostfiles/shiprecord.h"

namespace rv {

void ReadShip(std::int32_t k, ShipRecord& r);
void WriteShip(std::int32_t k, const ShipRecord& r);

// A ship exists when inUse is 1 and it lies in a sector.
bool ShipInUse(const ShipRecord& r);
std::int32_t FindEmptyShip();
std::int32_t CountEmptyShips();
// Empties r (the three texts to length 0, offsets 88 to the end to 0) and writes it at record k.
void ClearShip(ShipRecord& r, std::int32_t k);
void emptyShip(ShipRecord& r);

}  // namespace rv
