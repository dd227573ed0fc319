// The major space lanes: the sectors on the shortest courses between sector 1 and the three
// special sectors and among those three, kept in three small text files in the current
// directory and built once per universe.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace rv {

inline constexpr const char* kLanesFileName = "FEDSPACE.DAT";     // the lane sectors
inline constexpr const char* kPortsFileName = "0&9PORTS.DAT";     // the special sectors built for
inline constexpr const char* kMaxHopsFileName = "MAXHOPS.DAT";    // the maximum course length

struct GameSession;
struct Navigation;
struct Settings;

// Builds the lane files when FEDSPACE.DAT is missing or not whole (the lane table is then the
// one built), otherwise reads the lane table; then the maximum course length. False when
// FEDSPACE.DAT could not be read.
bool loadLanes(GameSession& game, Navigation& nav, const Settings& settings);
// Rebuilds the lane files when 0&9PORTS.DAT is missing or names other special sectors; true
// when it matched or the rebuild found all its courses.
bool checkPortFile(GameSession& game, Navigation& nav, const Settings& settings);
// Builds all three files and the lane table; false when one of the eight courses was not found. From then on
// the run searches its courses whatever EnablePathCalculations says.
bool buildLanes(GameSession& game, Navigation& nav, const Settings& settings);

bool isLaneSector(const Navigation& nav, std::int32_t s);

// The operator's answer to the course-length prompt: blanks removed and read as a number;
// above 255, 0 or less, or not a number, it is 255.
std::int32_t maxHopsFromAnswer(const std::string& line);

}  // namespace rv
