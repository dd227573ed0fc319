/*
 * Looks for traces of the race in the game's own records and words what it finds. Corporations are
 * sought first, by name and then through the number kept in the home data file. Only when there is
 * none are ships, sectors and planets counted, since these alone point to a removal that did not
 * finish. racePresenceLine relies on that split to choose between its two messages.
 */
#include "racepresence.h"

#include <algorithm>

#include "frame/console.h"
#include "frame/cp437.h"
#include "storage/filenames.h"
#include "frame/text.h"
#include "hostfiles/corpfile.h"
#include "hostfiles/hostfile.h"
#include "hostfiles/planetfile.h"
#include "hostfiles/recordscan.h"
#include "hostfiles/sectorfile.h"
#include "hostfiles/session.h"
#include "hostfiles/shipfile.h"
#include "hostfiles/userfile.h"
#include "moduledata/homedata.h"
#include "race/racenames.h"
#include "race/raceplayers.h"

namespace rv {

namespace {

// findRaceInGame opens these before any search, and the quiet form requires each to exist. A
// search of a further file needs its entry here.
constexpr GameFile kFilesLookedAt[] = {GameFile::User, GameFile::Ship, GameFile::Planet, GameFile::Corp,
                                       GameFile::Sector};

// Records 1 to the configuration's count, never past the end of the file.
std::int32_t lastRecord(GameSession& game, GameFile file, std::int32_t configured) {
    // Record 0 is part of the file's count but is not scanned, hence the minus one. With 501
    // records in the file and 1,000 configured the last is 500; an empty file gives -1, raised to
    // 0, so the loops do not run.
    return std::max<std::int32_t>(0, std::min(configured, gameRecordCount(game, file) - 1));
}

// RAVUVADU.DAT's corporation when a player with the race's word in its alias belongs to it: a
// race whose corporation was renamed.
bool namedCorporationHasRaceMember(GameSession& game, std::int16_t named) {
    // Zero stands for no corporation number, so no player is read.
    if (named == 0) return false;
    UserRecord u;
    for (std::int32_t k = 1; k <= lastRecord(game, GameFile::User, game.config.userCount()); ++k) {
        ReadUser(game, k, u);
        if (UserInUse(u) && IsRacePlayer(u, named, RaceWordCase::Any)) return true;
    }
    return false;
}

// The records 1 to the configuration's count of one file that `holds` says are the race's, read
// a block at a time as every whole-file pass reads them.
template <typename Record, typename Holds>
std::int32_t countRecords(GameSession& game, GameFile file, const char* operation, std::int32_t configured,
                          Holds holds) {
    RecordScan scan{game, file, operation, lastRecord(game, file, configured)};
    std::int32_t n = 0;
    Record r;
    for (std::int32_t k = 1; k <= scan.last; ++k) {
        scanRecord(scan, k, r);
        if (holds(r)) ++n;
    }
    return n;
}

std::int32_t countRaceShips(GameSession& game) {
    return countRecords<ShipRecord>(game, GameFile::Ship, "ReadShip", game.config.shipCount(), [](const ShipRecord& s) {
        // Searching backwards from position 0 can match only at the start, so this tests whether
        // the name begins with the prefix.
        return ShipInUse(s) && s.name().rfind(kRaceShipPrefix, 0) == 0;
    });
}

std::int32_t countRaceSectors(GameSession& game) {
    return countRecords<SectorRecord>(game, GameFile::Sector, "ReadSector", game.config.sectorCount(),
                                      [](const SectorRecord& s) { return inRaceNebula(s); });
}

std::int32_t countRacePlanets(GameSession& game) {
    return countRecords<PlanetRecord>(game, GameFile::Planet, "ReadPlanet", game.config.planetCount(),
                                      [](const PlanetRecord& p) {
                                          // The creator is compared, not the owner, so a race
                                          // planet that has changed hands still counts.
                                          return PlanetInUse(p) && p.creatorName() == kRaceCorporationName;
                                      });
}

std::string counted(std::int32_t n, const std::string& one) { return decimalText(n) + " " + one + (n == 1 ? "" : "s"); }

// Puts the separator before each item but the first: two items give "a and b", three give "a, b
// and c", and an empty list gives an empty text.
std::string listed(const std::vector<std::string>& items) {
    std::string t;
    for (std::size_t i = 0; i < items.size(); ++i)
        t += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
    return t;
}

}  // namespace

RacePresence findRaceInGame(GameSession& game) {
    for (GameFile f : kFilesLookedAt) openGameFile(game, f);
    RacePresence found;
    found.corporations = findRaceCorporations(game);
    const std::int16_t named = homeDataCorporation(game.storage);
    // The number from the home data file counts only if a race player still belongs to that
    // corporation; a stale number alone proves nothing.
    if (found.corporations.empty() && namedCorporationHasRaceMember(game, named)) found.corporations.push_back(named);
    // The counts are left unfilled here, as the message for a corporation does not use them.
    if (!found.corporations.empty()) return found;
    found.ships = countRaceShips(game);
    found.sectors = countRaceSectors(game);
    found.planets = countRacePlanets(game);
    return found;
}

// A missing game file gives an empty result before anything is opened, so the caller gets "not
// found" instead of a failure to open.
RacePresence findRaceInGameQuietly(GameSession& game) {
    for (GameFile f : kFilesLookedAt)
        if (findNameIgnoringCase(game.storage, game.directory, hostFile(game, f).fileName).empty()) return {};
    return findRaceInGame(game);
}

// Call this only for a presence that was found; an empty one would yield the second message with
// nothing between its brackets.
std::string racePresenceLine(const RacePresence& presence) {
    const std::string start = lightRed() + kArrow + " " + kRaceName + " are in this game already";
    if (!presence.corporations.empty()) {
        std::vector<std::string> numbers;
        for (std::int16_t c : presence.corporations) numbers.push_back(decimalText(c));
        // One corporation reads "corporation 3", two read "corporations 3 and 7".
        return start + " (corporation" + (numbers.size() == 1 ? " " : "s ") + listed(numbers) +
               "): use the working directory that installed them, or remove them there with VELKUNIN.";
    }
    // Kinds with a count of zero are left out: 4 ships, no sectors and 1 planet give "4 race ships
    // and 1 race planet".
    std::vector<std::string> held;
    if (presence.ships != 0) held.push_back(counted(presence.ships, "race ship"));
    if (presence.sectors != 0) held.push_back(counted(presence.sectors, "race sector"));
    if (presence.planets != 0) held.push_back(counted(presence.planets, "race planet"));
    return start + " without a corporation (" + listed(held) +
           "), from a removal cut short: finish it with VELKUNIN in the working directory that installed them.";
}

}  // namespace rv
