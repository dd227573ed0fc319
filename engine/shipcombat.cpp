#include "shipcombat.h"

#include <cstdlib>

#include "frame/console.h"
#include "frame/random.h"
#include "frame/text.h"
#include "hostfiles/config.h"
#include "hostfiles/corpfile.h"
#include "hostfiles/recordindex.h"
#include "hostfiles/shipclass.h"
#include "hostfiles/shipfile.h"
#include "hostfiles/userfile.h"
#include "settings/settings.h"

#include "encounter.h"
#include "notices.h"

namespace rv {

namespace {

constexpr std::int64_t kCorbomiteDamagePerLevel = 20;

// Whom a victim ship belongs to and who flies it, as far as the records tell.
struct Victim {
    std::int32_t j = 0;         // its ship record
    ShipRecord ship;            // the victim ship copy
    std::int16_t owner = 0;     // its ownerId
    UserRecord player;          // the player copy: the owner, then the pilot or an empty record
    CorpRecord corp;            // the corporation copy
    std::int32_t pilot = 0;     // the pilot's player record, 0 when none was found
    std::string ownerName;      // the owner's name as read, empty when no record was read
};

bool ownedByPlayer(std::int16_t o) { return o > 0; }
bool ownedByCorporation(std::int16_t o) { return o <= -10; }

// A ship in the sector that the alien may attack: in use, not sheltered, of an enemy.
bool isQuarry(const Encounter& e, const ShipRecord& v) {
    return v.sectorNumber() == e.sector && v.sectorNumber() != 0 && v.inUse() == 1 && v.shelterCode() == 0 &&
           isEnemy(e, v.ownerId());
}

// A cloaked ship is found only by the FindCloakedPlayerOdds draw; any other cloak value hides it.
bool isFound(const Encounter& e, const ShipRecord& v) {
    const int r = randomBelow(100) + 1;
    return v.cloaked() == 0 || (v.cloaked() == 1 && r <= e.run.settings.FindCloakedPlayerOdds);
}

// Reads the owner into the player or corporation copy; false (nothing read) for an owner code
// that names no record.
bool readOwner(Encounter& e, Victim& v) {
    GameSession& game = e.run.game;
    if (!ownerHasRecord(game, v.owner)) return false;
    if (ownedByPlayer(v.owner)) {
        ReadUser(game, v.owner, v.player);
        v.ownerName = trimRight(v.player.realName());
        return true;
    }
    if (ownedByCorporation(v.owner)) {
        ReadCorp(game, corporationOfOwnerCode(v.owner), v.corp);
        v.ownerName = trimRight(v.corp.name());
        return true;
    }
    return false;
}

std::string classText(const ShipRecord& ship) { return yellow() + shipClassName(ship.shipClass()) + green(); }

// "      » <alien> attacks <owner>'s, [o] <class>, [j]..."
void attackLine(const Encounter& e, const Victim& v) {
    writeLine(alienLine(e) + lightRed() + " attacks " + lightCyan() + v.ownerName + green() + "'s" +
              recordTag(v.owner) + " " + classText(v.ship) + recordTag(v.j) + "...");
}

// "      » <alien> DESTROYS <owner>'s, [o]<class>, [j]..."
void destroysLine(const Encounter& e, const Victim& v) {
    writeLine(alienLine(e) + lightRed() + " DESTROYS " + lightCyan() + v.ownerName + green() + "'s" +
              recordTag(v.owner) + classText(v.ship) + recordTag(v.j) + "...");
}

// The first player but the alien who flies the ship. When none does, the player copy is left
// empty, as a scan of every player leaves it once it has read anyone but the alien.
void findPilot(Encounter& e, Victim& v) {
    GameSession& game = e.run.game;
    for (std::int32_t u = nextPlayerFlying(game, v.j, 0); u != 0; u = nextPlayerFlying(game, v.j, u)) {
        if (u == e.alienNo) continue;
        ReadUser(game, u, v.player);
        if (v.player.shipNumber() == v.j) {
            v.pilot = u;
            return;
        }
        v.player = UserRecord{};
    }
    const std::int32_t users = game.config.userCount();
    if (users > 1 || (users == 1 && e.alienNo != 1)) v.player = UserRecord{};
}

// The name the notices give the victim: its pilot, else its owner.
std::string victimName(const Victim& v) { return v.pilot != 0 ? trimRight(v.player.realName()) : v.ownerName; }

// A corporation's ship is named by the corporation and the class name as stored; any other by
// the player copy (the pilot, or an empty record).
std::string radiationVictim(const Victim& v) {
    if (ownedByCorporation(v.owner)) return trimRight(v.corp.name()) + "'s" + shipClassEntry(v.ship.shipClass()).name;
    return v.player.realName();
}

std::int32_t addedField(std::int32_t v, std::int64_t d) { return fieldValue<std::int32_t>(std::int64_t{v} + d); }

// The winner's due for the pilot it killed, and the pilot's fate.
void judgePilot(Encounter& e, Victim& v) {
    GameSession& game = e.run.game;
    UserRecord& pilot = v.player;
    const std::int64_t va = pilot.alignment();
    e.alien.setAlignment(addedField(e.alien.alignment(), va < 0 ? std::llabs(va / 4) : -(va / 2)));
    e.alien.setExperience(addedField(e.alien.experience(), pilot.experience() / 2));
    if (e.run.settings.UseDeathDelay) {
        pilot.setSectorNumber(0);
        pilot.setLastOnDay(deathDelayedDay(game.config));
        pilot.setTurnsLeft(0);
    } else {
        pilot.setSectorNumber(1);
    }
    pilot.setKilledBy(static_cast<std::int16_t>(e.alienNo));
    pilot.setTimesKilled(fieldValue<std::uint8_t>(std::int64_t{pilot.timesKilled()} + 1));
    WriteUser(game, v.pilot, pilot);
}

// The alien beat the ship. Returns false when a photon aboard went off and ended the encounter.
bool winFight(Encounter& e, Victim& v) {
    GameSession& game = e.run.game;
    if (v.pilot != 0) {
        judgePilot(e, v);
    } else if (readOwner(e, v)) {
        destroysLine(e, v);
    }
    e.ship.setKills(fieldValue<std::int16_t>(std::int64_t{e.ship.kills()} + 1));
    WriteShip(game, e.shipNumber, e.ship);
    if (ownedByPlayer(v.owner) || ownedByCorporation(v.owner))
        shipDestroyedNotice(game, e.name, victimName(v), v.ship.shipClass(), v.owner);
    const bool detonates = v.ship.photons() > 0;
    if (detonates) {
        writeLine(progressArrow(6) + "Photon Detonation on Enemy Ship! " + alienText(e) +
                  " looses remaining turns...");
        e.alien.setTurnsLeft(0);
        WriteUser(game, e.alienNo, e.alien);
    }
    ClearShip(game, v.ship, v.j);
    ++game.tally.shipsDestroyed;
    return !detonates;
}

// The ship beat the alien: it keeps what the alien's fighters and shields did not take.
void loseFight(Encounter& e, Victim& v, std::int32_t fighters0, std::int32_t shields0) {
    GameSession& game = e.run.game;
    v.ship.setFighters(lessNotBelowZero<std::int32_t>(v.ship.fighters(), fighters0));
    v.ship.setShields(lessNotBelowZero<std::int32_t>(v.ship.shields(), shields0));
    WriteShip(game, v.j, v.ship);
    if (ownedByPlayer(v.owner) || ownedByCorporation(v.owner))
        attackerDestroyedNotice(game, e.name, e.ship.shipClass(), victimName(v), v.ship.shipClass(), v.owner);
    DestroyAlien(e, v.owner);
}

// One attack on the found quarry v. Returns false when the encounter is over.
bool attackShip(Encounter& e, Victim& v) {
    GameSession& game = e.run.game;
    PlaySweep(e.run.settings, 1, 4);
    if (readOwner(e, v)) attackLine(e, v);
    shipAttackNotice(game, e.name);
    findPilot(e, v);

    const std::int64_t damage =
        gunDamage(v.ship.fighters(), v.ship.shields(), shipClassEntry(v.ship.shipClass()).combatOdds);
    const std::int32_t fighters0 = e.ship.fighters();
    const std::int32_t shields0 = e.ship.shields();
    takeHit(e, damage);
    writeLine(progressArrow(8) + alienText(e) + " receives " + amountText(damage) + " damage from the attack...");

    if (const std::int32_t c = v.ship.corbomite(); c > 0) {
        e.strength -= kCorbomiteDamagePerLevel * c;
        writeLine(progressArrow(6) + "Enemy ship booby-trapped with Corbomite devices... ");
        radiationNotice(game, e.name, radiationVictim(v));
        v.ship.setCorbomite(0);
    }

    if (e.strength > 0) {
        if (winFight(e, v)) return true;
        e.ended = true;
        return false;
    }
    loseFight(e, v, fighters0, shields0);
    return false;
}

}  // namespace

void FightShips(Encounter& e) {
    GameSession& game = e.run.game;
    for (std::int32_t j = nextShipInSector(game, e.sector, 0); j != 0; j = nextShipInSector(game, e.sector, j)) {
        if (j == e.shipNumber) continue;
        Victim v;
        v.j = j;
        ReadShip(game, j, v.ship);
        if (!isQuarry(e, v.ship) || !isFound(e, v.ship)) continue;
        v.owner = v.ship.ownerId();
        if (!attackShip(e, v)) return;
    }
}

}  // namespace rv
