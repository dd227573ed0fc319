// Reading and writing sectors and ports, and the small tests on them.
#pragma once
#include <cstdint>

#include "hostfiles/sectorrecord.h"
#include "hostfiles/userrecord.h"

namespace rv {

struct GameSession;

void ReadSector(GameSession& game, std::int32_t k, SectorRecord& r);
void WriteSector(GameSession& game, std::int32_t k, const SectorRecord& r);
void ReadPort(GameSession& game, std::int32_t k, PortRecord& r);
void WritePort(GameSession& game, std::int32_t k, const PortRecord& r);

// The number of non-zero slots among warps[1..6].
int CountWarps(const SectorRecord& r);
// The record number of the sector's port, or 0 when it has none: no port (0), a destroyed one
// (-2, any negative number) or a number above portCount.
std::int32_t sectorPortNumber(const ConfigRecord& config, const SectorRecord& s);
// True when the port stands and can still be destroyed.
bool PortActive(const PortRecord& r);
// True for sectors 1 to 10 and the three special sectors of the configuration.
bool isFedSpaceSector(const ConfigRecord& config, std::int32_t s);

}  // namespace rv
