// What the race holds in a game and what it has done, gathered from the game files alone.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace rv {

struct GameSession;

struct RacePlayerLine {
    std::int32_t record = 0;
    std::string alias;
    std::string realName;
    std::int16_t turnsLeft = 0;
    std::int16_t lastOnDay = 0;
    int deaths = 0;
    std::int16_t sector = 0;
    std::int32_t ship = 0;        // 0 when it has none (or its number lies outside the file)
    int kills = 0;                // its ship's
    int shipClass = -1;
    std::string shipName;
    std::int16_t shipSector = 0;
};

struct RacePlanetLine {
    std::int32_t record = 0;
    std::string name;
    std::int16_t sector = 0;
    int planetClass = 0;
    int citadelLevel = 0;
    std::int32_t fighters = 0;
    bool claimed = false;          // another's planet the race owns now
};

// One sector holding the race's fighters or mines.
struct RaceDefenceLine {
    std::int16_t sector = 0;
    std::int64_t fighters = 0;
    std::int64_t armidMines = 0;
    std::int64_t limpetMines = 0;
};

struct RaceReport {
    std::int16_t currentDay = 0;
    std::int32_t corpRecord = 0;              // 0: no race corporation
    std::int16_t ownerCode = 0;               // the race's owner code; 0 without a corporation
    std::vector<RacePlayerLine> players;
    std::vector<std::int16_t> territory;      // sectors of the race's nebula
    std::vector<std::int16_t> homeSectors;    // those with the home beacon
    std::vector<RacePlanetLine> planets;
    std::int64_t fighters = 0;
    int fighterSectors = 0;
    std::int64_t armidMines = 0;
    std::int64_t limpetMines = 0;
    int mineSectors = 0;
    std::vector<RaceDefenceLine> defences;   // by sector
    int shipsWithRaceLimpets = 0;
    bool messageFile = false;
    int messagesToHumans = 0;
    bool journalFile = false;
    int journalEntries = 0;
    int journalEntriesNamingRace = 0;

    bool installed() const { return corpRecord != 0 || !players.empty() || !territory.empty() || !planets.empty(); }
};

// Reads every game file of the open session (which may be read-only); the message and
// journal files only when they exist.
RaceReport gatherRaceReport(GameSession& game, bool messageFileExists, bool journalFileExists);

// A player's ship as the listing names it: "NAME (CLASS)", or "no ship".
std::string shipText(const RacePlayerLine& p);
// A planet class as its letter ("?N" outside the seven classes).
std::string planetClassText(int planetClass);

// The report's lines.
std::vector<std::string> raceReportLines(const RaceReport& report, const std::string& directory);

}  // namespace rv
