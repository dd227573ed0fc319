// A game as the race's installation leaves it, built record by record: the race's
// corporation, players and ships, planets made and claimed, defences in the territory and
// beside it, a human ship tagged with the race's limpet, RAVUVADU.DAT, RAVUVADU.UI and the
// lane files. The expected records after an uninstallation are derived from it.
#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/fixture.h"

namespace rv::test {

inline constexpr std::int16_t kHomeSector = 5;
inline constexpr std::int16_t kRaceCorp = 3;
inline constexpr std::int16_t kRaceCode = -kRaceCorp - 10;
inline constexpr const char* kRaceName = "THE VELKARI PROVISIONAL GOVERNMENT";

// The clock and seed every run of the programs is given.
extern const std::map<std::string, std::string> kRunEnv;

HostFixture installedGame();
// RAVUVADU.INI (logging on, no colour in the log), RAVUVADU.DAT, RAVUVADU.UI, the lane files.
void writeModuleFiles(const fs::path& dir);
// The third line names a sector past the universe: it is skipped and the rest still restored.
inline const std::string kUninstallLines = "   5Rovine Nebula\r\n   6Rovine Nebula\r\n  99Far Reach\r\n   7\r\n";

// The records every file should hold after the race is removed, names restored or not.
HostFixture uninstalledGame(const HostFixture& installed, bool namesRestored);
// The journal entry VELKUNIN appends, at the clock of kRunEnv.
JournalRecord removalJournalEntry();

// Compares each record of a file with the expected one, naming the record that differs.
template <typename Record>
void expectRecords(const fs::path& file, const std::vector<Record>& expected) {
    const std::vector<Record> got = readRecords<Record>(file);
    ASSERT_EQ(got.size(), expected.size()) << file;
    for (std::size_t k = 0; k < got.size(); ++k) EXPECT_EQ(got[k].bytes, expected[k].bytes) << file << " record " << k;
}
// Compares the player, ship, planet, sector, corporation, message and journal files of dir
// with the fixture's records.
void expectGameRecords(const fs::path& dir, const HostFixture& f);

}  // namespace rv::test
