/*
 * Reads and writes planets by record number, and finds or counts free ones by handing PlanetInUse
 * to shared search templates. Each write is also reported to the planet index, so that walks by
 * sector follow a planet that has moved or been emptied.
 */
#include "hostfiles/planetfile.h"

#include "hostfiles/config.h"
#include "hostfiles/freerecords.h"
#include "hostfiles/hostfile.h"
#include "hostfiles/recordindex.h"
#include "hostfiles/session.h"

namespace rv {

void ReadPlanet(GameSession& game, std::int32_t k, PlanetRecord& r) { readRecord(game, GameFile::Planet, "ReadPlanet", k, r); }
void WritePlanet(GameSession& game, std::int32_t k, const PlanetRecord& r) {
    writeRecord(game, GameFile::Planet, "WritePlanet", k, r);
    notePlanetWritten(game, k, r);
}

// Both tests count: a record with inUse 1 but sector 0 is free to be taken again.
bool PlanetInUse(const PlanetRecord& r) { return r.inUse() == 1 && r.sectorNumber() != 0; }

std::int32_t FindEmptyPlanet(GameSession& game) {
    return findFreeRecord<PlanetRecord>(game, GameFile::Planet, "ReadPlanet", game.config.planetCount(), PlanetInUse);
}

std::int32_t CountEmptyPlanets(GameSession& game) {
    return countFreeRecords<PlanetRecord>(game, GameFile::Planet, "ReadPlanet", game.config.planetCount(), PlanetInUse);
}

// The zeroed range takes in inUse and sectorNumber, so PlanetInUse is false for the result.
void emptyPlanet(PlanetRecord& r) {
    r.bytes[PlanetLayout::name.offset] = 0;         // the characters stay behind the length
    r.bytes[PlanetLayout::creatorName.offset] = 0;
    // createdDay through shields, citadelCredits (0.0 is all zero bytes), offset 138,
    // interdictorOn and the 31 bytes after it.
    zeroBytes(r.bytes, PlanetLayout::createdDay.offset, PlanetRecord::size - 1);
}

// The caller's r is emptied in place before it is written.
void DeletePlanet(GameSession& game, PlanetRecord& r, std::int32_t k) {
    emptyPlanet(r);
    WritePlanet(game, k, r);
}

}  // namespace rv
