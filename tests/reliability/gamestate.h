// What a run may leave in a game directory: every record of every game file whole (the bytes
// it had before, or bytes the run wrote there whole), no game file grown or shrunk except by
// whole appended records, and module files made of whole lines.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "programrun.h"

namespace rv::test {

struct GameFileShape {
    const char* name;
    std::size_t recordSize;
    bool appended;   // records may be appended (messages, journal)
};
const std::vector<GameFileShape>& gameFileShapes();

// Every file of a directory, by upper-case name.
using DirectoryState = std::map<std::string, std::vector<std::uint8_t>>;
DirectoryState readDirectoryState(const std::filesystem::path& dir);

// The faults found in `after`, against `before` and the writes the run traced; empty when
// there are none. Each is one line naming the file and record.
std::vector<std::string> damageFound(const DirectoryState& before, const DirectoryState& after,
                                     const std::vector<TracedWrite>& writes);

// Writes a settings file for the tests' runs: the universe's own settings with the game
// directory the current one and fewer turns, so that a day stays short.
void prepareSettings(const std::filesystem::path& dir, int turnsPerDay, int racePlayers);

}  // namespace rv::test
