// Which planet and which ship records lie in each sector, so that an encounter reads the few
// records of its sector instead of the whole file. The index is built from one scan of the
// file the first time a sector is asked for, and kept exact by the session's own writes
// (WritePlanet, WriteShip): a scan through it visits, in record order, exactly the records a
// scan of the whole file would find in that sector.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace rv {

struct GameSession;
struct PlanetRecord;
struct ShipRecord;

struct SectorIndex {
    bool enabled = true;   // false: every record is visited, as a plain scan does
    bool built = false;
    std::vector<std::int16_t> sectorOf;  // record k's sectorNumber as last read or written
    std::unordered_map<std::int32_t, std::vector<std::int32_t>> records;  // ascending record numbers
};

// The next record after `after` (0 to start) among the planets, or ships, of the sector; 0 when
// there is none. With the index off, simply the next record of the file.
std::int32_t nextPlanetInSector(GameSession& game, std::int32_t sector, std::int32_t after);
std::int32_t nextShipInSector(GameSession& game, std::int32_t sector, std::int32_t after);

// A scan into the session's planet buffer that ran to its end leaves there what a scan of the
// whole file leaves: the last planet record. `lastRead` is the record the scan read last.
void finishPlanetScan(GameSession& game, std::int32_t lastRead);

// Called by the writes: record k now lies in `sector`.
void notePlanetWritten(GameSession& game, std::int32_t k, std::int16_t sector);
void noteShipWritten(GameSession& game, std::int32_t k, std::int16_t sector);

}  // namespace rv
