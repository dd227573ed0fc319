// What one run did to the game, counted where it happens, for the one summary line of a
// quiet run. Each program counts what its summary names.
#pragma once
#include <cstdint>

namespace rv {

struct RunTally {
    bool notRunDay = false;           // VELKEVNT: the day check said it is not a day to run
    bool dayPlayedAlready = false;    // VELKEVNT: the race has played this game day already
    std::int32_t racePlayers = 0;     // given turns (VELKRSET), played (VELKEVNT), made (VELKINST), removed (VELKUNIN)
    std::int32_t turnsPlayed = 0;     // turns the race players spent on warps
    std::int32_t portsDestroyed = 0;
    std::int32_t planetsTaken = 0;    // claimed from their owners
    std::int32_t shipsDestroyed = 0;  // other pilots' ships
    std::int32_t raceDeaths = 0;      // race ships lost, escape pods that destroyed themselves included
    std::int32_t planets = 0;         // made (VELKINST) or deleted (VELKUNIN)
    std::int32_t sectors = 0;         // made the race's (VELKINST, VELKEVNT) or given their names back (VELKUNIN)
    std::int32_t messagesSent = 0;
    std::int32_t journalEntries = 0;
};

}  // namespace rv
