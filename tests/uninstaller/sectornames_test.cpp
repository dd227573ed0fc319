// The uninstall file's lines, one at a time, restored in-process on a small universe: the
// sector each names gets its old name back, loses its beacon and everything deployed in it,
// and a line that names no sector of this universe is skipped without a record touched.
#include <gtest/gtest.h>

#include "frame/console_capture.h"
#include "hostfiles/config.h"
#include "hostfiles/hostfile.h"
#include "hostfiles/session.h"
#include "moduledata/uninstallfile.h"
#include "settings/settings.h"
#include "support/fixture.h"
#include "uninstaller/sectornames.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

// One line of the uninstall file with its expected outcome. The number takes the first four
// columns and the name starts right behind it, so in "  77  Rovine " the name is "  Rovine " with
// its own blanks.
struct LineCase {
    const char* label;
    std::string line;
    std::size_t sector;           // the record that changes; 0 when none may
    std::string restoredName;
    std::string shown;            // the console line
};

// GoogleTest finds this by the argument's type and prints the label for a failing case instead of
// the raw bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.label; }

// The UTF-8 bytes of U+00BB, the double arrow that the console lines start with.
const std::string kArrowText = "\xC2\xBB";

// The last three cases must leave the file alone: 9999 lies past its records, 81 has a record but
// lies past the configured 80, and "ab12" is reported as sector 0.
const std::vector<LineCase> kLines = {
    {"NoName", "  77", 77, "", "  " + kArrowText + " Restoring Sector 77 in Nebulae *Unexplored Space*"},
    {"WithName", "  77Rovine Nebula", 77, "Rovine Nebula",
     "  " + kArrowText + " Restoring Sector 77 in Nebulae Rovine Nebula"},
    {"LeadingBlanksShownTrimmedStoredWhole", "  77  Rovine ", 77, "  Rovine ",
     "  " + kArrowText + " Restoring Sector 77 in Nebulae Rovine"},
    {"PlaceholderStoredEmpty", "  77*Unexplored Space*", 77, "",
     "  " + kArrowText + " Restoring Sector 77 in Nebulae *Unexplored Space*"},
    {"PastTheUniverse", "9999Far Reach", 0, "",
     "  " + kArrowText + " Skipping Sector 9999 of RAVUVADU.UI, which is not a sector of this universe..."},
    {"PastSectorCountInsideTheFile", "  81Far Reach", 0, "",
     "  " + kArrowText + " Skipping Sector 81 of RAVUVADU.UI, which is not a sector of this universe..."},
    {"NotANumber", "ab12Far Reach", 0, "",
     "  " + kArrowText + " Skipping Sector 0 of RAVUVADU.UI, which is not a sector of this universe..."},
};

struct SectorNamesTest : ::testing::TestWithParam<LineCase> {
    test::TempDir dir;
    std::vector<SectorRecord> sectors;

    // 80 sectors in the configuration, two more records behind them in the file.
    void SetUp() override {
        test::HostFixture f;
        f.config = test::makeConfig(1000);
        sectors = test::makeUniverse(82, {{76, 77}, {77, 78}});
        // Each record gets a name, a beacon and defences to lose, so a change to the wrong sector
        // shows up in the comparison.
        for (SectorRecord& s : sectors) {
            s.setNebula("Morvath Drift");
            s.setBeacon("< VELKARI SPACE >");
            test::setDefences(s, {900, 4, 30, 7, -13, 1});   // whoever owns them
        }
        f.sectors = sectors;
        test::writeHostDirectory(f, dir.path);
        // The count is lowered in a copy after the directory is written, so the sector file keeps
        // its records past 80.
        ConfigRecord c = f.config;
        c.setSectorCount(80);
        test::writeFileText(dir.path / "TWCFIG.DAT", std::string(c.bytes.begin(), c.bytes.end()));
    }
};

TEST_P(SectorNamesTest, RestoresTheSectorOfTheLineOrSkipsIt) {
    Storage storage;   // the real disk
    const LineCase& c = GetParam();
    test::writeFileText(dir.path / "RAVUVADU.UI", c.line + "\r\n");
    test::ConsoleCapture console(false);
    {
        // The session is closed and gone before the records are read back, so the test sees what
        // reached the disk.
        GameSession game;
        Settings settings;
        settings.PathToTW = dir.path.string();
        ASSERT_TRUE(OpenConfig(game, settings));
        OpenHostFiles(game);
        UninstallReader reader;
        ASSERT_TRUE(openUninstallFile(storage, reader, (dir.path / "RAVUVADU.UI").string()));
        restoreSectorNames(game, reader);
        closeUninstallFile(reader);
        CloseHostFiles(game);
    }
    const std::vector<std::string> lines = test::splitLines(console.take());
    EXPECT_EQ(lines, (std::vector<std::string>{kArrowText + " Restoring Sector Information...", c.shown}));

    std::vector<SectorRecord> expected = sectors;
    if (c.sector != 0) {
        SectorRecord& s = expected[c.sector];
        s.setNebula(c.restoredName);
        s.setBeacon("");
        test::setDefences(s, {});
        // The comparison is on raw bytes, so this run behind the start of fighterMode must be zero
        // in the expected record as well.
        zeroBytes(s.bytes, SectorLayout::fighterMode.offset + 1, SectorLayout::unnamed116.offset + 5);
    }
    const std::vector<SectorRecord> got = test::readRecords<SectorRecord>(dir.path / "TWSECT.DAT");
    ASSERT_EQ(got.size(), expected.size());
    // With the sizes asserted equal, both indexes are valid; EXPECT goes on after a mismatch and
    // names each differing sector.
    for (std::size_t k = 0; k < got.size(); ++k) EXPECT_EQ(got[k].bytes, expected[k].bytes) << "sector " << k;
}

// The label becomes part of the test's name, so labels must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Lines, SectorNamesTest, ::testing::ValuesIn(kLines),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace rv
