/*
 * Sectors and ports are read and written here by record number, and a few tests work on records
 * the caller has already loaded. Neither kind has an index, so these writes have no index to bring
 * up to date as WriteShip does.
 */
#include "hostfiles/sectorfile.h"

#include "hostfiles/hostfile.h"

namespace rv {

void ReadSector(GameSession& game, std::int32_t k, SectorRecord& r) {
    readRecord(game, GameFile::Sector, "ReadSector", k, r);
}
void WriteSector(GameSession& game, std::int32_t k, const SectorRecord& r) {
    writeRecord(game, GameFile::Sector, "WriteSector", k, r);
}
void ReadPort(GameSession& game, std::int32_t k, PortRecord& r) { readRecord(game, GameFile::Port, "ReadPort", k, r); }
void WritePort(GameSession& game, std::int32_t k, const PortRecord& r) {
    writeRecord(game, GameFile::Port, "WritePort", k, r);
}

int CountWarps(const SectorRecord& r) {
    int n = 0;
    for (int slot = 1; slot <= kWarpSlots; ++slot)
        if (r.warp(slot) != 0) ++n;
    return n;
}

// With a portCount of 500, port 500 gives 500, while 501, 0 and -2 give 0, so callers need to test
// only for 0.
std::int32_t sectorPortNumber(const ConfigRecord& config, const SectorRecord& s) {
    const std::int32_t p = s.portNumber();
    if (p < 1 || p > config.portCount()) return 0;
    return p;
}

bool PortActive(const PortRecord& r) { return r.inUse() == 1; }

bool isFedSpaceSector(const ConfigRecord& c, std::int32_t s) {
    return (s >= 1 && s <= 10) || s == c.specialSector1() || s == c.specialSector2() || s == c.specialSector3();
}

}  // namespace rv
