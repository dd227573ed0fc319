/*
 * Surveys the sector file once into memory, picks a nebula and a home sector from that survey,
 * then rewrites the chosen sectors on disk. The nebula table is counted and sorted ascending, and
 * the search walks it from the large end, testing FedSpace, lanes and planets. The conversion does
 * the home sector first and then reads the file afresh for the rest. The lane table in the run
 * must be loaded beforehand, because the search and the conversion both consult it.
 */
#include "homesector.h"

#include <algorithm>

#include "frame/checkpoint.h"
#include "frame/console.h"
#include "frame/cp437.h"
#include "frame/failure.h"
#include "frame/text.h"
#include "hostfiles/hostfile.h"
#include "hostfiles/planetfile.h"
#include "hostfiles/recordscan.h"
#include "hostfiles/sectorfile.h"
#include "navigation/lanes.h"
#include "race/nebulae.h"
#include "race/sectorconversion.h"

namespace rv {

namespace {

std::int32_t sectorCountOf(const GameSession& game) { return game.config.sectorCount(); }

// The sectors of the universe that hold a planet in use.
std::unordered_set<std::int32_t> planetSectors(GameSession& game) {
    // A set is enough, since the search asks whether a sector holds a planet and not how many.
    std::unordered_set<std::int32_t> sectors;
    PlanetRecord planet;
    RecordScan scan{game, GameFile::Planet, "ReadPlanet", game.config.planetCount()};
    for (std::int32_t p = 1; p <= game.config.planetCount(); ++p) {
        betweenRecords();
        scanRecord(scan, p, planet);
        // Records with another in-use value are ignored, so a stale sector number left in a free
        // record does not block a nebula.
        if (planet.inUse() == 1) sectors.insert(planet.sectorNumber());
    }
    return sectors;
}

[[noreturn]] void refuseNoNebula(GameSession& game) {
    CloseHostFiles(game);
    writeLine(lightRed() + "CANNOT INSTALL!");
    writeLine("");
    writeLine(red() + "There are no nebulaes available to convert to the " + kRaceNebulaName + ", because");
    writeLine(red() + "they all either contain existing planets, or the ones that do not are in");
    writeLine(red() + "FedSpace or a Major Space Lane.  Either move a players existing home sector");
    writeLine(red() + "elsewhere or do a BIGBANG...");
    writeLine("");
    failProgram(1);
}

// The first sector (lowest number) of the nebula with exactly n warps; 0 when none.
std::int32_t firstSectorWithWarps(const SectorSurvey& survey, const std::string& name, int n) {
    // Ascending order makes the first match the lowest number, and 0 can stand for no match
    // because sectors start at 1.
    for (std::size_t s = 1; s < survey.nebula.size(); ++s)
        if (survey.nebula[s] == name && survey.warpCount[s] == n) return static_cast<std::int32_t>(s);
    return 0;
}

}  // namespace

NebulaTable builtInNebulae() {
    NebulaTable table;
    for (std::size_t i = 0; i < table.size(); ++i) table[i].name = kNebulaNames[i];
    return table;
}

SectorSurvey surveySectors(GameSession& game) {
    const std::int32_t count = sectorCountOf(game);
    SectorSurvey survey;
    // One entry more than there are sectors lets sector s sit at index s: 1,000 sectors need 1,001
    // entries.
    survey.nebula.resize(static_cast<std::size_t>(count) + 1);
    survey.warpCount.resize(static_cast<std::size_t>(count) + 1, 0);
    SectorRecord sector;
    RecordScan scan{game, GameFile::Sector, "ReadSector", count};
    for (std::int32_t s = 1; s <= count; ++s) {
        betweenRecords();
        scanRecord(scan, s, sector);
        survey.nebula[static_cast<std::size_t>(s)] = sector.nebula();
        survey.warpCount[static_cast<std::size_t>(s)] = CountWarps(sector);
    }
    return survey;
}

void measureNebulae(NebulaTable& table, const SectorSurvey& survey) {
    for (NebulaEntry& entry : table) {
        // Skips the unused index 0 and compares whole names exactly, so a sector whose name
        // differs in case or spacing belongs to no table entry.
        entry.sectors = static_cast<std::int32_t>(
            std::count(survey.nebula.begin() + 1, survey.nebula.end(), entry.name));
        writeLine(green() + "  " + kArrow + " " + lightGreen() + entry.name + green() + " is comprised of " +
                  lightGreen() + decimalText(entry.sectors) + green() + " sectors...");
    }
    writeLine("");
}

void sortNebulae(NebulaTable& table) {
    for (std::size_t pass = 1; pass < table.size(); ++pass) {
        bool swapped = false;
        // After each pass the largest remaining count is in its final place, so the range shrinks
        // by one. Counts A 5, B 3, C 3 become B 3, C 3, A 5 in the first pass; the second compares
        // 3 with 3, swaps nothing and ends the sort.
        for (std::size_t i = 0; i + pass < table.size(); ++i) {
            if (table[i].sectors > table[i + 1].sectors) {
                std::swap(table[i], table[i + 1]);
                swapped = true;
            }
        }
        if (!swapped) return;
    }
}

bool nebulaQualifies(InstallRun& run, const SectorSurvey& survey, const std::string& name, PlanetSectors& planets) {
    std::vector<std::int32_t> members;
    for (std::size_t s = 1; s < survey.nebula.size(); ++s)
        if (survey.nebula[s] == name) members.push_back(static_cast<std::int32_t>(s));
    // Tested before the planets, because this uses data already in memory and one bad sector rules
    // out the whole nebula without reading the planet file.
    for (std::int32_t s : members)
        if (isFedSpaceSector(run.game.config, s) || isLaneSector(run.nav, s)) return false;
    // The cache belongs to the caller and outlives this call, so later candidates reuse the set
    // built for the first one.
    if (!planets.read) {
        planets.sectors = planetSectors(run.game);
        planets.read = true;
    }
    // A name with no sectors would pass here, as there is no member to object. findHomeNebula
    // prevents that by stopping at a count of 0 before it calls this.
    return std::none_of(members.begin(), members.end(), [&](std::int32_t s) { return planets.sectors.count(s) > 0; });
}

int findHomeNebula(InstallRun& run, const NebulaTable& table, const SectorSurvey& survey) {
    writeLine(green() + kArrow + " Searching for a Nebulae...");
    PlanetSectors planets;
    // Counts down over a table sorted ascending, so of two nebulae with equal size the one later
    // in the table is tried first. The index is signed because the loop ends at -1.
    for (int i = kNebulaCount - 1; i >= 0; --i) {
        const NebulaEntry& entry = table[static_cast<std::size_t>(i)];
        // The table is sorted: from here down no nebula has a sector to settle in.
        if (entry.sectors == 0) break;
        writeLine(green() + "  " + kArrow + " Scanning " + lightGreen() + entry.name + green() +
                  " for existing planets...");
        if (nebulaQualifies(run, survey, entry.name, planets)) {
            writeLine(green() + "    " + kArrow + " " + lightGreen() + entry.name + green() + " passed!");
            writeLine(green() + kArrow + " " + lightGreen() + entry.name + green() + " will become the " +
                      lightGreen() + kRaceNebulaName + green() + " with " + lightGreen() + numberText(entry.sectors, 2) +
                      green() + " sectors...");
            writeLine("");
            return i;
        }
        // At index 0 there is no further candidate, and the general refusal takes the place of
        // this message.
        if (i > 0) {
            writeLine(red() + "    " + kArrow + " " + lightRed() + entry.name + red() +
                      " failed because it either contains existing planets,");
            writeLine(red() + "is located in FedSpace or in a Major Space Lane...");
        }
    }
    // Never returns, which is why no index is needed after the loop; callers can rely on a usable
    // result.
    refuseNoNebula(run.game);
}

// Tries one warp, then two, and so on, with sectors without warps as the last resort. If sectors
// 10, 14 and 20 have 0, 2 and 2 warps, the search for 1 fails and the search for 2 returns 14. The
// name must belong to at least one surveyed sector.
std::int32_t findHomeSector(const SectorSurvey& survey, const std::string& name) {
    for (int n = 1; n <= kWarpSlots; ++n) {
        writeLine(green() + " " + kArrow + " Scanning for a home sector with only " + lightGreen() + decimalText(n) +
                      green() + " warp(s)...  ",
                  false);
        const std::int32_t s = firstSectorWithWarps(survey, name, n);
        if (s != 0) {
            writeLine(lightGreen() + "Found One!");
            return s;
        }
        writeLine(lightRed() + "Not Found...");
    }
    // Every sector of the nebula is a dead end without warps: the first of them is home.
    writeLine(green() + " " + kArrow + " Scanning for a home sector with only " + lightGreen() + "0" + green() +
                  " warp(s)...  ",
              false);
    writeLine(lightGreen() + "Found One!");
    return firstSectorWithWarps(survey, name, 0);
}

namespace {

// Converts the sector held in the session's sector buffer, which is sector s.
void convertCurrentSector(InstallRun& run, std::int32_t s, const std::string& beacon) {
    // Uses the uninstall file held open for the whole run. A false result ends the program here,
    // so the tally below counts converted sectors alone.
    if (!convertToTerritory(run.game, s, beacon, &run.uninstall)) {
        writeLine(lightRed() + kArrow + " Error Writing Uninstall file " + kUninstallFileName +
                  ".  Unable to continue...");
        failProgram(99);
    }
    ++run.game.tally.sectors;
}

}  // namespace

void convertSector(InstallRun& run, std::int32_t s, const std::string& beacon) {
    // Loads the sector first, for a caller that does not hold it; the loop in chooseHomeSector has
    // just read its sector and skips this step.
    ReadSector(run.game, s, run.game.sector);
    convertCurrentSector(run, s, beacon);
}

std::int16_t chooseHomeSector(InstallRun& run) {
    GameSession& game = run.game;
    writeLine(green() + kArrow + " Calculating Nebulae Sizes...");
    // Taken before the first conversion, so the choice of nebula and home sector rests on the
    // names as they were.
    const SectorSurvey survey = surveySectors(game);
    NebulaTable table = builtInNebulae();
    measureNebulae(table, survey);

    writeLine(green() + kArrow + " Sorting Nebulaes...");
    sortNebulae(table);

    const std::string chosen = table[static_cast<std::size_t>(findHomeNebula(run, table, survey))].name;
    const std::int32_t home = findHomeSector(survey, chosen);

    writeLine(green() + kArrow + " Making " + lightGreen() + decimalText(home) + green() + " the Home Sector...");
    // Must come before the loop: the home sector then carries the race's nebula name, no longer
    // matches the chosen one, and keeps its own beacon.
    convertSector(run, home, kRaceHomeBeacon);
    writeLine("");

    writeLine(green() + kArrow + " Creating the rest of " + lightGreen() + kRaceNebulaName + green() + "...");
    RecordScan scan{game, GameFile::Sector, "ReadSector", sectorCountOf(game)};
    for (std::int32_t s = 1; s <= sectorCountOf(game); ++s) {
        betweenRecords();
        scanRecord(scan, s, game.sector);
        // Read from the file and not from the survey, which would still show the home sector under
        // its old name.
        const std::string old = game.sector.nebula();
        if (old != chosen || isFedSpaceSector(game.config, s) || isLaneSector(run.nav, s)) continue;
        writeLine(green() + "  " + kArrow + " Converting sector " + lightGreen() + decimalText(s) + green() + " in " +
                  lightGreen() + shownOldName(old) + green() + " to " + lightGreen() + kRaceNebulaName + green() + "...");
        convertCurrentSector(run, s, kRaceSpaceBeacon);
    }
    writeLine("");
    writeLine("");
    // The narrowing fits, as a universe is limited to 5,000 sectors.
    return static_cast<std::int16_t>(home);
}

}  // namespace rv
