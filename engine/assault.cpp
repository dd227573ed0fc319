/*
 * Fights the enemy planets of the entered sector one at a time. For each target, assaultPlanet
 * takes the defences in a fixed order: cannon, shields, cannon again, military reaction, remaining
 * fighters; then the planet's fate is decided and the alien sent home. The stages share the
 * Encounter, whose strength is tested after each hit and whose ship's fighters wear the planet
 * down. After a stage that can kill the alien, goesOn() is asked before the next one runs. Planet
 * changes are written stage by stage, so an assault cut short leaves its damage on record.
 */
#include "assault.h"

#include "frame/console.h"
#include "frame/cp437.h"
#include "frame/random.h"
#include "frame/text.h"
#include "hostfiles/config.h"
#include "hostfiles/planetfile.h"
#include "hostfiles/sectorfile.h"
#include "hostfiles/shipfile.h"
#include "hostfiles/userfile.h"
#include "settings/settings.h"

#include "encounter.h"
#include "notices.h"

namespace rv {

namespace {

// Fighters one point of planetary shield is worth.
constexpr std::int64_t kFightersPerShield = 10;
constexpr int kPlanetHazard = 20;

// The in-use test matters because DestroyPlanet frees a record by clearing that flag alone and
// leaves the owner and sector standing in it.
bool isTarget(const Encounter& e, const PlanetRecord& planet) {
    return planet.sectorNumber() == e.sector && isEnemy(e, planet.ownerId()) && PlanetInUse(planet);
}

std::string planetTag(const PlanetRecord& planet, std::int32_t p) {
    return planetText(planet.name()) + "'s" + recordTag(p);
}

void receivesLine(const Encounter& e, std::int64_t d, const std::string& from) {
    writeLine(alienLine(e) + " receives " + amountText(d) + " damage from " + from);
}

// The alien is recorded in its home sector, its ship there too and without fighters.
void sendHome(Encounter& e) {
    // The player record is written whole, so changes still waiting in e.alien are stored here too.
    // e.ended is left alone; a caller that wants the encounter over sets it.
    GameSession& game = e.run.game;
    e.alien.setSectorNumber(e.run.homeSector);
    WriteUser(game, e.alienNo, e.alien);
    e.ship.setSectorNumber(e.run.homeSector);
    e.ship.setFighters(0);
    WriteShip(game, e.shipNumber, e.ship);
}

// The planet's quasar cannon fires into its own atmosphere at the attacker.
void atmosphereBlast(Encounter& e, PlanetRecord& planet, std::int32_t p) {
    GameSession& game = e.run.game;
    // For example, 100 ore at a setting of 2 gives 100 damage and burns 50 ore; from a setting of
    // 4 upward a shot uses up the whole stock. The 64-bit product keeps large ore counts from
    // overflowing.
    std::int64_t d = std::int64_t{planet.fuelOre()} * planet.qCannonAtmosphere() / 2;
    PlaySweep(e.run.settings, 1, 4);
    receivesLine(e, d, planetTag(planet, p) + " Atmosphere Level Quasar Blast...");
    // The ore is charged for the full shot, before d is cut to the alien's strength, and written
    // before the hit, so it stays spent even when the alien dies.
    planet.setFuelOre(lessNotBelowZero<std::int32_t>(planet.fuelOre(), d / 2));
    WritePlanet(game, p, planet);
    d = std::min(d, e.strength);
    quasarNotice(game, e.name, planet.name(), d, QuasarLevel::Atmosphere, planet.ownerId());
    writeLine(alienLine(e) + " Received " + amountText(d) + " damage from Quasar Cannon...");
    takeHit(e, d);
    if (e.strength <= 0) {
        // The notice reads the ship's class, so it goes out before DestroyAlien.
        quasarKillNotice(game, e.name, e.ship.shipClass(), planet.name(), planet.ownerId());
        DestroyAlien(e, planet.ownerId());
    }
}

// At level 5 the cannon can fire both before and after the shields fall, at level 3 or 4 only
// after. The ore is looked at anew for each shot, since the first may have used it up.
bool cannonCanFire(const Encounter& e, const PlanetRecord& planet, int citadelLevel) {
    return !e.photon && planet.citadelLevel() >= citadelLevel && planet.qCannonAtmosphere() > 0 &&
           planet.fuelOre() > 0;
}

// The alien's fighters against the planet's shields. False when shields are left: the alien
// has retreated home and the encounter is over.
bool breakShields(Encounter& e, PlanetRecord& planet, std::int32_t p) {
    GameSession& game = e.run.game;
    const std::int64_t s = planet.shields();
    PlaySweep(e.run.settings, 1, 4);
    writeLine(alienLine(e) + lightRed() + " attacks " + planetTag(planet, p) + " planetary shielding...");
    const std::int64_t g = e.ship.fighters();
    // With 50 shields, 300 fighters are too few (500 > 300): 20 shields stay and no fighters. 305
    // fighters do no more, as the division drops the remainder. 700 fighters clear the shields and
    // 200 are left; exactly 500 clear them too.
    if (kFightersPerShield * s > g) {
        planet.setShields(fieldValue<std::uint16_t>(s - g / kFightersPerShield));
        e.ship.setFighters(0);
    } else {
        e.ship.setFighters(fieldValue<std::int32_t>(g - kFightersPerShield * s));
        planet.setShields(0);
    }
    WritePlanet(game, p, planet);
    if (planet.shields() > 0) {
        writeLine(lightRed() + "      " + kArrow + " Insufficient Fighters to destroy all shields;" +
                  " returning to home sector...");
        sendHome(e);
        retreatNotice(game, e.name, planet.name());
        e.ended = true;
        return false;
    }
    shieldsDestroyedNotice(game, e.name, s, planet.name(), planet.ownerId());
    return true;
}

// The planet's fighters hit the alien for damage; when it survives, `lost` of them are gone.
void planetFightersHit(Encounter& e, PlanetRecord& planet, std::int32_t p, std::int64_t damage, std::int64_t lost,
                       const std::string& what) {
    GameSession& game = e.run.game;
    PlaySweep(e.run.settings, 1, 4);
    receivesLine(e, damage, planetTag(planet, p) + what);
    takeHit(e, damage);
    if (e.strength >= 0) {
        planetFightersNotice(game, e.name, lost, planet.name(), planet.ownerId());
        planet.setFighters(lessNotBelowZero<std::int32_t>(planet.fighters(), lost));
        WritePlanet(game, p, planet);
        return;
    }
    planetFighterKillNotice(game, e.name, e.ship.shipClass(), planet.name(), planet.ownerId());
    DestroyAlien(e, planet.ownerId());
}

// The alien's fighters take out part of the planet's: the count div `share`.
void thinFighters(Encounter& e, PlanetRecord& planet, std::int32_t p, std::int32_t share) {
    // Integer division: a ship with 900 fighters takes out 450 at a share of 2 and 300 at a share
    // of 3. The ship's own count is not lowered.
    planet.setFighters(lessNotBelowZero<std::int32_t>(planet.fighters(), e.ship.fighters() / share));
    WritePlanet(e.run.game, p, planet);
}

// What becomes of the beaten planet: claimed or destroyed as the settings allow, else left.
void decideFate(Encounter& e, PlanetRecord& planet, std::int32_t p) {
    const Settings& settings = e.run.settings;
    bool claim = settings.AllowClaimPlanets;
    bool destroy = settings.AllowDestroyPlanets;
    if (claim && destroy) {
        // One roll settles it when both are allowed: with randomBelow(100) giving 0 to 99, 51 to
        // 100 claims and 1 to 50 destroys, so exactly one of the two happens.
        claim = randomBelow(100) + 1 > 50;
        destroy = !claim;
    }
    if (claim) {
        ClaimPlanet(e, planet, p);
    } else if (destroy) {
        DestroyPlanet(e, planet, p);
    } else {
        WritePlanet(e.run.game, p, planet);
        writeLine(progressArrow(2) + alienText(e) + " has done enough destruction for one day;" +
                  " returning to home sector...");
    }
}

void assaultPlanet(Encounter& e, PlanetRecord& planet, std::int32_t p) {
    GameSession& game = e.run.game;
    writeLine(alienLine(e) + lightRed() + " attacks " + green() + "planet " + planetText(planet.name()) + recordTag(p) +
              "... ");
    planetAttackNotice(game, e.name, planet.name(), planet.ownerId());

    // This shot needs standing shields; a planet without them skips it and fires only the one
    // below.
    if (cannonCanFire(e, planet, 5) && planet.shields() > 0) {
        atmosphereBlast(e, planet, p);
        if (!e.goesOn()) return;
    }
    if (planet.shields() > 0 && !breakShields(e, planet, p)) return;
    if (cannonCanFire(e, planet, 3)) {
        atmosphereBlast(e, planet, p);
        if (!e.goesOn()) return;
    }
    if (!e.photon && planet.citadelLevel() >= 2 && planet.fighters() > 0) {
        const std::int64_t m = planet.militaryReaction();
        const std::int64_t f = planet.fighters();
        planetFightersHit(e, planet, p, m * f * 2, m * f, " Military Reaction Fighters...");
        if (!e.goesOn()) return;
    }
    thinFighters(e, planet, p, 2);
    // The count is tested and read afresh, since the losses above may have emptied it. This stage
    // runs whatever e.photon says.
    if (planet.citadelLevel() >= 2 && planet.fighters() > 0) {
        const std::int64_t f = planet.fighters();
        planetFightersHit(e, planet, p, 3 * f, f, " remaining Fighters...");
        if (!e.goesOn()) return;
    }
    thinFighters(e, planet, p, 3);
    decideFate(e, planet, p);
    // Comes after the fate is settled: DestroyPlanet changes e.alien in memory only, and this
    // write stores it.
    sendHome(e);
}

}  // namespace

void AssaultPlanets(Encounter& e) {
    forEachSectorPlanet(e, [&e](PlanetRecord& planet, std::int32_t p) {
        if (isTarget(e, planet)) assaultPlanet(e, planet, p);
    });
}

void ClaimPlanet(Encounter& e, PlanetRecord& planet, std::int32_t p) {
    GameSession& game = e.run.game;
    writeLine(alienLine(e) + lightRed() + " Claims " + green() + "ownership of planet " + planetText(planet.name()) +
              recordTag(p) + "...");
    // The notice is addressed through planet.ownerId(), so it must go out before the next line
    // hands the planet over.
    planetCapturedNotice(game, e.name, planet.name(), planet.ownerId());
    planet.setOwnerId(e.corpCode);
    WritePlanet(game, p, planet);
    ++game.tally.planetsTaken;
    writeLine(alienLine(e) + lightRed() + " Captured " + green() + " planet " + planetText(planet.name()) + recordTag(p) +
              "; returning to home sector...");
}

void DestroyPlanet(Encounter& e, PlanetRecord& planet, std::int32_t p) {
    GameSession& game = e.run.game;
    writeLine(alienLine(e) + lightRed() + " Destroys " + green() + "planet " + planetText(planet.name()) + recordTag(p) +
              "...");
    atomicDetonatorNotice(game, e.name, planet.name(), planet.ownerId());

    // The planet lies in the sector entered: its sector number is the encounter's.
    game.sector.setNavHazard(raisedHazard(game.sector.navHazard(), kPlanetHazard));
    // game.sector must already hold record e.sector, because the whole buffer is written back
    // under that number.
    WriteSector(game, e.sector, game.sector);

    planet.setInUse(0);
    WritePlanet(game, p, planet);
    markDestruction(e.alien);
    writeLine(alienLine(e) + lightRed() + " Destroyed " + green() + " planet " + planetText(planet.name()) + recordTag(p) +
              "; returning to home Sector...");
}

}  // namespace rv
