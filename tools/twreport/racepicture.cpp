/*
 * Collects what the page and the bulletin draw from an open game: a map of sectors with their
 * planets and ships, and counts of deeds by game day. gatherRacePicture must run gatherMap first,
 * because the planet and ship passes attach their finds to the sectors it leaves in p.sectors. The
 * journal and message passes add to one map keyed by game day, which is then copied out in day
 * order. The race itself is known from the RaceReport; an ownerCode of 0 matches no owner.
 */
#include "racepicture.h"

#include <algorithm>
#include <map>
#include <set>

#include "race/noticekinds.h"
#include "frame/calendar.h"
#include "frame/text.h"
#include "hostfiles/config.h"
#include "hostfiles/hostcolour.h"
#include "hostfiles/messagefile.h"
#include "hostfiles/planetfile.h"
#include "hostfiles/sectorfile.h"
#include "hostfiles/session.h"
#include "hostfiles/shipfile.h"
#include "hostfiles/userfile.h"
#include "moduledata/uninstallfile.h"
#include "navigation/lanefiles.h"
#include "navigation/lanes.h"
#include "race/racenames.h"

namespace rv {

namespace {

constexpr std::size_t kLastEntries = 12;

// The last record number to scan, for loops that start at 1. It is the smaller of the configured
// count and the last index in the file: 5000 configured and 3001 records give 3000. An empty file
// gives 0, so such a loop does not run.
std::int32_t scanLimit(GameSession& game, GameFile file, std::int32_t configured) {
    return std::max<std::int32_t>(0, std::min(configured, gameRecordCount(game, file) - 1));
}

bool digitsAt(const std::string& t, std::size_t at) {
    return at + 1 < t.size() && t[at] >= '0' && t[at] <= '9' && t[at + 1] >= '0' && t[at + 1] <= '9';
}

// The territory and every sector one warp from it, with the warps among them.
void gatherMap(GameSession& game, const RaceReport& r, RacePicture& p) {
    const std::int32_t count = scanLimit(game, GameFile::Sector, game.config.sectorCount());
    // One element more than count, so that a sector number is its own index; element 0 is never
    // read from the file.
    std::vector<SectorRecord> records(static_cast<std::size_t>(count) + 1);
    for (std::int32_t k = 1; k <= count; ++k) ReadSector(game, k, records[static_cast<std::size_t>(k)]);
    std::set<std::int32_t> shown;
    for (std::int16_t t : r.territory) {
        shown.insert(t);
        for (int slot = 1; slot <= kWarpSlots; ++slot) {
            const std::int32_t w = records[static_cast<std::size_t>(t)].warp(slot);
            // A warp target outside 1 to count is dropped here, since the numbers in shown are
            // used as indexes into records below.
            if (w >= 1 && w <= count) shown.insert(w);
        }
    }
    std::vector<std::int32_t> lanes;
    // Without the lane file readLaneFile is not called and no sector is marked as a lane;
    // lanesKnown lets the caller tell that from a map that has no lanes.
    p.lanesKnown = laneFileExists(game.storage, kLanesFileName) && readLaneFile(game.storage, lanes) == LaneFileRead::Read;
    const std::set<std::int32_t> laneSet(lanes.begin(), lanes.end());
    std::set<std::pair<std::int16_t, std::int16_t>> warps;
    for (std::int32_t s : shown) {
        const SectorRecord& rec = records[static_cast<std::size_t>(s)];
        MapSector m;
        m.sector = static_cast<std::int16_t>(s);
        m.territory = inRaceNebula(rec);
        m.home = std::find(r.homeSectors.begin(), r.homeSectors.end(), s) != r.homeSectors.end();
        m.fedSpace = isFedSpaceSector(game.config, s);
        m.lane = laneSet.count(s) != 0;
        if (r.ownerCode != 0 && rec.fightersOwner() == r.ownerCode && rec.fighters() > 0) m.fighters = rec.fighters();
        // shown is walked in ascending order, so p.sectors ends up sorted by sector number, which
        // the binary search in shownSector depends on.
        p.sectors.push_back(m);
        for (int slot = 1; slot <= kWarpSlots; ++slot) {
            const std::int32_t w = rec.warp(slot);
            if (w == s || shown.count(w) == 0) continue;
            // The smaller number goes first, so warps 12 to 40 and 40 to 12 become the single pair
            // {12, 40}. A one-way warp gives the same pair: the direction is not kept.
            warps.insert({static_cast<std::int16_t>(std::min(s, w)), static_cast<std::int16_t>(std::max(s, w))});
        }
    }
    p.warps.assign(warps.begin(), warps.end());
}

// Finds a map sector by binary search, or gives null for a sector that is not on the map. The
// pointer goes into p.sectors and holds only while that vector does not grow.
MapSector* shownSector(RacePicture& p, std::int32_t s) {
    auto it = std::lower_bound(p.sectors.begin(), p.sectors.end(), s,
                               [](const MapSector& m, std::int32_t n) { return m.sector < n; });
    return it != p.sectors.end() && it->sector == s ? &*it : nullptr;
}

void gatherPlanets(GameSession& game, const RaceReport& r, RacePicture& p) {
    PlanetRecord rec;
    for (std::int32_t k = 1; k <= scanLimit(game, GameFile::Planet, game.config.planetCount()); ++k) {
        ReadPlanet(game, k, rec);
        if (!PlanetInUse(rec)) continue;
        const bool madeByRace = trimRight(rec.creatorName()) == kRaceCorporationName;
        const bool claimed = !madeByRace && r.ownerCode != 0 && rec.ownerId() == r.ownerCode;
        // Counted before the sector lookup, so a claimed planet off the map still adds to the
        // total. A planet the race made is never counted as claimed, even when the race owns it.
        if (claimed) ++p.claimedPlanets;
        if (MapSector* m = shownSector(p, rec.sectorNumber())) m->planets.push_back({trimRight(rec.name()), madeByRace, claimed});
    }
}

// The ships of the race's players and of its corporation.
void gatherShips(GameSession& game, const RaceReport& r, RacePicture& p) {
    std::set<std::int32_t> racePlayers;
    for (const RacePlayerLine& pl : r.players) racePlayers.insert(pl.record);
    ShipRecord s;
    for (std::int32_t k = 1; k <= scanLimit(game, GameFile::Ship, game.config.shipCount()); ++k) {
        ReadShip(game, k, s);
        if (!ShipInUse(s)) continue;
        // ownerId is compared both with the race's owner code and with its players' record
        // numbers, so either kind of ownership is enough.
        const bool race = (r.ownerCode != 0 && s.ownerId() == r.ownerCode) || racePlayers.count(s.ownerId()) != 0;
        if (!race) continue;
        if (MapSector* m = shownSector(p, s.sectorNumber())) m->ships.push_back(trimRight(s.name()));
    }
}

// RAVUVADU.UI holds the installer's sectors first, all of one nebula, then one line for each
// sector annexed since, each from outside that nebula.
void gatherUninstallFile(GameSession& game, RacePicture& p) {
    UninstallReader reader;
    if (!openUninstallFile(game.storage, reader)) return;
    p.uninstallFile = true;
    ConvertedSector c;
    bool first = true;
    std::string installedName;
    while (readConvertedSector(reader, c)) {
        if (first) installedName = c.oldName;
        // Once one sector has counted as annexed, all later ones do, even if the first name comes
        // back: old names A, A, B, A give 2 installed and 2 annexed.
        if (p.annexedSectors == 0 && c.oldName == installedName) ++p.installedSectors;
        else ++p.annexedSectors;
        first = false;
    }
    closeUninstallFile(reader);
}

// Makes the day's entry on first use, so a day without a counted deed never appears in the result.
DayDeeds& dayOf(std::map<std::int32_t, DayDeeds>& days, std::int32_t day) {
    DayDeeds& d = days[day];
    d.day = day;
    return d;
}

// Real names of the players in use who are not in the report, for telling whether a notice's
// victim was a human player. Blank names are left out so that an empty victim cannot match.
std::set<std::string> humanNames(GameSession& game, const RaceReport& r) {
    std::set<std::int32_t> race;
    for (const RacePlayerLine& pl : r.players) race.insert(pl.record);
    std::set<std::string> names;
    UserRecord u;
    for (std::int32_t k = 1; k <= scanLimit(game, GameFile::User, game.config.userCount()); ++k) {
        ReadUser(game, k, u);
        if (UserInUse(u) && race.count(k) == 0 && !trimRight(u.realName()).empty()) names.insert(trimRight(u.realName()));
    }
    return names;
}

std::set<std::string> raceNames(const RaceReport& r) {
    std::set<std::string> names{kRaceCorporationName};
    for (const char* leader : kRaceLeaders) names.insert(leader);
    for (const RacePlayerLine& pl : r.players) names.insert(pl.realName);
    return names;
}

// A case-sensitive search for the name anywhere in the text. Empty names are skipped because find
// would report them in every text.
bool namesTheRace(const std::string& text, const std::set<std::string>& race) {
    if (text.find("RAVUVADU") != std::string::npos || text.find(kRacePlayerMarker) != std::string::npos) return true;
    for (const std::string& name : race)
        if (!name.empty() && text.find(name) != std::string::npos) return true;
    return false;
}

// Each entry is used twice, independently: its text may join the latest entries, and its notice
// may add to a day's counts. An entry whose date gives day 0 can still be listed but is not
// counted.
void gatherJournal(GameSession& game, const RaceReport& r, std::map<std::int32_t, DayDeeds>& days, RacePicture& p) {
    const std::set<std::string> race = raceNames(r);
    const std::set<std::string> humans = humanNames(game, r);
    JournalRecord j;
    const std::int32_t entries = gameRecordCount(game, GameFile::Journal);
    // The journal is read from record 0, unlike the other files here, which are scanned from
    // record 1.
    for (std::int32_t k = 0; k < entries; ++k) {
        readRecord(game, GameFile::Journal, "ReadJournal", k, j);
        const std::string text = trimRight(stripHostColours(j.text()));
        const std::int32_t day = gameDayOfDate(j.entryDate(), r.currentDay);
        if (namesTheRace(text, race)) {
            p.lastEntries.push_back({day, trimRight(j.entryDate()), text});
            // A thirteenth entry pushes out the first, leaving the last 12 in file order.
            if (p.lastEntries.size() > kLastEntries) p.lastEntries.erase(p.lastEntries.begin());
        }
        const NoticeFacts facts = classifyNotice(j.text());
        if (race.count(facts.actor) == 0 || day == 0) continue;
        switch (facts.kind) {
            case NoticeKind::PortDestroyed: ++dayOf(days, day).portsDestroyed; break;
            case NoticeKind::PlanetCaptured: ++dayOf(days, day).planetsTaken; break;
            case NoticeKind::ShipDestroyed: {
                DayDeeds& d = dayOf(days, day);
                ++d.shipsDestroyed;
                // A human player's lost ship counts under both shipsDestroyed and playersKilled.
                if (humans.count(facts.victim) != 0) ++d.playersKilled;
                break;
            }
            default: break;
        }
    }
}

// Messages to human players sent by a race player or as one of the engine's notices.
void gatherMessages(GameSession& game, const RaceReport& r, std::map<std::int32_t, DayDeeds>& days) {
    const std::int32_t users = scanLimit(game, GameFile::User, game.config.userCount());
    // isRace is copied from inUse while that is still all false, which gives it the same size.
    std::vector<bool> inUse(static_cast<std::size_t>(users) + 1, false), isRace(inUse);
    UserRecord u;
    for (std::int32_t k = 1; k <= users; ++k) {
        ReadUser(game, k, u);
        inUse[static_cast<std::size_t>(k)] = UserInUse(u);
    }
    for (const RacePlayerLine& pl : r.players)
        if (pl.record >= 1 && pl.record <= users) isRace[static_cast<std::size_t>(pl.record)] = true;
    MessageRecord m;
    for (std::int32_t k = 1; k < gameRecordCount(game, GameFile::Message); ++k) {
        ReadMessage(game, k, m);
        const std::int32_t to = m.toUser(), from = m.fromUser();
        // The range tests come before the lookups, as a recipient number from the file may lie
        // outside both vectors.
        if (to < 1 || to > users || !inUse[static_cast<std::size_t>(to)] || isRace[static_cast<std::size_t>(to)]) continue;
        const bool fromRace =
            from == 0 || from == -2 || from == -3 || (from >= 1 && from <= users && isRace[static_cast<std::size_t>(from)]);
        const std::int32_t day = gameDayOfDate(m.sentDate(), r.currentDay);
        if (fromRace && day != 0) ++dayOf(days, day).messages;
    }
}

}  // namespace

// Turns a date that starts MM/DD/YY into a game day, or 0 if it cannot be read; callers take 0 as
// no day. Characters after the eighth are ignored.
std::int32_t gameDayOfDate(const std::string& date, std::int16_t currentDay) {
    if (date.size() < 8 || date[2] != '/' || date[5] != '/' || !digitsAt(date, 0) || !digitsAt(date, 3) ||
        !digitsAt(date, 6))
        return 0;
    const int month = std::stoi(date.substr(0, 2)), day = std::stoi(date.substr(3, 2)), yy = std::stoi(date.substr(6, 2));
    if (month < 1 || month > 12 || day < 1 || day > 31) return 0;
    // Game days run 365 ahead of the calendar's day numbers: the offset is taken off here and put
    // back in the return.
    const int currentYear = dayNumberToDate(std::int32_t{currentDay} - 365).year;
    int year = currentYear - currentYear % 100 + yy;
    // The two-digit year is first put in the current century, then moved back if that lies in the
    // future: in 2024, 98 becomes 2098 and then 1998, while 23 stays 2023.
    if (year > currentYear && year >= 100) year -= 100;
    if (year < 1 || year > 9999) return 0;
    const std::string digits = numberText(month, 2) + numberText(day, 2) + numberText(year, 4);
    std::string text = digits;
    // Blanks left as padding become zeros, so 7 March 1998 is passed on as 03071998.
    for (char& c : text)
        if (c == ' ') c = '0';
    return dateTextToDayNumber(text) + 365;
}

RacePicture gatherRacePicture(GameSession& game, const RaceReport& r) {
    RacePicture p;
    gatherMap(game, r, p);
    gatherPlanets(game, r, p);
    gatherShips(game, r, p);
    gatherUninstallFile(game, p);
    std::map<std::int32_t, DayDeeds> days;
    if (r.journalFile) gatherJournal(game, r, days, p);
    if (r.messageFile) gatherMessages(game, r, days);
    for (const auto& [day, deeds] : days) p.days.push_back(deeds);
    return p;
}

}  // namespace rv
