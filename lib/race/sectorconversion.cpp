/*
 * Saves a sector's old nebula name and then overwrites nebula and beacon in the session's sector
 * buffer, so a failed save leaves both buffer and file alone.
 */
#include "race/sectorconversion.h"

#include "hostfiles/sectorfile.h"
#include "race/racenames.h"

namespace rv {

namespace {

bool recordOldName(Storage& storage, std::int32_t s, const std::string& oldName, UninstallFile* held) {
    if (held == nullptr) return appendConvertedSector(storage, s, oldName);
    return !held->fd.isOpen() || recordConvertedSector(storage, *held, s, oldName);
}

}  // namespace

bool convertToTerritory(GameSession& game, std::int32_t s, const std::string& beacon, UninstallFile* held) {
    // The buffer must already hold sector s, as nothing here reads it in.
    SectorRecord& sector = game.sector;
    if (!recordOldName(game.storage, s, sector.nebula(), held)) return false;
    sector.setNebula(kRaceNebulaName);
    sector.setBeacon(beacon);
    WriteSector(game, s, sector);
    return true;
}

}  // namespace rv
