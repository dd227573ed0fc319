// The choice of the home nebula and home sector, and the conversion of the nebula, run
// in-process on small universes.
#include <fcntl.h>

#include "frame/failure.h"
#include "storage/fileops.h"
#include "installer/homesector.h"
#include "installfixture.h"
#include "support/failure.h"

namespace rv {
namespace {

using test::kMark;
namespace fs = std::filesystem;

// Runs the choice of the home nebula, the search for its home sector and the sort of the nebula
// table, and compares screen lines, exit codes and sector records with the expected ones. A test
// builds a HostFixture, names spans of sectors in it and opens it through InstallerSession, which
// writes it to a directory of its own. Game, settings, navigation and uninstall file then go to
// chooseHomeSector together as an InstallRun. The fixture in memory is not touched by the run, so
// it serves as the old state. The host files are closed before the sector records are read back
// and compared.
struct NebulaSpan {
    const char* name;
    std::size_t first, last;
};
// The in-use value goes into the record as given, so a case can try a byte other than 0 and 1. The
// case with 2 expects its planet to be ignored.
struct PlanetAt {
    std::int16_t sector;
    std::uint8_t inUse;
};

// A universe and the choice expected from it. Spans include both ends, so 11 to 22 is 12 sectors.
// The special sector 3 given here replaces the one set by chainUniverse; the value 4 keeps it
// inside FedSpace, where it rules out nothing more.
struct ChoiceCase {
    const char* label;
    std::size_t sectors;
    std::vector<NebulaSpan> nebulae;
    std::vector<PlanetAt> planets;
    std::vector<std::int32_t> lanes;
    std::int16_t specialSector3;
    const char* chosen;
    std::int16_t home;
};

// GoogleTest prints a parameter through this operator when a case fails; without it the struct
// would show as raw bytes.
std::ostream& operator<<(std::ostream& os, const ChoiceCase& c) { return os << c.label; }

struct NebulaChoiceTest : ::testing::TestWithParam<ChoiceCase> {};

TEST_P(NebulaChoiceTest, ChoosesTheLargestQualifyingNebula) {
    const ChoiceCase& c = GetParam();
    test::HostFixture f = test::chainUniverse(c.sectors);
    f.config.setSpecialSector3(c.specialSector3);
    for (const NebulaSpan& n : c.nebulae) test::nameSectors(f, n.first, n.last, n.name);
    f.planets = {PlanetRecord{}};
    for (const PlanetAt& p : c.planets) {
        f.planets.push_back(test::makePlanet("Rock", "Somebody", p.sector, 1, 5));
        f.planets.back().setInUse(p.inUse);
    }
    test::InstallerSession run;
    run.open(f);
    run.nav.lanes = c.lanes;
    UninstallFile uninstall;
    ASSERT_TRUE(startUninstallFile(run.game.storage, uninstall, run.file("RAVUVADU.UI").string()));
    InstallRun install{run.game, run.settings, run.nav, uninstall};

    EXPECT_EQ(chooseHomeSector(install), c.home);
    closeUninstallFile(run.game.storage, uninstall);
    CloseHostFiles(run.game);

    const std::vector<std::string> screen = run.lines();
    EXPECT_NE(std::find(screen.begin(), screen.end(), "    " + kMark + " " + c.chosen + " passed!"), screen.end());
    // Exactly the chosen nebula's sectors now belong to the race.
    const auto sectors = test::readRecords<SectorRecord>(run.file("TWSECT.DAT"));
    for (std::size_t s = 1; s <= c.sectors; ++s) {
        const bool chosen = f.sectors[s].nebula() == c.chosen;
        EXPECT_EQ(sectors[s].nebula(), chosen ? "Morvath Drift" : f.sectors[s].nebula()) << "sector " << s;
    }
    EXPECT_EQ(sectors[static_cast<std::size_t>(c.home)].beacon(), "< VELKARI HOME SECTOR >");
}

// Equal sizes: both have 12 sectors, and Vesta is tried first because the sorted table is searched
// from its end. Sector 265 would be 9 if cut to a byte, outside Vesta. In the FedSpace case Vesta
// (13 sectors) reaches into FedSpace, Titus (10) holds lane sector 25 and Polyxena (5) holds
// special sector 33, which leaves Aurelia with 3. A size of 300 cut to a byte would be 44 and sort
// below Aurelia's 45. Inside a chain each sector has two warps, so home is the lowest sector of
// the span.
INSTANTIATE_TEST_SUITE_P(
    Cases, NebulaChoiceTest,
    ::testing::Values(
        ChoiceCase{"TwoEqualNebulaeTheLaterNameWins", 40, {{"Aurelia", 11, 22}, {"Vesta", 23, 34}, {"Titus", 35, 37}},
                   {}, {}, 4, "Vesta", 23},
        ChoiceCase{"PlanetAboveSector255Disqualifies", 300, {{"Vesta", 256, 270}, {"Aurelia", 20, 24}},
                   {{265, 1}}, {}, 4, "Aurelia", 20},
        ChoiceCase{"PlanetNotInUseDoesNotDisqualify", 40, {{"Vesta", 20, 30}, {"Aurelia", 11, 13}}, {{25, 2}}, {}, 4,
                   "Vesta", 20},
        ChoiceCase{"FedSpaceSpecialSectorAndLaneDisqualify", 50,
                   {{"Vesta", 8, 20}, {"Titus", 21, 30}, {"Polyxena", 31, 35}, {"Aurelia", 40, 42}}, {}, {25},
                   33, "Aurelia", 40},
        ChoiceCase{"NebulaOf300SectorsSortsByItsRealSize", 400, {{"Vesta", 11, 310}, {"Aurelia", 320, 364}}, {}, {},
                   4, "Vesta", 11}),
    [](const auto& info) { return std::string(info.param.label); });

struct HomeSectorCase {
    const char* label;
    // Only the length of each list matters to the test; the targets themselves are not used.
    std::vector<std::vector<std::int16_t>> warps;  // of sectors 31, 35 and 40
    std::int32_t home;
    std::vector<std::string> lines;
};

// The search tries 1 to 6 warps in turn and 0 last, and takes the lowest sector at the first count
// that matches. With 1, 1 and 2 warps, sectors 31 and 35 tie and 31 wins. With 2, 3 and 2, the
// pass for 1 finds nothing and the pass for 2 stops at 31. A nebula without warps is reached only
// after six failed passes.
TEST(HomeSector, LowestNumberedSectorWithTheFewestWarps) {
    const std::string scan = " " + kMark + " Scanning for a home sector with only ";
    const std::vector<HomeSectorCase> cases = {
        {"2, 1 and 1 warps at 40, 31 and 35", {{32}, {36}, {41, 39}}, 31,
         {scan + "1 warp(s)...  Found One!"}},
        {"2, 3 and 2 warps", {{32, 30}, {36, 34, 33}, {41, 39}}, 31,
         {scan + "1 warp(s)...  Not Found...", scan + "2 warp(s)...  Found One!"}},
        {"no warps at all", {{}, {}, {}}, 31,
         {scan + "1 warp(s)...  Not Found...", scan + "2 warp(s)...  Not Found...", scan + "3 warp(s)...  Not Found...",
          scan + "4 warp(s)...  Not Found...", scan + "5 warp(s)...  Not Found...", scan + "6 warp(s)...  Not Found...",
          scan + "0 warp(s)...  Found One!"}},
    };
    for (const HomeSectorCase& c : cases) {
        SCOPED_TRACE(c.label);
        test::ConsoleCapture screen(false);
        SectorSurvey survey;
        // 46 entries let sectors 1 to 45 be used directly as indexes; the empty name marks a
        // sector of no nebula.
        survey.nebula.assign(46, "");
        survey.warpCount.assign(46, 1);  // sectors outside the nebula with one warp never count
        const std::size_t members[] = {31, 35, 40};
        for (std::size_t i = 0; i < 3; ++i) {
            survey.nebula[members[i]] = "Vesta";
            survey.warpCount[members[i]] = static_cast<int>(c.warps[i].size());
        }
        EXPECT_EQ(findHomeSector(survey, "Vesta"), c.home);
        EXPECT_EQ(test::splitLines(screen.take()), c.lines);
    }
}

// Titus holds a planet and fails; Vesta, two sectors, passes. Its one-warp end, sector 15, is
// home; sector 14 is the rest of the nebula.
struct ConversionTest : ::testing::Test {
    test::HostFixture f = test::chainUniverse(15);
    test::InstallerSession run;
    UninstallFile uninstall;

    void SetUp() override {
        test::nameSectors(f, 11, 13, "Titus");
        test::nameSectors(f, 14, 15, "Vesta");
        f.sectors[9].setNebula("vesta");  // in FedSpace, but not Vesta: names match in case too
        f.planets = {PlanetRecord{}, test::makePlanet("Rock", "Somebody", 12, 1, 5)};
        run.open(f);
    }
    void TearDown() override { closeUninstallFile(run.game.storage, uninstall); }
    std::int16_t choose() {
        InstallRun install{run.game, run.settings, run.nav, uninstall};
        return chooseHomeSector(install);
    }
};

TEST_F(ConversionTest, ConvertsHomeThenTheRestAndRecordsEveryOldName) {
    ASSERT_TRUE(startUninstallFile(run.game.storage, uninstall, run.file("RAVUVADU.UI").string()));
    EXPECT_EQ(choose(), 15);
    CloseHostFiles(run.game);

    const std::vector<std::string> screen = run.lines();
    ASSERT_EQ(screen.size(), 60u + 16u);
    EXPECT_EQ(screen[0], kMark + " Calculating Nebulae Sizes...");
    EXPECT_EQ(screen[1], "  " + kMark + " Actacon is comprised of 0 sectors...");
    EXPECT_EQ(screen[54], "  " + kMark + " Titus is comprised of 3 sectors...");
    EXPECT_EQ(screen[58], "  " + kMark + " Vesta is comprised of 2 sectors...");
    const std::vector<std::string> rest(screen.begin() + 59, screen.end());
    const std::vector<std::string> expected = {
        "",
        kMark + " Sorting Nebulaes...",
        kMark + " Searching for a Nebulae...",
        "  " + kMark + " Scanning Titus for existing planets...",
        "    " + kMark + " Titus failed because it either contains existing planets,",
        "is located in FedSpace or in a Major Space Lane...",
        "  " + kMark + " Scanning Vesta for existing planets...",
        "    " + kMark + " Vesta passed!",
        kMark + " Vesta will become the Morvath Drift with  2 sectors...",
        "",
        " " + kMark + " Scanning for a home sector with only 1 warp(s)...  Found One!",
        kMark + " Making 15 the Home Sector...",
        "",
        kMark + " Creating the rest of Morvath Drift...",
        "  " + kMark + " Converting sector 14 in Vesta to Morvath Drift...",
        "",
        "",
    };
    EXPECT_EQ(rest, expected);

    EXPECT_EQ(test::readFileText(run.file("RAVUVADU.UI")), "  15Vesta\r\n  14Vesta\r\n");
    const auto sectors = test::readRecords<SectorRecord>(run.file("TWSECT.DAT"));
    ASSERT_EQ(sectors.size(), f.sectors.size());
    for (std::size_t s = 0; s < sectors.size(); ++s) {
        SectorRecord expectedSector = f.sectors[s];
        if (s == 14 || s == 15) {
            expectedSector.setNebula("Morvath Drift");
            expectedSector.setBeacon(s == 15 ? "< VELKARI HOME SECTOR >" : "< VELKARI SPACE >");
        }
        EXPECT_EQ(sectors[s].bytes, expectedSector.bytes) << "sector " << s;
    }
}

// With no uninstall file started, the choice neither stops nor creates one; the old names are then
// recorded nowhere.
TEST_F(ConversionTest, WithoutTheUninstallFileTheSectorsAreStillConverted) {
    EXPECT_EQ(choose(), 15);
    CloseHostFiles(run.game);
    const auto sectors = test::readRecords<SectorRecord>(run.file("TWSECT.DAT"));
    EXPECT_EQ(sectors[14].nebula(), "Morvath Drift");
    EXPECT_EQ(sectors[15].nebula(), "Morvath Drift");
    EXPECT_FALSE(fs::exists(run.file("RAVUVADU.UI")));
}

TEST_F(ConversionTest, AnUnwrittenUninstallLineLeavesTheSectorAndStops) {
    uninstall.fd = openFile(run.game.storage, "/dev/full", O_WRONLY);  // every write fails: the disk is full
    ASSERT_TRUE(uninstall.fd.isOpen());
    const auto before = test::readFileBytes(run.file("TWSECT.DAT"));
    const ProgramFailure failure = test::catchFailure([&] { choose(); });
    EXPECT_EQ(failure.exitCode, 99);
    CloseHostFiles(run.game);
    EXPECT_EQ(run.lines().back(), kMark + " Error Writing Uninstall file RAVUVADU.UI.  Unable to continue...");
    EXPECT_EQ(test::readFileBytes(run.file("TWSECT.DAT")), before);
}

// A universe in which the search must fail; an empty list of spans means that there is not even a
// candidate to scan.
struct NoNebulaCase {
    const char* label;
    std::vector<NebulaSpan> nebulae;
    std::vector<std::string> firstLines;  // after the search heading
};

TEST(NoNebula, CannotInstallWithTheHostFilesClosedAndUnchanged) {
    const std::vector<NoNebulaCase> cases = {
        {"no nebula at all", {}, {}},
        {"the only nebula lies in FedSpace",
         {{"Vesta", 9, 12}},
         {"  " + kMark + " Scanning Vesta for existing planets...",
          "    " + kMark + " Vesta failed because it either contains existing planets,",
          "is located in FedSpace or in a Major Space Lane..."}},
    };
    for (const NoNebulaCase& c : cases) {
        SCOPED_TRACE(c.label);
        test::HostFixture f = test::chainUniverse(20);
        for (const NebulaSpan& n : c.nebulae) test::nameSectors(f, n.first, n.last, n.name);
        test::InstallerSession run;
        run.open(f);
        UninstallFile uninstall;
        InstallRun install{run.game, run.settings, run.nav, uninstall};
        const ProgramFailure failure = test::catchFailure([&] { chooseHomeSector(install); });
        EXPECT_EQ(failure.exitCode, 1);
        EXPECT_FALSE(hostFile(run.game, GameFile::Sector).fd.isOpen());

        std::vector<std::string> screen = run.lines();
        const auto search = std::find(screen.begin(), screen.end(), kMark + " Searching for a Nebulae...");
        ASSERT_NE(search, screen.end());
        std::vector<std::string> expected = c.firstLines;
        const std::vector<std::string> refusal = {
            "CANNOT INSTALL!",
            "",
            "There are no nebulaes available to convert to the Morvath Drift, because",
            "they all either contain existing planets, or the ones that do not are in",
            "FedSpace or a Major Space Lane.  Either move a players existing home sector",
            "elsewhere or do a BIGBANG...",
            "",
        };
        expected.insert(expected.end(), refusal.begin(), refusal.end());
        EXPECT_EQ(std::vector<std::string>(search + 1, screen.end()), expected);
        const auto sectors = test::readRecords<SectorRecord>(run.file("TWSECT.DAT"));
        ASSERT_EQ(sectors.size(), f.sectors.size());
        for (std::size_t s = 0; s < sectors.size(); ++s) EXPECT_EQ(sectors[s].bytes, f.sectors[s].bytes);
    }
}

// The sort is ascending, so the largest nebulae end at the back. Four of 58 entries get a size:
// Vesta 1, Bagratid 2, Alba Longa and Devanarda 7 each. They fill indexes 54 to 57 in that order,
// and the two sevens stay in table order because equal neighbours are not swapped.
TEST(NebulaTable, BubbleSortKeepsEqualSizesInTableOrder) {
    NebulaTable table = builtInNebulae();
    EXPECT_EQ(table.front().name, "Actacon");
    EXPECT_EQ(table[41].name, "The Draconian Galaxy");
    EXPECT_EQ(table.back().name, "Vesta");
    table[3].sectors = 7;    // Alba Longa
    table[10].sectors = 2;   // Bagratid
    table[20].sectors = 7;   // Devanarda
    table[57].sectors = 1;   // Vesta
    sortNebulae(table);
    const std::vector<std::string> tail = {table[54].name, table[55].name, table[56].name, table[57].name};
    EXPECT_EQ(tail, (std::vector<std::string>{"Vesta", "Bagratid", "Alba Longa", "Devanarda"}));
    EXPECT_EQ(table[0].name, "Actacon");
    EXPECT_EQ(table[2].name, "Ahmat Gragn");
    // The empty nebulae also keep their order: Alba Longa has left index 3, so Andromeda moves
    // down into it.
    EXPECT_EQ(table[3].name, "Andromeda");
}

}  // namespace
}  // namespace rv
