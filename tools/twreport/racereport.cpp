/*
 * Scans the game files record by record into one RaceReport and then turns that report into text
 * lines. The order of the scans matters: gatherCorp finds the owner code that the sector, planet
 * and limpet scans compare with, and gatherPlayers builds the player list and the per-record flags
 * that the message and journal scans need. With owner code 0, meaning no corporation, the scans
 * skip whatever is recognised by owner. raceReportLines works from the finished report alone and
 * does not touch the session.
 */
#include "racereport.h"

#include <algorithm>

#include "race/racenames.h"
#include "frame/text.h"
#include "hostfiles/corpfile.h"
#include "hostfiles/messagefile.h"
#include "hostfiles/ownercode.h"
#include "hostfiles/planetfile.h"
#include "hostfiles/sectorfile.h"
#include "hostfiles/session.h"
#include "hostfiles/shipclass.h"
#include "hostfiles/shipfile.h"
#include "hostfiles/userfile.h"
#include "race/raceplayers.h"

namespace rv {

namespace {

// Records 1 to the configuration's count, but never past the end of the file.
std::int32_t scanLimit(GameSession& game, GameFile file, std::int32_t configured) {
    // gameRecordCount includes record 0, so the last valid record number is the count less one.
    // With 200 configured and 151 records in the file the scan ends at 150; an empty file gives
    // -1, which is raised to 0 so that loops starting at 1 do not run.
    return std::max<std::int32_t>(0, std::min(configured, gameRecordCount(game, file) - 1));
}

std::string text(std::int64_t v) { return insertThousands(std::to_string(v)); }

// Stops at the first corporation in use that bears the race's name. When there is none, corpRecord
// and ownerCode keep their 0, which the later scans and the listing take as "no corporation".
void gatherCorp(GameSession& game, RaceReport& r) {
    CorpRecord corp;
    for (std::int32_t k = 1; k <= scanLimit(game, GameFile::Corp, kCorpCount); ++k) {
        ReadCorp(game, k, corp);
        if (CorpInUse(corp) && trimRight(corp.name()) == kRaceCorporationName) {
            r.corpRecord = k;
            r.ownerCode = corporationOwnerCode(k);
            return;
        }
    }
}

// The race's players (members of a race corporation: a human named after the race is a human);
// isRace[k] tells for every player record whether it is one.
std::vector<bool> gatherPlayers(GameSession& game, RaceReport& r, std::vector<bool>& inUse) {
    // Membership is tested against the whole list returned here, while r.ownerCode belongs only to
    // the corporation that gatherCorp met first.
    const std::vector<std::int16_t> raceCorps = findRaceCorporations(game);
    const std::int32_t users = scanLimit(game, GameFile::User, game.config.userCount());
    const std::int32_t ships = scanLimit(game, GameFile::Ship, game.config.shipCount());
    // One slot more than there are players, so that a record number is the index itself; slot 0
    // stays false.
    std::vector<bool> isRace(static_cast<std::size_t>(users) + 1, false);
    inUse.assign(static_cast<std::size_t>(users) + 1, false);
    UserRecord u;
    ShipRecord s;
    for (std::int32_t k = 1; k <= users; ++k) {
        ReadUser(game, k, u);
        // Set before the record can be skipped, because gatherMessages needs the flag for human
        // players too.
        inUse[static_cast<std::size_t>(k)] = UserInUse(u);
        if (!UserInUse(u) || !IsRacePlayer(u, raceCorps)) continue;
        isRace[static_cast<std::size_t>(k)] = true;
        RacePlayerLine p;
        p.record = k;
        p.alias = trimRight(u.alias());
        p.realName = trimRight(u.realName());
        p.turnsLeft = u.turnsLeft();
        p.lastOnDay = u.lastOnDay();
        p.deaths = u.timesKilled();
        p.sector = u.sectorNumber();
        // The ship number comes from the player's record and may be 0 or past the last ship, so it
        // is checked before the read. If it is out of range, or the ship is not in use, p.ship
        // stays 0 and the listing says "no ship"; the kills then stay 0 as well, since they are
        // the ship's and not the player's.
        if (u.shipNumber() >= 1 && u.shipNumber() <= ships) {
            ReadShip(game, u.shipNumber(), s);
            if (ShipInUse(s)) {
                p.ship = u.shipNumber();
                p.kills = s.kills();
                p.shipClass = s.shipClass();
                p.shipName = trimRight(s.name());
                p.shipSector = s.sectorNumber();
            }
        }
        r.players.push_back(p);
    }
    return isRace;
}

// Gathers two independent things in one pass: the territory, known by its nebula name even without
// a corporation, and the deployed defences, known by the owner code. The race may therefore have
// defences listed in sectors outside its territory.
void gatherSectors(GameSession& game, RaceReport& r) {
    SectorRecord s;
    for (std::int32_t k = 1; k <= scanLimit(game, GameFile::Sector, game.config.sectorCount()); ++k) {
        ReadSector(game, k, s);
        if (s.nebula() == kRaceNebulaName) {
            r.territory.push_back(static_cast<std::int16_t>(k));
            // The beacon counts only inside the race's nebula, so homeSectors is a subset of
            // territory.
            if (s.beacon() == kRaceHomeBeacon) r.homeSectors.push_back(static_cast<std::int16_t>(k));
        }
        // Without a corporation the comparisons below would match sectors whose owner field is 0.
        if (r.ownerCode == 0) continue;
        RaceDefenceLine d{static_cast<std::int16_t>(k)};
        if (s.fightersOwner() == r.ownerCode && s.fighters() > 0) {
            r.fighters += s.fighters();
            ++r.fighterSectors;
            d.fighters = s.fighters();
        }
        if (s.minesOwner() == r.ownerCode && (s.armidMines() > 0 || s.limpetMines() > 0)) {
            r.armidMines += s.armidMines();
            r.limpetMines += s.limpetMines();
            ++r.mineSectors;
            d.armidMines = s.armidMines();
            d.limpetMines = s.limpetMines();
        }
        // A sector gives one line however many kinds it holds. One with 500 fighters and 10 armid
        // mines adds 1 to fighterSectors and 1 to mineSectors but a single entry here, so the two
        // counts need not add up to the number of lines.
        if (d.fighters != 0 || d.armidMines != 0 || d.limpetMines != 0) r.defences.push_back(d);
    }
}

void gatherPlanets(GameSession& game, RaceReport& r) {
    PlanetRecord p;
    for (std::int32_t k = 1; k <= scanLimit(game, GameFile::Planet, game.config.planetCount()); ++k) {
        ReadPlanet(game, k, p);
        if (!PlanetInUse(p)) continue;
        // Either sign is enough: made by the race, whoever owns it now, or owned by the race,
        // whoever made it. The test for 0 keeps planets with owner 0 from matching when there is
        // no corporation.
        const bool race = trimRight(p.creatorName()) == kRaceCorporationName || (r.ownerCode != 0 && p.ownerId() == r.ownerCode);
        if (!race) continue;
        // The last value is the claimed flag. A planet with another creator can only have passed
        // the test above by its owner code.
        r.planets.push_back({k, trimRight(p.name()), p.sectorNumber(), p.planetClass(), p.citadelLevel(), p.fighters(),
                             trimRight(p.creatorName()) != kRaceCorporationName});
    }
}

void gatherLimpets(GameSession& game, RaceReport& r) {
    // 0 is also what a ship's limpet owner is set to when the uninstaller removes a limpet, so
    // going on without a corporation would count ships that carry none.
    if (r.ownerCode == 0) return;
    ShipRecord s;
    for (std::int32_t k = 1; k <= scanLimit(game, GameFile::Ship, game.config.shipCount()); ++k) {
        ReadShip(game, k, s);
        if (ShipInUse(s) && s.limpetOwner() == r.ownerCode) ++r.shipsWithRaceLimpets;
    }
}

// Messages to human players sent by a race player or as one of the engine's notices
// (senders 0, -2 and -3).
void gatherMessages(GameSession& game, RaceReport& r, const std::vector<bool>& isRace, const std::vector<bool>& inUse) {
    MessageRecord m;
    // The limit is the file's own length, with no configured count to cap it; record 0 is left
    // out.
    const std::int32_t count = gameRecordCount(game, GameFile::Message);
    // The flags have one slot more than there are players, so this is the highest player record
    // that may be looked up.
    const auto players = static_cast<std::int32_t>(isRace.size()) - 1;
    for (std::int32_t k = 1; k < count; ++k) {
        ReadMessage(game, k, m);
        const std::int32_t to = m.toUser();
        const std::int32_t from = m.fromUser();
        // Both numbers come from the file, so the range tests must stand before the lookups in the
        // flags. What remains are receivers that are in use and not of the race.
        if (to < 1 || to > players || !inUse[static_cast<std::size_t>(to)] || isRace[static_cast<std::size_t>(to)]) continue;
        // The notice senders are compared first because 0 and the negative codes are not player
        // records; any other sender outside 1 to players counts as not of the race.
        const bool fromRace = from == 0 || from == -2 || from == -3 ||
                              (from >= 1 && from <= players && isRace[static_cast<std::size_t>(from)]);
        if (fromRace) ++r.messagesToHumans;
    }
}

// Counts the entries from record 0 on, and those that name the race by one of two fixed words or
// by a player's name. The search is case-sensitive, and an entry counts once however many names it
// holds. It needs r.players filled beforehand.
void gatherJournal(GameSession& game, RaceReport& r) {
    JournalRecord j;
    r.journalEntries = gameRecordCount(game, GameFile::Journal);
    for (std::int32_t k = 0; k < r.journalEntries; ++k) {
        readRecord(game, GameFile::Journal, "ReadJournal", k, j);
        const std::string t = j.text();
        bool naming = t.find("RAVUVADU") != std::string::npos || t.find("VELKARI") != std::string::npos;
        // An empty name is left out because find would report it in any text, and then every entry
        // would count as naming the race.
        for (const RacePlayerLine& p : r.players) naming = naming || (!p.realName.empty() && t.find(p.realName) != std::string::npos);
        if (naming) ++r.journalEntriesNamingRace;
    }
}

// Sector numbers in lines of at most 78 characters, each line indented by four blanks.
void addSectorLines(std::vector<std::string>& lines, const std::vector<std::int16_t>& sectors) {
    // Three blanks here and the one that leads each number make the indent of four.
    std::string line = "   ";
    for (std::int16_t s : sectors) {
        const std::string n = " " + std::to_string(s);
        // A four-digit sector takes 5 characters, so 15 of them fill the line to exactly 3 + 75 =
        // 78, and a sixteenth starts a new line.
        if (line.size() + n.size() > 78) {
            lines.push_back(line);
            line = "   ";
        }
        line += n;
    }
    // Longer than the bare indent means that a number is waiting; an empty list adds no line at
    // all.
    if (line.size() > 3) lines.push_back(line);
}

}  // namespace

std::string shipText(const RacePlayerLine& p) {
    if (p.ship == 0) return "no ship";
    const std::string cls = shipClassName(p.shipClass);
    // When shipClassName has no text for the class, its number is shown instead, as "class N".
    return p.shipName + " (" + (cls.empty() ? "class " + std::to_string(p.shipClass) : cls) + ")";
}

std::string planetClassText(int planetClass) {
    // The range test guards the index into the letters. Class 7 gives "?7" and -1 gives "?-1".
    return planetClass >= 0 && planetClass <= 6 ? std::string(1, kPlanetClassLetters[planetClass])
                                                : "?" + std::to_string(planetClass);
}

// The caller says whether the message and journal files exist. Both answers are kept in the
// report, so that the listing can tell a missing file from a count of zero.
RaceReport gatherRaceReport(GameSession& game, bool messageFileExists, bool journalFileExists) {
    RaceReport r;
    r.currentDay = game.config.currentDay();
    gatherCorp(game, r);
    // Filled by gatherPlayers along with isRace; both are indexed by player record and handed on
    // to gatherMessages.
    std::vector<bool> inUse;
    const std::vector<bool> isRace = gatherPlayers(game, r, inUse);
    gatherSectors(game, r);
    gatherPlanets(game, r);
    gatherLimpets(game, r);
    r.messageFile = messageFileExists;
    if (messageFileExists) gatherMessages(game, r, isRace, inUse);
    r.journalFile = journalFileExists;
    if (journalFileExists) gatherJournal(game, r);
    return r;
}

std::vector<std::string> raceReportLines(const RaceReport& r, const std::string& directory) {
    std::vector<std::string> lines;
    // One remnant is enough for the full listing, such as a single planet left without
    // corporation, players or territory.
    if (!r.installed()) {
        lines.push_back("THE RAVUVADU are not installed in " + directory);
        lines.push_back("(no VELKARI player, no race corporation, no " + std::string(kRaceNebulaName) +
                        " sector and no race planet; game day " + std::to_string(r.currentDay) + ")");
        return lines;
    }
    lines.push_back("THE RAVUVADU in " + directory + ", game day " + std::to_string(r.currentDay));
    lines.push_back(r.corpRecord == 0 ? "Corporation: none (no " + std::string(kRaceCorporationName) + ")"
                                      : "Corporation: " + std::string(kRaceCorporationName) + " (record " +
                                            std::to_string(r.corpRecord) + ", owner code " +
                                            std::to_string(r.ownerCode) + ")");
    lines.push_back("");
    lines.push_back("Players: " + std::to_string(r.players.size()));
    // The column widths 10, 12, 5, 5, 6 and 6 are repeated in the player lines below; a change
    // must be made in both places.
    if (!r.players.empty())
        lines.push_back("  " + padText("alias", 10, true) + " " + padText("name", 12, true) + " " +
                        padText("turns", 5, false) + " " + padText("kills", 5, false) + " " + padText("deaths", 6, false) +
                        " " + padText("sector", 6, false) + "  ship");
    for (const RacePlayerLine& p : r.players) {
        std::string line = "  " + padText(p.alias, 10, true) + " " + padText(p.realName, 12, true) + " " +
                           padText(std::to_string(p.turnsLeft), 5, false) + " " + padText(std::to_string(p.kills), 5, false) +
                           " " + padText(std::to_string(p.deaths), 6, false) + " " +
                           padText(std::to_string(p.sector), 6, false) + "  " + shipText(p);
        // A last-on day still ahead marks a player serving a death delay, the same test that the
        // daily reset uses. On day 120 a value of 122 adds ", out until day 122", while 120 adds
        // nothing.
        if (p.lastOnDay > r.currentDay) line += ", out until day " + std::to_string(p.lastOnDay);
        lines.push_back(line);
    }
    lines.push_back("");
    std::string territory = "Territory: " + std::to_string(r.territory.size()) + " sectors of " + kRaceNebulaName;
    if (r.homeSectors.empty()) territory += ", no home sector";
    // The first home sector brings the label and the others only a comma, as in "; home sector 40,
    // 41".
    for (std::size_t i = 0; i < r.homeSectors.size(); ++i)
        territory += (i == 0 ? "; home sector " : ", ") + std::to_string(r.homeSectors[i]);
    lines.push_back(territory);
    // The sector numbers follow on lines of their own; with no territory nothing is added here.
    addSectorLines(lines, r.territory);
    lines.push_back("");
    lines.push_back("Planets: " + std::to_string(r.planets.size()));
    for (const RacePlanetLine& p : r.planets) {
        const std::string letter = planetClassText(p.planetClass);
        lines.push_back("  " + padText(p.name, 20, true) + " sector " + padText(std::to_string(p.sector), 4, false) +
                        "  class " + letter + "  citadel level " + std::to_string(p.citadelLevel) + "  fighters " +
                        text(p.fighters));
    }
    lines.push_back("");
    lines.push_back("Fighters: " + text(r.fighters) + " in " + std::to_string(r.fighterSectors) + " sectors");
    lines.push_back("Mines: " + text(r.armidMines) + " armid and " + text(r.limpetMines) + " limpet in " +
                    std::to_string(r.mineSectors) + " sectors");
    lines.push_back("Ships carrying the race's limpet mines: " + std::to_string(r.shipsWithRaceLimpets));
    // A missing file is told in words, so that it does not read as a race that sent nothing.
    lines.push_back("Messages to human players from the race: " +
                    (r.messageFile ? std::to_string(r.messagesToHumans) : std::string("none (no TWSMF.DAT)")));
    lines.push_back("Journal entries: " + (r.journalFile ? std::to_string(r.journalEntries) + " (" +
                                                               std::to_string(r.journalEntriesNamingRace) +
                                                               " naming the race)"
                                                         : std::string("none (no TWOPENG.DAT)")));
    return lines;
}

}  // namespace rv
