// Damaged module files: names holding line-end and NUL bytes on their way through RAVUVADU.UI,
// and an uninstall file of random bytes read back line by line.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "moduledata/uninstallfile.h"
#include "support/fixture.h"

namespace rv {
namespace {

using Entries = std::vector<std::pair<std::int32_t, std::string>>;

Entries readBack(const std::string& file) {
    Storage storage;   // the real disk
    Entries read;
    UninstallReader r;
    if (!openUninstallFile(storage, r, file)) return read;
    ConvertedSector s;
    while (readConvertedSector(r, s)) read.emplace_back(s.sector, s.oldName);
    closeUninstallFile(r);
    return read;
}

// Each recorded sector reads back as one line of its own: a line feed in a damaged name must
// not turn the rest of the name into a sector the race never converted.
TEST(DamagedModuleFiles, EveryRecordedSectorReadsBackAsItsOwnLine) {
    Storage storage;   // the real disk
    test::TempDir dir;
    const std::string file = (dir.path / kUninstallFileName).string();
    const Entries recorded = {{5, "Orion\n  12Evil"}, {6, "ends in CR\r"}, {7, "\n"}, {8, std::string("N\0L", 3)}};
    UninstallFile f;
    ASSERT_TRUE(startUninstallFile(storage, f, file));
    for (const auto& [sector, name] : recorded) recordConvertedSector(storage, f, sector, name);
    closeUninstallFile(storage, f);
    EXPECT_TRUE(appendConvertedSector(storage, 9, "x\ny", file));
    const Entries expected = {{5, "Orion   12Evil"}, {6, "ends in CR\r"}, {7, " "}, {8, std::string("N\0L", 3)}, {9, "x y"}};
    EXPECT_EQ(readBack(file), expected);
}

TEST(DamagedModuleFiles, AnUninstallFileOfRandomBytesGivesOneEntryPerLine) {
    test::TempDir dir;
    const std::string file = (dir.path / kUninstallFileName).string();
    std::mt19937 gen(4999);
    for (int i = 0; i < 40; ++i) {
        std::string bytes(gen() % 2000, '\0');
        for (char& b : bytes) b = gen() % 10 == 0 ? '\n' : static_cast<char>(gen());
        test::writeFileText(file, bytes);
        const Entries read = readBack(file);
        const auto lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) +
                           (!bytes.empty() && bytes.back() != '\n' ? 1 : 0);
        ASSERT_EQ(read.size(), lines);
        for (const auto& [sector, name] : read) {
            EXPECT_TRUE(sector >= -999 && sector <= 9999) << sector;   // four columns at most
            EXPECT_LE(restoredNebulaName(name).size(), 41u);
        }
    }
}

}  // namespace
}  // namespace rv
