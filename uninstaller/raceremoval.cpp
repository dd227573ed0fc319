/*
 * The steps that take the race out of the game, each going through one kind of record, reporting
 * every match and clearing it. Corporation numbers tie them together: confirmRaceCorporation
 * settles which one is meant, and the other steps turn the number they are given into an owner
 * code to compare with. It reads corporation names and race members, so it must run before those
 * are deleted. Records pass through the session's shared buffers, where each read replaces the
 * last record of that kind.
 */
#include "raceremoval.h"

#include "frame/console.h"
#include "frame/cp437.h"
#include "frame/text.h"
#include "hostfiles/corpfile.h"
#include "hostfiles/messagefile.h"
#include "hostfiles/planetfile.h"
#include "hostfiles/recordindex.h"
#include "hostfiles/recordscan.h"
#include "hostfiles/sectorfile.h"
#include "hostfiles/session.h"
#include "hostfiles/shipfile.h"
#include "hostfiles/userfile.h"
#include "moduledata/homedata.h"
#include "race/raceplayers.h"

namespace rv {

namespace {

std::string heading(const std::string& text) { return lightRed() + kArrow + " " + text; }
std::string itemLine(const std::string& text) { return red() + "  " + kArrow + " " + text; }

// The ships of player u and those of the corporation, cleared.
void deleteShipsOf(GameSession& game, std::int32_t u, std::int16_t raceCode) {
    // Merges two searches, the player's own ships and the corporation's, into one walk by record
    // number: with ships 5 and 20 of the player and 9 of the corporation it visits 5, 9 and 20.
    // The result 0 ends it.
    auto next = [&](std::int32_t after) {
        return earlierRecord(nextShipOwnedBy(game, u, after), nextShipOwnedBy(game, raceCode, after));
    };
    std::int32_t last = 0;
    for (std::int32_t s = next(0); s != 0; s = next(s)) {
        ReadShip(game, s, game.ship);
        last = s;
        // The search only proposes a ship; the record just read decides whether it is in use and
        // still belongs to one of the two owners.
        if (game.ship.inUse() != 1) continue;
        if (game.ship.ownerId() != u && game.ship.ownerId() != raceCode) continue;
        writeLine(itemLine("Deleting Ship: " + trimRight(game.ship.name())));
        ClearShip(game, game.ship, s);
    }
    finishShipScan(game, last);
}

}  // namespace


namespace {

// Whether a race player is a member of corporation c (a sysop may have renamed the race's).
bool hasRaceMember(GameSession& game, std::int16_t c) {
    // Loads each user into game.user, so a caller's record there is lost.
    const std::int32_t users = game.config.userCount();
    for (std::int32_t u = 1; u <= users; ++u) {
        ReadUser(game, u, game.user);
        if (IsRacePlayerAnyCase(game.user) && game.user.corpNumber() == c) return true;
    }
    return false;
}

}  // namespace

// Returns the corporation to remove: the named one, another that bears the race's name, or 0 when
// neither can be shown to be the race's.
std::int16_t confirmRaceCorporation(GameSession& game, std::int16_t named) {
    std::int16_t byName = 0;
    bool namedHasOtherName = false;
    for (std::int32_t c = 1; c <= kCorpCount; ++c) {
        ReadCorp(game, c, game.corp);
        const bool race = upperCase(game.corp.name()).find(kRaceCorporationName) != std::string::npos;
        if (race) byName = static_cast<std::int16_t>(c);
        // A blank name does not speak against the named corporation; only a filled-in name other
        // than the race's does.
        if (c == named && !race && !trimRight(game.corp.name()).empty()) namedHasOtherName = true;
    }
    if (byName == named) return named;
    // No corporation bears the race's name. The named one is still accepted if its name is blank
    // or a race player belongs to it, as after a renaming. The users are read only when the name
    // alone leaves doubt.
    if (byName == 0 && (!namedHasOtherName || hasRaceMember(game, named))) return named;
    const std::string said = std::string(kHomeDataFileName) + " names corporation " + decimalText(named) +
                             ", which is not the race's";
    // If the data file names 3, corporation 3 has another name and 7 bears the race's, 7 is
    // returned.
    if (byName != 0) {
        writeLine(lightRed() + said + ": corporation " + decimalText(byName) + " is removed.");
        return byName;
    }
    writeLine(lightRed() + said + ", and none bears the race's name: no corporation's planets are removed.");
    // 0 is no corporation record, as they are numbered from 1; the caller has to treat it as
    // "none".
    return 0;
}

bool isRacePlanet(const PlanetRecord& p, std::int16_t raceCode) {
    // The in-use test belongs to the creator's name alone; a matching owner code is enough by
    // itself, which takes in planets the race claimed from others.
    return (p.inUse() == 1 && p.creatorName() == kRaceCorporationName) || p.ownerId() == raceCode;
}

void removeRaceLimpets(GameSession& game, std::int16_t homeCorp) {
    writeLine(heading("Removing Limpets from Trader Ships..."));
    const std::int16_t raceCode = corporationOwnerCode(homeCorp);
    std::int32_t last = 0;
    // Each search starts after the ship just handled, so clearing that ship's limpet owner does
    // not disturb the walk.
    for (std::int32_t s = nextShipWithLimpetOf(game, raceCode, 0); s != 0;
         s = nextShipWithLimpetOf(game, raceCode, s)) {
        ReadShip(game, s, game.ship);
        last = s;
        if (game.ship.inUse() != 1 || game.ship.limpetOwner() != raceCode) continue;
        writeLine(itemLine("Removing Limpet from ship: " + trimRight(game.ship.name())));
        game.ship.setLimpetOwner(0);
        WriteShip(game, s, game.ship);
    }
    finishShipScan(game, last);
}

void deleteRacePlanets(GameSession& game, std::int16_t homeCorp) {
    writeLine(heading("Deleting/Unclaiming Planets..."));
    const std::int16_t raceCode = corporationOwnerCode(homeCorp);
    const std::int32_t planets = game.config.planetCount();
    RecordScan scan{game, GameFile::Planet, "ReadPlanet", planets};
    for (std::int32_t p = 1; p <= planets; ++p) {
        scanRecord(scan, p, game.planet);
        if (!isRacePlanet(game.planet, raceCode)) continue;
        // Reported before the deletion, while the buffer still holds the planet's name.
        writeLine(itemLine("Deleting Planet: " + trimRight(game.planet.name())));
        DeletePlanet(game, game.planet, p);
        ++game.tally.planets;
    }
}

std::int16_t deleteRaceCorporation(GameSession& game, std::int16_t homeCorp) {
    writeLine(heading("Deleting Corporation..."));
    // Starts from the number given, so that a corporation without the race's name still leaves
    // later steps a number to work with.
    std::int16_t found = homeCorp;
    for (std::int32_t c = 1; c <= kCorpCount; ++c) {
        ReadCorp(game, c, game.corp);
        // The name may stand anywhere in the corporation's name and in any case, the same test as
        // in confirmRaceCorporation.
        if (upperCase(game.corp.name()).find(kRaceCorporationName) == std::string::npos) continue;
        writeLine(itemLine("Deleting Corp: " + trimRight(game.corp.name())));
        DeleteCorp(game, game.corp, c);
        found = static_cast<std::int16_t>(c);
    }
    return found;
}

void deleteRacePlayers(GameSession& game, std::int16_t raceCorp) {
    writeLine(heading("Deleting Players & Ships..."));
    const std::int16_t raceCode = corporationOwnerCode(raceCorp);
    const std::int32_t users = game.config.userCount();
    RecordScan scan{game, GameFile::User, "ReadUser", users};
    for (std::int32_t u = 1; u <= users; ++u) {
        scanRecord(scan, u, game.user);
        if (!IsRacePlayerAnyCase(game.user)) continue;
        // The ships go while the player's number still identifies their owner. This uses the ship
        // buffer, so the player's record stays loaded for the steps below.
        deleteShipsOf(game, u, raceCode);
        // Copied because the name is needed for two lines, before and after the messages are
        // deleted.
        const std::string name = trimRight(game.user.realName());
        writeLine(itemLine("Deleting Player: " + name + "'s Messages"));
        DeleteMessagesTo(game, u);
        writeLine(itemLine("Deleting Player: " + name));
        DeleteUser(game, game.user, u);
        ++game.tally.racePlayers;
    }
}

void deleteDeployedDefences(GameSession& game, std::int16_t raceCorp) {
    writeLine(heading("Deleting Deployed Fighters and Mines..."));
    const std::int16_t raceCode = corporationOwnerCode(raceCorp);
    const std::int32_t sectors = game.config.sectorCount();
    RecordScan scan{game, GameFile::Sector, "ReadSector", sectors};
    for (std::int32_t t = 1; t <= sectors; ++t) {
        scanRecord(scan, t, game.sector);
        // Each line stays red from the count on to the sector number.
        const std::string where = " in sector " + lightRed() + decimalText(t);
        // Fighters and mines have separate owners, so each is tested by itself: race fighters
        // above someone else's mines are removed and the mines stay.
        if (game.sector.fightersOwner() == raceCode) {
            writeLine(itemLine("Deleting ") + lightRed() + decimalText(game.sector.fighters()) + red() +
                      " deployed fighters" + where);
            game.sector.setFighters(0);
            game.sector.setFightersOwner(0);
            WriteSector(game, t, game.sector);
        }
        if (game.sector.minesOwner() == raceCode) {
            // Each count is reported before it is set to 0, or the line would show 0.
            writeLine(itemLine("Deleting ") + lightRed() + decimalText(game.sector.armidMines()) + red() +
                      " deployed Armid Mines" + where);
            game.sector.setArmidMines(0);
            writeLine(itemLine("Deleting ") + lightRed() + decimalText(game.sector.limpetMines()) + red() +
                      " deployed Limpet Mines" + where);
            game.sector.setLimpetMines(0);
            // The owner is shared by both kinds of mines, so it is cleared once both counts are 0.
            game.sector.setMinesOwner(0);
            // If the fighters were the race's too, the same buffer already holds them cleared, so
            // this second write keeps that change.
            WriteSector(game, t, game.sector);
        }
    }
}

}  // namespace rv
