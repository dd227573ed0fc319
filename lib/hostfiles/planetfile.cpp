#include "hostfiles/planetfile.h"

#include "hostfiles/config.h"
#include "hostfiles/freerecords.h"
#include "hostfiles/hostfile.h"

namespace rv {

void ReadPlanet(std::int32_t k, PlanetRecord& r) { readRecord(GameFile::Planet, "ReadPlanet", k, r); }
void WritePlanet(std::int32_t k, const PlanetRecord& r) { writeRecord(GameFile::Planet, "WritePlanet", k, r); }

bool PlanetInUse(const PlanetRecord& r) { return r.inUse() == 1 && r.sectorNumber() != 0; }

std::int32_t FindEmptyPlanet() { return findFreeRecord<PlanetRecord>(gameConfig().planetCount(), ReadPlanet, PlanetInUse); }

std::int32_t CountEmptyPlanets() { return countFreeRecords<PlanetRecord>(gameConfig().planetCount(), ReadPlanet, PlanetInUse); }

void emptyPlanet(PlanetRecord& r) {
    r.bytes[PlanetLayout::name.offset] = 0;         // the characters stay behind the length
    r.bytes[PlanetLayout::creatorName.offset] = 0;
    // createdDay through shields, citadelCredits (0.0 is all zero bytes), offset 138,
    // interdictorOn and the 31 bytes after it.
    zeroBytes(r.bytes, PlanetLayout::createdDay.offset, PlanetRecord::size - 1);
}

void DeletePlanet(PlanetRecord& r, std::int32_t k) {
    emptyPlanet(r);
    WritePlanet(k, r);
}

}  // namespace rv
