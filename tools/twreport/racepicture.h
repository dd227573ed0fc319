// What the page and the bulletin show beside the listing: the map of the race's territory and
// its neighbours, and the race's deeds by game day, from the game files and the module's files.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "racereport.h"

namespace rv {

struct GameSession;

struct MapPlanet {
    std::string name;
    bool race = false;      // made by the race's corporation
    bool claimed = false;   // another's planet that the race now owns
};

struct MapSector {
    std::int16_t sector = 0;
    bool territory = false;   // in the race's nebula
    bool home = false;
    bool fedSpace = false;
    bool lane = false;        // one of the major space lanes (FEDSPACE.DAT)
    std::int64_t fighters = 0;  // the race's
    std::vector<MapPlanet> planets;
    std::vector<std::string> ships;   // the race's ships, by name
};

// One game day of the race's deeds, counted from the journal and the messages to human players.
struct DayDeeds {
    std::int32_t day = 0;
    int portsDestroyed = 0;
    int shipsDestroyed = 0;
    int planetsTaken = 0;
    int playersKilled = 0;    // ships destroyed whose journal entry names a human player
    int messages = 0;         // messages to human players from the race
};

struct JournalLine {
    std::int32_t day = 0;
    std::string date;
    std::string text;   // the game's colour codes taken out
};

struct RacePicture {
    std::vector<MapSector> sectors;                           // by sector number
    std::vector<std::pair<std::int16_t, std::int16_t>> warps; // among them, each pair once, lower first
    bool lanesKnown = false;                                  // FEDSPACE.DAT was read
    std::vector<DayDeeds> days;                               // days with a deed or message, in order
    int installedSectors = 0;        // the territory as the installer made it (RAVUVADU.UI), 0 when unknown
    int annexedSectors = 0;          // RAVUVADU.UI's sectors after those
    bool uninstallFile = false;
    int claimedPlanets = 0;
    std::vector<JournalLine> lastEntries;   // the last journal entries naming the race, oldest first
};

// The module's files are read from the current directory, as the race's programs find them.
RacePicture gatherRacePicture(GameSession& game, const RaceReport& report);

// The game day of a date text "MM/DD/YY" as the game stamps it, taken in the century that puts
// it nearest at or before the current day; 0 when it is not such a date.
std::int32_t gameDayOfDate(const std::string& date, std::int16_t currentDay);

}  // namespace rv
