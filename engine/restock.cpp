/*
 * Each pass walks one game file from record 1 to the configured count, reading every record into
 * the session's own planet or sector buffer, changing it there and writing it back from there. The
 * two planet passes compare the record's bytes with a copy taken before the change and skip the
 * write when nothing differs. The sector pass writes every sector that gets past its filter.
 */
#include "restock.h"

#include <algorithm>
#include <cstdint>

#include "frame/checkpoint.h"
#include "frame/console.h"
#include "frame/cp437.h"
#include "frame/text.h"
#include "hostfiles/planetfile.h"
#include "hostfiles/recordscan.h"
#include "hostfiles/sectorfile.h"
#include "race/racenames.h"

#include "citadels.h"
#include "encounter.h"
#include "planetstock.h"

namespace rv {

namespace {

// The fighter sum is formed in 64 bits and cut to this cap before it is narrowed to 32: 999,900
// plus 500 gives 1,000,400 and is stored as 1,000,000.
constexpr std::int64_t kSectorFighterCap = 1000000;
constexpr int kSectorMineCap = 250;

bool isRacePlanet(const EngineRun& run, const PlanetRecord& planet) {
    return planet.ownerId() == run.raceOwnerCode() && PlanetInUse(planet);
}

// The two bytes are added as int, so the sum cannot wrap before the cap applies: 200 plus 100 is
// 300 and becomes 250. A count already above 250 comes down to 250.
std::uint8_t minesTopped(std::uint8_t mines, std::uint8_t amount) {
    return static_cast<std::uint8_t>(std::min(mines + amount, kSectorMineCap));
}

}  // namespace

void RestockRacePlanets(EngineRun& run) {
    GameSession& g = run.game;
    writeLine(green() + kArrow + " Restocking " + lightCyan() + kRaceCorporationName + green() + "'s Planets...");
    RecordScan scan{g, GameFile::Planet, "ReadPlanet", g.config.planetCount()};
    for (std::int32_t p = 1; p <= g.config.planetCount(); ++p) {
        betweenRecords();
        scanRecord(scan, p, g.planet);
        if (!isRacePlanet(run, g.planet)) continue;
        writeLine(green() + "  " + kArrow + " Restocking Planet " + planetName(g.planet) + "...");
        const PlanetRecord before = g.planet;
        RestockPlanet(run, g.planet);
        // A planet stocked to the full already is left as it was: only a changed record is written.
        if (g.planet.bytes != before.bytes) WritePlanet(g, p, g.planet);
    }
}

void UpgradeCitadels(EngineRun& run) {
    GameSession& g = run.game;
    writeLine(green() + kArrow + " Upgrading " + lightCyan() + kRaceCorporationName + green() +
              "'s Citadels that are ready...");
    RecordScan scan{g, GameFile::Planet, "ReadPlanet", g.config.planetCount()};
    for (std::int32_t p = 1; p <= g.config.planetCount(); ++p) {
        betweenRecords();
        scanRecord(scan, p, g.planet);
        if (!isRacePlanet(run, g.planet)) continue;
        const PlanetRecord before = g.planet;
        // The upgrade comes before the settling below, so that a citadel raised in this pass gets
        // the settings of its new level.
        if (CitadelReady(g.planet)) {
            writeLine(green() + "  " + kArrow + " Upgrading Planet " + planetName(g.planet) + "'s Citadel...");
            CitadelUpgrade(g.planet);
        }
        CitadelSettle(g.planet);
        // Most days leave a settled citadel as it was: only a changed record is written.
        if (g.planet.bytes != before.bytes) WritePlanet(g, p, g.planet);
    }
}

void RestockSectorDefences(EngineRun& run) {
    GameSession& g = run.game;
    const Settings& s = run.settings;
    const std::int16_t race = run.raceOwnerCode();
    writeLine(green() + kArrow + " Restocking " + lightCyan() + kRaceCorporationName + green() +
              "'s Sector Defenses...");
    RecordScan scan{g, GameFile::Sector, "ReadSector", g.config.sectorCount()};
    for (std::int32_t k = 1; k <= g.config.sectorCount(); ++k) {
        betweenRecords();
        SectorRecord& sector = g.sector;
        scanRecord(scan, k, sector);
        // A sector whose fighters are all gone is passed over entirely, so race mines still lying
        // there are not topped up either.
        if (!inRaceNebula(sector) || sector.fightersOwner() != race || sector.fighters() <= 0) continue;

        const bool home = k == run.homeSector;
        writeLine(green() + "  " + kArrow + " Restocking Fighters in Sector " + sectorText(k) + "...");
        const std::int64_t fighters = home ? s.RestockHomeSectorFighters : s.RestockTerritorialFighters;
        sector.setFighters(static_cast<std::int32_t>(std::min(sector.fighters() + fighters, kSectorFighterCap)));
        // Mines have an owner of their own, which need not be the owner of the fighters. A kind
        // that has run out stays at zero.
        if (sector.minesOwner() == race && sector.armidMines() > 0) {
            writeLine(green() + "    " + kArrow + " Restocking Armid Mines in Sector " + sectorText(k) + "...");
            sector.setArmidMines(
                minesTopped(sector.armidMines(), home ? s.RestockHomeSectorArmids : s.RestockTerritorialArmids));
        }
        if (sector.minesOwner() == race && sector.limpetMines() > 0) {
            writeLine(green() + "      " + kArrow + " Restocking Limpet Mines in Sector " + sectorText(k) + "...");
            sector.setLimpetMines(
                minesTopped(sector.limpetMines(), home ? s.RestockHomeSectorLimpets : s.RestockTerritorialLimpets));
        }
        // One write covers fighters and both kinds of mines.
        WriteSector(g, k, sector);
    }
}

}  // namespace rv
