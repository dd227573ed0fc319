/*
 * Walks the sector file in number order and acts on the sectors that carry the race's nebula name,
 * using the session's single sector buffer and single planet buffer. Each helper that reads a
 * record overwrites one of those buffers, so a caller must know which record is loaded before it
 * changes or writes it. Founding and expansion stop after one success, while the purge runs
 * through the whole universe. Founding stamps the race's corporation as creator, and the purge
 * spares planets by that same name, so the two must stay in step.
 */
#include "territory.h"

#include <cstdint>
#include <string>

#include "frame/checkpoint.h"
#include "frame/console.h"
#include "frame/cp437.h"
#include "frame/text.h"
#include "hostfiles/hostcolour.h"
#include "hostfiles/planetfile.h"
#include "hostfiles/recordindex.h"
#include "hostfiles/recordscan.h"
#include "hostfiles/sectorfile.h"
#include "moduledata/uninstallfile.h"
#include "navigation/lanes.h"
#include "race/racenames.h"
#include "race/sectorconversion.h"

#include "encounter.h"
#include "notices.h"
#include "planetstock.h"

namespace rv {

namespace {

// Passed to raisedHazard once for each planet destroyed, so two planets purged in one sector apply
// it twice.
constexpr int kPurgeHazard = 20;

std::string nebulaText() { return yellow() + kRaceNebulaName + green(); }

// The planet records, in use or not, that lie in sector s.
std::int32_t planetsInSector(GameSession& g, std::int32_t s) {
    // The count overwrites g.planet but leaves g.sector alone, so FoundPlanet still has its sector
    // loaded afterwards.
    std::int32_t count = 0, last = 0;
    for (std::int32_t p = nextPlanetInSector(g, s, 0); p != 0; p = nextPlanetInSector(g, s, p)) {
        betweenRecords();
        ReadPlanet(g, p, g.planet);
        last = p;
        // A record counts by its own sector number, not merely because the index offered it.
        if (g.planet.sectorNumber() == s) ++count;
    }
    // Passes on the last record read, or 0 when the index offered none.
    finishPlanetScan(g, last);
    return count;
}

// A neighbour t of the nebula may be annexed when it is outside the nebula, FedSpace and the
// major space lanes. Reads t into the session's sector buffer.
bool annexable(EngineRun& run, std::int32_t t) {
    GameSession& g = run.game;
    // This replaces the sector the caller had loaded; ExpandTerritory has to read its own sector
    // again after a refusal.
    ReadSector(g, t, g.sector);
    return !inRaceNebula(g.sector) && !isFedSpaceSector(g.config, t) && !isLaneSector(run.nav, t);
}

// Converts sector t, held in the session's sector buffer, once its old name is on record.
void convertSector(EngineRun& run, std::int32_t t) {
    GameSession& g = run.game;
    const std::string oldName = g.sector.nebula();
    writeLine(green() + "  " + kArrow + " Converting sector " + sectorText(t) + " in ", false);
    writeLine(oldName.empty() ? darkGrey() + "*Unexplored*" : yellow() + oldName, false);
    writeLine(green() + " to " + nebulaText() + "...");
    // On failure the tally stays as it was, and the caller still ends its pass, so one call makes
    // at most one attempt.
    if (!convertToTerritory(g, t, kRaceSpaceBeacon)) {
        writeLine(lightRed() + "  " + kArrow + " Unable to record sector " + decimalText(t) + " in " +
                  kUninstallFileName + ", the sector is not converted...");
        return;
    }
    ++g.tally.sectors;
}

}  // namespace

std::string planetPurgedJournal(const std::string& planet) {
    const std::string text = hostColour(11, 0) + kRaceCorporationName + hostColour(140, 0) + " DESTROYED " +
                             hostColour(2, 0) + " the planet " + hostColour(5, 0) + trimRight(planet);
    // The colour codes count towards the limit, and the planet name stands last, so a long name
    // loses its tail first.
    return text.substr(0, kNoticeTextLength);
}

void FoundPlanet(EngineRun& run) {
    GameSession& g = run.game;
    writeLine(green() + kArrow + " Selecting a Sector in " + nebulaText() + " for a new planet...");
    RecordScan scan{g, GameFile::Sector, "ReadSector", g.config.sectorCount()};
    for (std::int32_t s = 1; s <= g.config.sectorCount(); ++s) {
        scanRecord(scan, s, g.sector);
        if (!inRaceNebula(g.sector)) continue;
        if (planetsInSector(g, s) >= g.config.maxPlanetsPerSector()) continue;

        const std::int32_t n = FindEmptyPlanet(g);
        if (n == 0) {
            writeLine(green() + "  " + kArrow + " No Planet records currently available...");
            continue;
        }
        ReadPlanet(g, n, g.planet);
        // The fresh planet is filled in before its sector, owner and creator are set, so those
        // three values are the ones that get written.
        NewPlanet(run, g.planet);
        writeLine(green() + "  " + kArrow + " Creating Planet " + planetName(g.planet) + " in Sector " + sectorText(s) +
                  "...");
        g.planet.setSectorNumber(static_cast<std::int16_t>(s));
        g.planet.setOwnerId(run.raceOwnerCode());
        // PurgeEnemyPlanets recognises the race's planets by this name; without it the new planet
        // would be destroyed by the next purge.
        g.planet.setCreatorName(kRaceCorporationName);
        WritePlanet(g, n, g.planet);
        return;
    }
}

void PurgeEnemyPlanets(EngineRun& run) {
    GameSession& g = run.game;
    writeLine(green() + "  " + kArrow + " Scanning " + nebulaText() + " for " + lightRed() + "ENEMY" + green() +
              " planets...");
    // Becomes true at the first sector of the nebula, so a universe without one skips the closing
    // step of the planet scan.
    bool scanned = false;
    std::int32_t last = 0;
    RecordScan scan{g, GameFile::Sector, "ReadSector", g.config.sectorCount()};
    for (std::int32_t s = 1; s <= g.config.sectorCount(); ++s) {
        betweenRecords();
        scanRecord(scan, s, g.sector);
        if (!inRaceNebula(g.sector)) continue;
        scanned = true;
        for (std::int32_t p = nextPlanetInSector(g, s, 0); p != 0; p = nextPlanetInSector(g, s, p)) {
            betweenRecords();
            ReadPlanet(g, p, g.planet);
            last = p;
            if (g.planet.creatorName() == kRaceCorporationName || g.planet.sectorNumber() != s) continue;

            writeLine(green() + "    " + kArrow + " Destroying planet " + planetName(g.planet) + "...");
            writeLine(green() + "    " + kArrow + " Writing Planet Destroyed Message to Daily Journal... ");
            // The journal text needs the planet's name, so it is written before the name is
            // cleared below.
            writeJournal(g, planetPurgedJournal(g.planet.name()));

            // g.sector still holds sector s here, and a second planet in it starts from the hazard
            // already raised by the first.
            g.sector.setNavHazard(raisedHazard(g.sector.navHazard(), kPurgeHazard));
            WriteSector(g, s, g.sector);

            g.planet.setName("");
            g.planet.setInUse(0);
            g.planet.setSectorNumber(0);
            WritePlanet(g, p, g.planet);
        }
    }
    if (scanned) finishPlanetScan(g, last);
}

void ExpandTerritory(EngineRun& run) {
    GameSession& g = run.game;
    const std::int32_t sectorCount = g.config.sectorCount();
    RecordScan scan{g, GameFile::Sector, "ReadSector", sectorCount};
    for (std::int32_t s = 1; s <= sectorCount; ++s) {
        betweenRecords();
        scanRecord(scan, s, g.sector);
        if (!inRaceNebula(g.sector)) continue;
        for (int slot = 1; slot <= kWarpSlots; ++slot) {
            // Reads from g.sector, which must hold s at this point. With 500 sectors, a warp to 0
            // or 501 is skipped and a warp to 500 is tried.
            const std::int32_t t = g.sector.warp(slot);
            // A warp outside the universe (a damaged record) is passed over, never read.
            if (t < 1 || t > sectorCount) continue;
            if (annexable(run, t)) {
                convertSector(run, t);
                return;
            }
            // annexable left the neighbour t in the buffer; without this the next slot would be
            // taken from t's warps instead of those of s.
            scanRecord(scan, s, g.sector);
        }
    }
}

}  // namespace rv
