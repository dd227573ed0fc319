/*
 * Takes the race's belongings out of the game files, one kind per function. confirmRaceCorporation
 * settles which corporation is meant, raceCorporationsOf turns that into the numbers and owner
 * codes of all the race's corporations, and most removal steps match records against that set.
 * Both read corporation names, so they have to run before deleteRaceCorporations. The steps share
 * the session's record buffers, so a call that reads a ship, user or sector replaces what the
 * buffer held.
 */
#include "raceremoval.h"

#include <algorithm>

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

bool isRaceCode(const RaceCorporations& race, std::int16_t code) {
    return std::find(race.ownerCodes.begin(), race.ownerCodes.end(), code) != race.ownerCodes.end();
}

// The first record after `after` that `next` finds for any of the race's owner codes; 0 when none.
template <typename Next>
std::int32_t nextOfRace(const RaceCorporations& race, std::int32_t after, Next next) {
    // 0 stands for "none found", both as the start and as an answer of next. Codes that give 12, 0
    // and 7 yield 7.
    std::int32_t first = 0;
    for (std::int16_t code : race.ownerCodes) first = earlierRecord(first, next(code, after));
    return first;
}

// The ships of player u and those of the race's corporations, cleared.
void deleteShipsOf(GameSession& game, std::int32_t u, const RaceCorporations& race) {
    // Merges two searches, the player's own ships and those of the race's corporations, into one
    // run of ascending record numbers.
    auto next = [&](std::int32_t after) {
        return earlierRecord(nextShipOwnedBy(game, u, after),
                             nextOfRace(race, after, [&](std::int16_t code, std::int32_t a) {
                                 return nextShipOwnedBy(game, code, a);
                             }));
    };
    std::int32_t last = 0;
    // The search goes on from after s, so clearing ship s does not disturb it.
    for (std::int32_t s = next(0); s != 0; s = next(s)) {
        ReadShip(game, s, game.ship);
        last = s;
        // The search only proposes a record; what was just read decides whether the ship is
        // cleared.
        if (game.ship.inUse() != 1) continue;
        if (game.ship.ownerId() != u && !isRaceCode(race, game.ship.ownerId())) continue;
        writeLine(itemLine("Deleting Ship: " + trimRight(game.ship.name())));
        ClearShip(game, game.ship, s);
    }
    // Told the last ship read, or 0 when the search found none.
    finishShipScan(game, last);
}

// Whether a race player is a member of corporation c (a sysop may have renamed the race's).
bool hasRaceMember(GameSession& game, std::int16_t c) {
    // Accepts the race's word in any letter case and stops at the first member. It reads into
    // game.user, so a caller loses what was there.
    const std::int32_t users = game.config.userCount();
    for (std::int32_t u = 1; u <= users; ++u) {
        ReadUser(game, u, game.user);
        if (IsRacePlayer(game.user, c, RaceWordCase::Any)) return true;
    }
    return false;
}

}  // namespace

// Decides whether the corporation named by the home data is the race's. If 3 is named but bears
// another name while 5 bears the race's, a warning is written and 5 is returned. If no corporation
// bears the name, 3 is kept when a race player belongs to it and otherwise 0 is returned, for no
// corporation.
std::int16_t confirmRaceCorporation(GameSession& game, std::int16_t named) {
    std::int16_t byName = 0;
    bool namedHasOtherName = false;
    bool namedBearsName = false;
    for (std::int32_t c = 1; c <= kCorpCount; ++c) {
        ReadCorp(game, c, game.corp);
        const bool race = bearsRaceName(game.corp);
        // With several bearers of the name the highest number stays, but it matters only when the
        // named corporation is not one of them.
        if (race) byName = static_cast<std::int16_t>(c);
        if (c == named && race) namedBearsName = true;
        if (c == named && !race && !trimRight(game.corp.name()).empty()) namedHasOtherName = true;
    }
    if (namedBearsName) return named;
    // A named corporation with an empty name, or a number outside the records, is kept without
    // question. The scan of the players runs only when the name really differs.
    if (byName == 0 && (!namedHasOtherName || hasRaceMember(game, named))) return named;
    const std::string said = std::string(kHomeDataFileName) + " names corporation " + decimalText(named) +
                             ", which is not the race's";
    if (byName != 0) {
        writeLine(lightRed() + said + ": corporation " + decimalText(byName) + " is removed.");
        return byName;
    }
    writeLine(lightRed() + said + ", and none bears the race's name: no corporation's planets are removed.");
    return 0;
}

RaceCorporations raceCorporationsOf(GameSession& game, std::int16_t homeCorp) {
    RaceCorporations race;
    // The owner code goes in even for corporation 0, the number only from 1 up. The two lists may
    // therefore differ in length and must not be paired by index.
    race.ownerCodes.push_back(corporationOwnerCode(homeCorp));
    if (homeCorp >= 1) race.numbers.push_back(homeCorp);
    for (std::int16_t c : findRaceCorporations(game)) {
        // Already entered above; a second entry would only repeat the searches made for each code.
        if (c == homeCorp) continue;
        race.numbers.push_back(c);
        race.ownerCodes.push_back(corporationOwnerCode(c));
    }
    return race;
}

bool isRacePlanet(const PlanetRecord& p, const RaceCorporations& race) {
    // The in-use test belongs to the creator's name only; a race owner code is enough by itself,
    // which brings in the planets the race claimed from others.
    return (p.inUse() == 1 && p.creatorName() == kRaceCorporationName) || isRaceCode(race, p.ownerId());
}

void removeRaceLimpets(GameSession& game, const RaceCorporations& race) {
    writeLine(heading("Removing Limpets from Trader Ships..."));
    auto next = [&](std::int32_t after) {
        return nextOfRace(race, after, [&](std::int16_t code, std::int32_t a) { return nextShipWithLimpetOf(game, code, a); });
    };
    std::int32_t last = 0;
    // The search resumes after s, so a ship whose limpet was just removed is not met again.
    for (std::int32_t s = next(0); s != 0; s = next(s)) {
        ReadShip(game, s, game.ship);
        last = s;
        // The record is tested again after the read, and ships that no longer fit are passed over
        // unchanged.
        if (game.ship.inUse() != 1 || !isRaceCode(race, game.ship.limpetOwner())) continue;
        writeLine(itemLine("Removing Limpet from ship: " + trimRight(game.ship.name())));
        game.ship.setLimpetOwner(0);
        WriteShip(game, s, game.ship);
    }
    finishShipScan(game, last);
}

void deleteRacePlanets(GameSession& game, const RaceCorporations& race) {
    writeLine(heading("Deleting/Unclaiming Planets..."));
    const std::int32_t planets = game.config.planetCount();
    RecordScan scan{game, GameFile::Planet, "ReadPlanet", planets};
    for (std::int32_t p = 1; p <= planets; ++p) {
        scanRecord(scan, p, game.planet);
        if (!isRacePlanet(game.planet, race)) continue;
        // The name is written out before DeletePlanet is given the same buffer.
        writeLine(itemLine("Deleting Planet: " + trimRight(game.planet.name())));
        DeletePlanet(game, game.planet, p);
        ++game.tally.planets;
    }
}

// Goes by the name in each record and not by the gathered set. It starts at 1, so record 0 is left
// alone.
void deleteRaceCorporations(GameSession& game) {
    writeLine(heading("Deleting Corporation..."));
    for (std::int32_t c = 1; c <= kCorpCount; ++c) {
        ReadCorp(game, c, game.corp);
        if (!bearsRaceName(game.corp)) continue;
        writeLine(itemLine("Deleting Corp: " + trimRight(game.corp.name())));
        DeleteCorp(game, game.corp, c);
    }
}

void deleteRacePlayers(GameSession& game, const RaceCorporations& race) {
    writeLine(heading("Deleting Players & Ships..."));
    const std::int32_t users = game.config.userCount();
    RecordScan scan{game, GameFile::User, "ReadUser", users};
    for (std::int32_t u = 1; u <= users; ++u) {
        scanRecord(scan, u, game.user);
        if (!IsRacePlayer(game.user, race.numbers, RaceWordCase::Any)) continue;
        // Ships and messages go while the player's record still stands. The first race player also
        // takes the ships of the race's corporations along; these are read into game.ship, so
        // game.user still holds the player.
        deleteShipsOf(game, u, race);
        // Copied because both messages need it and DeleteUser is handed the buffer it comes from.
        const std::string name = trimRight(game.user.realName());
        writeLine(itemLine("Deleting Player: " + name + "'s Messages"));
        DeleteMessagesTo(game, u);
        writeLine(itemLine("Deleting Player: " + name));
        DeleteUser(game, game.user, u);
        ++game.tally.racePlayers;
    }
}

void deleteDeployedDefences(GameSession& game, const RaceCorporations& race) {
    writeLine(heading("Deleting Deployed Fighters and Mines..."));
    const std::int32_t sectors = game.config.sectorCount();
    RecordScan scan{game, GameFile::Sector, "ReadSector", sectors};
    for (std::int32_t t = 1; t <= sectors; ++t) {
        scanRecord(scan, t, game.sector);
        // Each line stays red from the count on to the sector number.
        const std::string where = " in sector " + lightRed() + decimalText(t);
        // Only the owner decides, so a sector with the race's code and no fighters is also written
        // back, with a line that tells of 0.
        if (isRaceCode(race, game.sector.fightersOwner())) {
            writeLine(itemLine("Deleting ") + lightRed() + decimalText(game.sector.fighters()) + red() +
                      " deployed fighters" + where);
            game.sector.setFighters(0);
            game.sector.setFightersOwner(0);
            // Fighters and mines are written separately. A sector with both is written twice, and
            // the second write keeps the first change because both work on the same buffer.
            WriteSector(game, t, game.sector);
        }
        if (isRaceCode(race, game.sector.minesOwner())) {
            // Each count is printed before it is set to 0. Both mine lines appear even when the
            // race laid only one kind there, since the two kinds share one owner field.
            writeLine(itemLine("Deleting ") + lightRed() + decimalText(game.sector.armidMines()) + red() +
                      " deployed Armid Mines" + where);
            game.sector.setArmidMines(0);
            writeLine(itemLine("Deleting ") + lightRed() + decimalText(game.sector.limpetMines()) + red() +
                      " deployed Limpet Mines" + where);
            game.sector.setLimpetMines(0);
            game.sector.setMinesOwner(0);
            WriteSector(game, t, game.sector);
        }
    }
}

}  // namespace rv
