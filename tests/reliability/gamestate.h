// What a run leaves in a game directory, file by file, for comparing it byte for byte with what
// another run left.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace rv::test {

// Every file of a directory, by upper-case name.
using DirectoryState = std::map<std::string, std::vector<std::uint8_t>>;
DirectoryState readDirectoryState(const std::filesystem::path& dir);
// The state without the run log, which stands outside a run's changes.
DirectoryState withoutRunLog(DirectoryState state);
// One line per file that differs, is missing or is new in `after`; empty when they are equal.
std::string differences(const DirectoryState& before, const DirectoryState& after);

// Writes a settings file for the tests' runs: the universe's own settings with the game
// directory the current one and fewer turns, so that a day stays short.
void prepareSettings(const std::filesystem::path& dir, int turnsPerDay, int racePlayers);

}  // namespace rv::test
