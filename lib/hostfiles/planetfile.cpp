#include "hostfiles/planetfile.h"

#include "hostfiles/config.h"
#include "hostfiles/hostfile.h"

namespace rv {

void ReadPlanet(std::int32_t k, PlanetRecord& r) { readRecord(GameFile::Planet, "ReadPlanet", k, r); }
void WritePlanet(std::int32_t k, const PlanetRecord& r) { writeRecord(GameFile::Planet, "WritePlanet", k, r); }

bool PlanetInUse(const PlanetRecord& r) { return r.inUse() == 1 && r.sectorNumber() != 0; }

std::int32_t FindEmptyPlanet() {
    PlanetRecord scratch;
    for (std::int32_t i = 1; i <= gameConfig().planetCount(); ++i) {
        ReadPlanet(i, scratch);
        if (!PlanetInUse(scratch)) return i;
    }
    return 0;
}

std::int32_t CountEmptyPlanets() {
    PlanetRecord scratch;
    std::int32_t free = 0;
    for (std::int32_t i = 1; i <= gameConfig().planetCount(); ++i) {
        ReadPlanet(i, scratch);
        if (!PlanetInUse(scratch)) ++free;
    }
    return free;
}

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
