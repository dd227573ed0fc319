/*
 * Puts the alien through the dangers of the sector, working on the sector record that
 * readEncounter left in the session and on the planets of that sector. The photon decision comes
 * first and switches off armid mines, both cannon volleys and the fighters, but not hazards or
 * limpets. Spent mines and fighters are taken off the sector, which is written back before any
 * damage is reported, while cannons pay for their shots in fuel ore. Damage lowers the encounter's
 * strength, and at 0 or below the stage sends its notices and calls DestroyAlien, after which no
 * further stage runs.
 */
#include "encounterstages.h"

#include <algorithm>
#include <cstdlib>

#include "frame/console.h"
#include "frame/random.h"
#include "frame/text.h"
#include "hostfiles/config.h"
#include "hostfiles/planetfile.h"
#include "hostfiles/recordindex.h"
#include "hostfiles/sectorfile.h"
#include "hostfiles/shipfile.h"
#include "hostfiles/userfile.h"
#include "race/racenames.h"
#include "settings/settings.h"

#include "encounter.h"
#include "notices.h"

namespace rv {

namespace {

// More enemy planets than this in a sector make the alien fire a photon missile.
constexpr int kPhotonPlanets = 2;
// Mines one disruptor can remove at most.
constexpr std::int32_t kMinesPerDisruptor = 12;
constexpr std::int64_t kHazardDamagePerPoint = 10;
constexpr std::int64_t kDamagePerMine = 11;

int raceClass(const Encounter& e) { return e.ship.shipClass(); }

void receivesLine(const Encounter& e, std::int64_t d, const std::string& from) {
    writeLine(alienLine(e) + " receives " + amountText(d) + " damage from " + from);
}

// A planet whose sector-level cannon can fire on the alien (inUse tested by the caller).
bool sectorCannonReady(const Encounter& e, const PlanetRecord& planet) {
    return planet.sectorNumber() == e.sector && isEnemy(e, planet.ownerId()) && planet.citadelLevel() >= 4 &&
           planet.qCannonSector() > 0 && planet.fuelOre() > 0;
}

std::int64_t sectorBlast(const PlanetRecord& planet) {
    // Multiplied in 64 bits and divided last: 900 ore with qCannonSector at 2 gives a blast of
    // 600.
    return std::int64_t{planet.fuelOre()} * planet.qCannonSector() / 3;
}

// The cannon pays half the damage in fuel ore.
void payForBlast(Encounter& e, PlanetRecord& planet, std::int32_t p, std::int64_t d) {
    // A blast of 600 costs 300 ore, and a price above the stock leaves 0. The planet is written at
    // once, so the second volley fires with what is left: 600 of the 900 ore, for a blast of 400.
    planet.setFuelOre(lessNotBelowZero<std::int32_t>(planet.fuelOre(), d / 2));
    WritePlanet(e.run.game, p, planet);
}

void blastLine(const Encounter& e, const PlanetRecord& planet, std::int32_t p, std::int64_t d) {
    receivesLine(e, d, planetText(planet.name()) + "'s" + recordTag(p) + " Sector Level Quasar Blast...");
}

// The hit of a quasar blast already capped at strength, and the kill it may make.
void blastHits(Encounter& e, const PlanetRecord& planet, std::int64_t d) {
    GameSession& game = e.run.game;
    quasarNotice(game, e.name, planet.name(), d, QuasarLevel::Sector, planet.ownerId());
    takeHit(e, d);
    if (e.strength <= 0) {
        // The notice must go out before DestroyAlien, which sets the ship's class to 0; raceClass
        // would return that 0 afterwards.
        quasarKillNotice(game, e.name, raceClass(e), planet.name(), planet.ownerId());
        DestroyAlien(e, planet.ownerId());
    }
}

// The alignment change for n fighters of a player whose alignment is victim, destroyed by an
// alien whose alignment is own: good aliens lose less for good victims, and gain for evil ones.
std::int64_t fighterAlignmentChange(std::int64_t own, std::int64_t victim, std::int64_t n) {
    // 100 fighters of a victim at 500 weigh 50000: a good alien loses 5, any other loses 10. With
    // the victim at -500 a good alien gains 10, any other 5. The division drops remainders, so a
    // weight below 5000 changes nothing.
    const std::int64_t weight = n * std::llabs(victim);
    if (victim > 0) return own > 0 ? -(weight / 10000) : -(weight / 5000);
    return own > 0 ? std::llabs(weight / 5000) : std::llabs(weight / 10000);
}

// The alien's alignment after destroying n fighters that still leave the sector to owner, a
// player: the owner's alignment is read into a scratch copy (never an owner past userCount).
void judgeFighterKills(Encounter& e, std::int16_t owner, std::int64_t n) {
    GameSession& game = e.run.game;
    // Corporation codes lie below 0, so they are left out together with 0; only a player number is
    // looked up.
    if (owner <= 0 || owner > game.config.userCount()) return;
    UserRecord victim;
    ReadUser(game, owner, victim);
    const std::int64_t change = fighterAlignmentChange(e.alien.alignment(), victim.alignment(), n);
    e.alien.setAlignment(fieldValue<std::int32_t>(std::int64_t{e.alien.alignment()} + change));
}

}  // namespace

void firePhoton(Encounter& e) {
    GameSession& game = e.run.game;
    e.photon = false;
    if (!e.run.settings.AllowPhotons || inRaceNebula(game.sector)) return;
    int enemyPlanets = 0;
    std::int32_t p = 0, last = 0;
    while ((p = nextPlanetInSector(game, e.sector, p)) != 0) {
        ReadPlanet(game, p, game.planet);
        last = p;
        const PlanetRecord& planet = game.planet;
        if (planet.sectorNumber() == e.sector && planet.inUse() == 1 && planet.ownerId() != e.corpCode &&
            planet.creatorName() != kRaceCorporationName)
            ++enemyPlanets;
    }
    finishPlanetScan(game, last);
    // Three enemy planets are enough, two are not.
    e.photon = enemyPlanets > kPhotonPlanets;
    if (e.photon) photonNotice(game, e.name);
}

void meetNavHazard(Encounter& e) {
    const std::int32_t h = e.run.game.sector.navHazard();
    // A roll of 1 to 100 hits when it is not above the hazard: at 30 a roll of 30 hits and 31
    // misses, and from 100 up every roll hits.
    if (h <= 0 || randomBelow(100) + 1 > h) return;
    PlaySweep(e.run.settings, 0, 2);
    const std::int64_t d = h * kHazardDamagePerPoint;
    e.strength -= d;  // the ship's fighters and shields are spared
    receivesLine(e, d, "Navigational Hazards...");
    if (e.strength <= 0) {
        hazardDeathNotice(e.run.game, e.name, raceClass(e));
        DestroyAlien(e, 0);
    }
}

void meetLimpetMines(Encounter& e) {
    GameSession& game = e.run.game;
    SectorRecord& sector = game.sector;
    const std::int16_t owner = sector.minesOwner();
    if (sector.limpetMines() == 0 || !isEnemy(e, owner)) return;
    writeLine(alienLine(e) + " hears a faint click on the hull of his ship...");
    // The ship holds one limpet owner, so a new limpet replaces an earlier one. HuntLimpets finds
    // its quarry by this field.
    e.ship.setLimpetOwner(owner);
    WriteShip(game, e.shipNumber, e.ship);
    // The count is at least 1 after the test above, so the byte cannot wrap to 255.
    sector.setLimpetMines(static_cast<std::uint8_t>(sector.limpetMines() - 1));
    WriteSector(game, e.sector, sector);
    limpetNotice(game, e.sector, owner);
}

void meetArmidMines(Encounter& e) {
    GameSession& game = e.run.game;
    SectorRecord& sector = game.sector;
    const std::int16_t owner = sector.minesOwner();
    if (sector.armidMines() == 0 || !isEnemy(e, owner) || e.photon) return;

    if (e.run.settings.AllowMineDisruptors) {
        while (e.ship.mineDisruptors() > 0 && sector.armidMines() > 0) {
            // Removes 1 to 12 mines, or 1 to the number left when that is smaller, so n never
            // exceeds the mines present.
            const std::int32_t n = randomBelow(std::min<std::int32_t>(sector.armidMines(), kMinesPerDisruptor)) + 1;
            sector.setArmidMines(lessNotBelowZero<std::uint8_t>(sector.armidMines(), n));
            e.ship.setMineDisruptors(static_cast<std::int16_t>(e.ship.mineDisruptors() - 1));
            minesDisruptedNotice(game, e.name, n, e.sector, owner);
        }
    }

    const std::int32_t mines = sector.armidMines();
    // Half the draw, rounded down, goes off: 10 mines give 0 to 5, a single mine gives 0. The test
    // keeps an empty range from the draw when the disruptors have cleared the field.
    const std::int32_t n = mines > 0 ? (randomBelow(mines) + 1) / 2 : 0;
    sector.setArmidMines(lessNotBelowZero<std::uint8_t>(mines, n));
    sector.setNavHazard(raisedHazard(sector.navHazard()));
    WriteSector(game, e.sector, sector);

    // Five mines do 55 damage, but against a strength of 40 only 40 is counted. Strength then ends
    // at exactly 0, which the test below takes as destroyed.
    const std::int64_t d = std::min(kDamagePerMine * n, e.strength);
    PlaySweep(e.run.settings, 1, 4);
    receivesLine(e, d, "Enemy Armid Mines...");
    mineDamageNotice(game, e.name, raceClass(e), e.sector, d, owner);
    takeHit(e, d);
    if (e.strength <= 0) {
        mineKillNotice(game, e.name, raceClass(e), e.sector, owner);
        DestroyAlien(e, owner);
    }
}

void meetSectorQuasars(Encounter& e) {
    if (e.photon) return;
    forEachSectorPlanet(e, [&e](PlanetRecord& planet, std::int32_t p) {
        if (planet.inUse() != 1 || !sectorCannonReady(e, planet)) return;
        std::int64_t d = sectorBlast(planet);
        // The ore is paid for the full blast, before the cap at the alien's strength, and is spent
        // even when the shot kills.
        payForBlast(e, planet, p, d);
        d = std::min(d, e.strength);
        PlaySweep(e.run.settings, 1, 4);
        blastLine(e, planet, p, d);
        blastHits(e, planet, d);
    });
}

void meetEnemyFighters(Encounter& e) {
    GameSession& game = e.run.game;
    SectorRecord& sector = game.sector;
    const std::int32_t f = sector.fighters();
    // Copied now because the owner in the sector is cleared when its fighters are wiped out, and
    // the notices below still need it.
    const std::int16_t owner = sector.fightersOwner();
    if (f <= 0 || !isEnemy(e, owner) || e.photon) return;

    const std::int32_t a = e.ship.fighters();
    // Fighters cancel one for one: 50 against 30 empties the sector and leaves the ship 20, while
    // 30 against 50 leaves 20 in the sector and none on the ship. Equal numbers clear both.
    if (a >= f) {
        sector.setFighters(0);
        sector.setFightersOwner(0);
        e.ship.setFighters(a - f);
    } else {
        sector.setFighters(fieldValue<std::int32_t>(std::int64_t{f} - a));
        e.ship.setFighters(0);
    }
    WriteSector(game, e.sector, sector);
    // Fighters that still hold the sector for a player weigh on the alien's alignment.
    if (sector.fightersOwner() > 0)
        judgeFighterKills(e, sector.fightersOwner(), std::int64_t{a} - e.ship.fighters());

    PlaySweep(e.run.settings, 1, 4);
    receivesLine(e, f, "Enemy Fighters...");
    // Lowered directly and not through takeHit, which would take fighters off the ship a second
    // time.
    e.strength -= f;
    if (e.strength <= 0) {
        fighterDamageNotice(game, e.name, raceClass(e), e.sector, f, owner);
        fighterKillNotice(game, e.name, raceClass(e), e.sector, owner);
        DestroyAlien(e, owner);
        return;
    }
    fightersDestroyedNotice(game, e.name, f, owner);
    writeLine(alienLine(e) + lightRed() + " Destroyed " + countText(f) + " Enemy Fighters...");
}

void meetSectorQuasarsAgain(Encounter& e) {
    if (e.photon) return;
    forEachSectorPlanet(e, [&e](PlanetRecord& planet, std::int32_t p) {
        if (!PlanetInUse(planet) || !sectorCannonReady(e, planet)) return;
        std::int64_t d = sectorBlast(planet);
        PlaySweep(e.run.settings, 1, 4);
        // Printed before the cap, so the line shows the full blast; the notice and the hit in
        // blastHits use the capped figure.
        blastLine(e, planet, p, d);
        payForBlast(e, planet, p, d);
        d = std::min(d, e.strength);
        blastHits(e, planet, d);
    });
}

}  // namespace rv
