// Damaged navigation input: whatever a disk error or a hand edit leaves in MAXHOPS.DAT, and
// game files that twcourse cannot trust.
#include <gtest/gtest.h>

#include <optional>

#include "hostfiles/sectorrecord.h"
#include "hostfiles/userrecord.h"
#include "navigation/lanefiles.h"
#include "navigation/lanes.h"
#include "support/fixture.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

struct DamagedLaneFiles : ::testing::Test {
    test::TempDir dir;
    fs::path before = fs::current_path();
    void SetUp() override { fs::current_path(dir.path); }   // the lane files live in the current directory
    void TearDown() override { fs::current_path(before); }
};

// The maximum course length bounds every search: a file that holds a number gives 1 to 255; one
// that is empty, cut short or not a number gives nothing, so that the sysop is asked again.
TEST_F(DamagedLaneFiles, AnyHopsFileGivesACourseLengthFrom1To255OrIsAskedForAgain) {
    Storage storage;   // the real disk
    struct Case {
        std::string text;
        std::optional<std::int32_t> hops;
    };
    const Case cases[] = {
        {"", std::nullopt},         {"\r\n", std::nullopt},       {"-5\r\n", 255},
        {"0\r\n", 255},             {"abc\r\n", std::nullopt},    {"99999999999\r\n", 255},
        {"-2147483648\r\n", 255},   {std::string("4\0" "5\r\n", 5), std::nullopt},
        {"45", std::nullopt},       {" 4 5\r\n1\r\n", 45},        {"\n45\r\n", std::nullopt},
        {std::string(300, ' ') + "7\r\n", 7},                   {"  4", std::nullopt},
    };
    for (const Case& c : cases) {
        test::writeFileText(dir.path / kMaxHopsFileName, c.text);
        EXPECT_EQ(readMaxHopsFile(storage), c.hops) << c.text;
    }
}

// twcourse tells the sysop about a game it cannot read, instead of plotting on part of it.
TEST(TwCourseDamagedGame, AShortSectorOrConfigurationFileOrAnOversizedUniverseIsReported) {
    struct Case {
        const char* what;
        std::uint16_t sectorCount;
        std::size_t sectorBytes;    // of TWSECT.DAT
        std::size_t configBytes;    // of TWCFIG.DAT
        int exitCode;
        std::string output;          // part of what it says
    };
    const Case cases[] = {
        {"sector file cut short", 6, 3 * SectorRecord::size + 5, ConfigRecord::size, 7,
         "**ERROR** [100] - Disk read error.\nThis error occurred: READING Record #3, "},
        {"configuration cut short", 6, 7 * SectorRecord::size, 200, 2, "TWCFIG.DAT is too short"},
        {"more than 5000 sectors", 6000, 7 * SectorRecord::size, ConfigRecord::size, 2,
         "this universe has 6000 sectors; no more than 5000 are supported"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        test::HostFixture f;
        f.config = test::makeConfig(1000);
        f.sectors = test::makeUniverse(6, {{1, 2}, {2, 3}, {3, 4}, {4, 5}});
        test::writeHostDirectory(f, dir.path);
        ConfigRecord config = f.config;
        config.setSectorCount(c.sectorCount);
        const std::string configText(config.bytes.begin(), config.bytes.end());
        test::writeFileText(dir.path / "TWCFIG.DAT", configText.substr(0, c.configBytes));
        fs::resize_file(dir.path / "TWSECT.DAT", c.sectorBytes);
        const test::RunResult r =
            test::runProgram(test::programPath("tools/twcourse"), dir.path, {dir.path.string(), "1", "5"});
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
        EXPECT_NE(r.output.find(c.output), std::string::npos) << r.output;
    }
}

}  // namespace
}  // namespace rv
