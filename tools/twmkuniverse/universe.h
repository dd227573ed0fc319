// A generated game universe: every record of every game file, held in memory until it is
// written out, and the choices that shaped it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "hostfiles/corprecord.h"
#include "hostfiles/messagerecord.h"
#include "hostfiles/planetrecord.h"
#include "hostfiles/sectorrecord.h"
#include "hostfiles/shiprecord.h"
#include "hostfiles/userrecord.h"

namespace rv {

inline constexpr int kMinUniverseSectors = 100;
inline constexpr int kMaxUniverseSectors = 5000;
inline constexpr int kFedSpaceLast = 10;        // sectors 1 to 10 are FedSpace
inline constexpr int kMaxCorpMembers = 5;       // the universe's member limit
inline constexpr int kMaxPlanetsPerSector = 5;

struct UniverseOptions {
    int sectors = 1000;
    std::uint64_t seed = 1;
    int players = 20;
    int ships = 24;
    int planets = 40;
    int corps = 5;
    int freeRecords = 20;    // free player, ship and planet records, each file
};

struct Universe {
    ConfigRecord config;
    // Every file's records, record 0 first.
    std::vector<UserRecord> users;
    std::vector<ShipRecord> ships;
    std::vector<PlanetRecord> planets;
    std::vector<SectorRecord> sectors;
    std::vector<PortRecord> ports;
    std::vector<CorpRecord> corps;
    MessageRecord messagePlaceholder;
    int nebulaCount = 0;
    int planetsPlaced = 0;   // fewer than asked when the open sectors have no room for more
};

// The whole universe for these options; the same options give the same records.
Universe generateUniverse(const UniverseOptions& options);

// Inclusive random whole number from the run's generator.
int randomBetween(int low, int high);

// The game date text of day `day`, as the game stamps its records.
std::string dateTextOfDay(std::int16_t day);

}  // namespace rv
