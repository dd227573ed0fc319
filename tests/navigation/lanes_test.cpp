// The lane files: what a build writes, byte for byte; the prompt for the maximum course
// length; rebuilding for other special sectors; reading the lanes back.
#include <gtest/gtest.h>

#include <cerrno>
#include <unistd.h>

#include "frame/console_capture.h"
#include "storage/filenames.h"
#include "storage/faultydisk.h"
#include "support/storagedisk.h"
#include "storage/fileops.h"
#include "frame/runlog.h"
#include "hostfiles/config.h"
#include "hostfiles/hostfile.h"
#include "navigation/course.h"
#include "navigation/lanes.h"
#include "hostfiles/session.h"
#include "settings/settings.h"
#include "support/failure.h"
#include "support/fixture.h"
#include "navigation/navigation.h"
#include "support/platform.h"

namespace rv {
namespace {

namespace fs = std::filesystem;
using Links = std::vector<std::pair<std::int16_t, std::int16_t>>;

// Special sectors 1234, 56 and 789, with the courses
//   1 - 2 - 11 - 1234,  1234 - 12 - 56,  56 - 13 - 789,  1234 - 14 - 789
// (and longer detours beside them), every warp two-way.
const Links kLanes = {{1, 2},     {2, 11},    {11, 1234}, {1234, 12}, {12, 56}, {56, 13},  {13, 789},
                      {1234, 14}, {14, 789},  {1, 3},     {3, 20},    {20, 21}, {21, 1234}, {5, 6}};

// A universe of count sectors with the links and special sectors given.
test::HostFixture universe(std::size_t count, const Links& links, std::int16_t s1, std::int16_t s2, std::int16_t s3) {
    test::HostFixture f;
    f.config = test::makeConfig(1000);
    f.config.setSpecialSector1(s1);
    f.config.setSpecialSector2(s2);
    f.config.setSpecialSector3(s3);
    f.sectors = test::makeUniverse(count, links);
    return f;
}

// On the in-memory disk, whose current directory (where the lane files live, by their bare
// names) is its root; the log is a real file.
struct LaneFiles : ::testing::Test {
    test::MemoryGame files;   // before the session, which closes its files on it
    GameSession game;
    Settings settings;
    Navigation nav;
    test::TempDir scratch;
    test::ConsoleCapture screen{false};
    std::FILE* answers = rv::test::scratchStream();

    void SetUp() override {
        game.storage.disk = &files.disk;
        useUniverse(1300, kLanes, 1234, 56, 789);
    }
    void TearDown() override {
        CloseHostFiles(game);
        nav.promptInput = nullptr;
        std::fclose(answers);
        closeLog();
        setLogOptions({});
    }

    void useUniverse(std::size_t count, const Links& links, std::int16_t s1, std::int16_t s2, std::int16_t s3) {
        CloseHostFiles(game);
        files.write(universe(count, links, s1, s2, s3));
        settings.PathToTW = test::MemoryGame::kDirectory;
        ASSERT_TRUE(OpenConfig(game, settings));
        openGameFile(game, GameFile::Sector);
    }
    // What the operator types at the prompt.
    void answer(const std::string& typed) {
        std::rewind(answers);
        if (ftruncate(fileno(answers), 0) != 0) FAIL();
        std::fputs(typed.c_str(), answers);
        std::rewind(answers);
        nav.promptInput = answers;
    }
    // A lane file in the current directory.
    std::string file(const char* name) {
        EXPECT_TRUE(files.disk.holds(name)) << name;
        return files.disk.bytesOf(name);
    }
    void put(const char* name, const std::string& text) { files.disk.putFile(name, text); }
};

// On a real directory, the current one: names of another case as a real file system keeps them.
struct LaneFilesOnDisk : ::testing::Test {
    GameSession game;
    Settings settings;
    Navigation nav;
    test::TempDir dir;
    fs::path before = fs::current_path();
    test::ConsoleCapture screen{false};

    void SetUp() override {
        test::writeHostDirectory(universe(1300, kLanes, 1234, 56, 789), dir.path);
        fs::current_path(dir.path);  // the lane files live in the current directory
        settings.PathToTW = dir.path.string();
        ASSERT_TRUE(OpenConfig(game, settings));
        openGameFile(game, GameFile::Sector);
    }
    void TearDown() override {
        CloseHostFiles(game);
        fs::current_path(before);
    }
    std::string file(const char* name) { return test::readFileText(dir.path / name); }
};

TEST_F(LaneFiles, BuildWritesTheThreeFilesExactly) {
    answer("45\n");
    EXPECT_TRUE(buildLanes(game, nav, settings));
    // 2 and the special sectors are FedSpace; 11 and 12 lie on two courses each.
    EXPECT_EQ(file("FEDSPACE.DAT"), "11\r\n12\r\n13\r\n14\r\n");
    EXPECT_EQ(file("0&9PORTS.DAT"), "1234\r\n  56\r\n 789\r\n");
    EXPECT_EQ(file("MAXHOPS.DAT"), " 45\r\n");
    const std::string out = screen.take();
    for (const char* line : {"Maximum Course Length (ENTER = 255): ", "» Removing Duplicate Sectors...\n",
                             "» Removing FedSpace Sectors...\n", "» Sorting Space Lanes...\n",
                             "» Writing Spacelanes Data File (FEDSPACE.DAT)...\n",
                             "» Writing Port Data File (0&9PORTS.DAT)...\n",
                             "» Writing Hops Data File (MAXHOPS.DAT)...\n", "1»2»11»1234\n", "1234»14»789\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line;
}

TEST_F(LaneFiles, ThePromptsAnswerGivesTheMaximumCourseLength) {
    const std::pair<const char*, const char*> cases[] = {
        {"\n", "255"}, {"", "255"}, {"0\n", "255"}, {"-5\n", "255"}, {"abc\n", "255"},
        {"300\n", "255"}, {" 1 2 \n", " 12"}, {"7\r\n", "  7"}, {"255\n", "255"},
    };
    for (const auto& [typed, written] : cases) {
        files.disk.remove("MAXHOPS.DAT");
        answer(typed);
        buildLanes(game, nav, settings);
        EXPECT_EQ(file("MAXHOPS.DAT"), std::string(written) + "\r\n") << '"' << typed << '"';
    }
    // The one prompt and its explanation went to the screen each time.
    const std::string out = screen.take();
    EXPECT_NE(out.find("If you do not remember, just enter 255 and it will be calcuated with 255\n"), std::string::npos);
    EXPECT_NE(out.find("Setting this value larger than 45 will *EXPONENTIALLY* increase warp \ncalculation time...\n"),
              std::string::npos);
}

TEST_F(LaneFiles, AnExistingHopsFileIsUsedAndKept) {
    const std::pair<const char*, std::int32_t> cases[] = {{"  3\r\n", 3}, {"999\r\n", 255}, {"0\r\n", 255}};
    for (const auto& [content, hops] : cases) {
        put("MAXHOPS.DAT", content);
        answer("9\n");
        buildLanes(game, nav, settings);
        EXPECT_EQ(nav.maxHops, hops) << content;
        EXPECT_EQ(file("MAXHOPS.DAT"), content);
    }
    EXPECT_EQ(screen.take().find("Maximum Course Length"), std::string::npos);
    // One that is empty, cut short or not a number is asked for again and written anew.
    for (const char* damaged : {"", "abc\r\n", "  4"}) {
        put("MAXHOPS.DAT", damaged);
        answer("9\n");
        buildLanes(game, nav, settings);
        EXPECT_EQ(nav.maxHops, 9) << '"' << damaged << '"';
        EXPECT_EQ(file("MAXHOPS.DAT"), "  9\r\n");
        EXPECT_NE(screen.take().find("Maximum Course Length"), std::string::npos);
    }
    // Three hops reach every special sector here.
    put("MAXHOPS.DAT", "  2\r\n");
    EXPECT_FALSE(buildLanes(game, nav, settings));
    EXPECT_NE(screen.take().find("No path available within 2 hops.\n"), std::string::npos);
    EXPECT_EQ(file("FEDSPACE.DAT"), "12\r\n13\r\n14\r\n");
}

TEST_F(LaneFiles, OtherSpecialSectorsRebuildWithoutAskingAgain) {
    answer("45\n");
    ASSERT_TRUE(loadLanes(game, nav, settings));
    EXPECT_TRUE(checkPortFile(game, nav, settings));
    EXPECT_TRUE(isLaneSector(nav, 11));
    screen.take();

    // The universe is regenerated: the special sectors are now 20, 12 and 14.
    game.config.setSpecialSector1(20);
    game.config.setSpecialSector2(12);
    game.config.setSpecialSector3(14);
    answer("3\n");  // would show in MAXHOPS.DAT and in the courses if the prompt came
    EXPECT_TRUE(checkPortFile(game, nav, settings));
    EXPECT_EQ(screen.take().find("Maximum Course Length"), std::string::npos);
    EXPECT_EQ(file("MAXHOPS.DAT"), " 45\r\n");
    EXPECT_EQ(file("0&9PORTS.DAT"), "  20\r\n  12\r\n  14\r\n");
    // 1-3-20, 20-21-1234-12, 20-21-1234-14, 12-1234-14
    EXPECT_EQ(file("FEDSPACE.DAT"), "21\r\n1234\r\n");
    EXPECT_EQ(nav.lanes, (std::vector<std::int32_t>{21, 1234}));
    EXPECT_FALSE(isLaneSector(nav, 11));
}

TEST_F(LaneFiles, AMatchingPortFileLeavesTheLanesAlone) {
    put("0&9PORTS.DAT", "1234\r\n  56\r\n 789\r\n");
    put("FEDSPACE.DAT", "500\r\n");
    EXPECT_TRUE(checkPortFile(game, nav, settings));
    EXPECT_EQ(file("FEDSPACE.DAT"), "500\r\n");
    EXPECT_EQ(screen.take(), "");
}

TEST_F(LaneFiles, AMissingPortFileIsReportedAndTheLanesRebuilt) {
    put("MAXHOPS.DAT", " 45\r\n");
    put("FEDSPACE.DAT", "500\r\n");
    EXPECT_TRUE(checkPortFile(game, nav, settings));
    const std::string out = screen.take();
    EXPECT_NE(out.find("**ERROR** [2] - "), std::string::npos);
    EXPECT_NE(out.find("This error occurred: opening 0&9PORTS.DAT\n"), std::string::npos);
    EXPECT_EQ(file("FEDSPACE.DAT"), "11\r\n12\r\n13\r\n14\r\n");
    EXPECT_EQ(nav.lanes, (std::vector<std::int32_t>{11, 12, 13, 14}));
}

TEST_F(LaneFiles, AnUnreachableSpecialSectorFailsTheBuildButTheFilesAreWritten) {
    useUniverse(1300, kLanes, 1234, 56, 1299);
    answer("\n");
    setLogOptions({true, false});
    openLog((scratch.path / kLogFileName).string(), true, "12/20/95", "07:15:02 AM");
    EXPECT_TRUE(loadLanes(game, nav, settings));
    EXPECT_EQ(file("FEDSPACE.DAT"), "11\r\n12\r\n");
    // The port file names the current special sectors: no second build.
    put("FEDSPACE.DAT", "500\r\n");
    EXPECT_TRUE(checkPortFile(game, nav, settings));
    EXPECT_EQ(file("FEDSPACE.DAT"), "500\r\n");
    closeLog();
    const std::string logged = test::readFileText(scratch.path / kLogFileName);
    EXPECT_NE(logged.find("» Finding the major space lanes...\r\n"), std::string::npos);
    EXPECT_NE(logged.find("No path available within 255 hops.\r\n"), std::string::npos);
    EXPECT_EQ(logged.find("Removing"), std::string::npos);  // the builder's steps stay on the screen

    // The engine's check rebuilds a port file naming other sectors and reports the failure.
    put("0&9PORTS.DAT", "1\r\n2\r\n3\r\n");
    EXPECT_FALSE(checkPortFile(game, nav, settings));
}

TEST_F(LaneFiles, TheLaneFileIsReadWhateverItsSize) {
    std::string lanes = "  17\r\n-4\r\n0\r\n";
    for (int s = 100; s < 1100; ++s) lanes += std::to_string(s) + "\n";
    put("FEDSPACE.DAT", lanes + "2000\r\n");
    put("MAXHOPS.DAT", "300\r\n");
    ASSERT_TRUE(loadLanes(game, nav, settings));
    ASSERT_EQ(nav.lanes.size(), 1002u);
    EXPECT_EQ(nav.lanes.front(), 17);
    EXPECT_EQ(nav.lanes.back(), 2000);
    EXPECT_TRUE(isLaneSector(nav, 1099));
    EXPECT_FALSE(isLaneSector(nav, 0));
    EXPECT_FALSE(isLaneSector(nav, 1100));
    // The maximum course length comes with the lanes, capped at 255.
    EXPECT_EQ(nav.maxHops, 255);
    put("MAXHOPS.DAT", " 30\r\n");
    ASSERT_TRUE(loadLanes(game, nav, settings));
    EXPECT_EQ(nav.maxHops, 30);
}

// A lane file that is empty, cut short or holds a line that is no number is made again, never
// read as an empty or partial list of lanes.
TEST_F(LaneFiles, ALaneFileThatIsNotWholeIsBuiltAgain) {
    put("MAXHOPS.DAT", " 45\r\n");
    for (const char* damaged : {"", "11\r\n1", "11\r\nabc\r\n", "\r\n"}) {
        put("FEDSPACE.DAT", damaged);
        ASSERT_TRUE(loadLanes(game, nav, settings)) << '"' << damaged << '"';
        EXPECT_EQ(file("FEDSPACE.DAT"), "11\r\n12\r\n13\r\n14\r\n") << '"' << damaged << '"';
        EXPECT_EQ(nav.lanes, (std::vector<std::int32_t>{11, 12, 13, 14}));
    }
    EXPECT_FALSE(files.disk.holds("FEDSPACE.DAT.RVNEW"));
}

// One that is whole but cannot be read is reported and kept: the lanes cannot be made ready.
TEST_F(LaneFiles, ALaneFileThatCannotBeReadIsReportedAndKept) {
    put("MAXHOPS.DAT", " 45\r\n");
    put("FEDSPACE.DAT", "500\r\n");
    // The operation that opens FEDSPACE.DAT, after the listings that find it.
    bool loaded = true;
    for (std::int64_t n = 1; n < 20; ++n) {
        put("FEDSPACE.DAT", "500\r\n");
        FaultyDisk faults(files.disk);
        const test::DiskBeneath beneath(game.storage, faults);
        faults.failAt(n, EIO);
        try {
            loaded = loadLanes(game, nav, settings);
        } catch (const NameLookupFailure&) {   // a listing before it, which fails the run
        }
        const InjectedFault hit = faults.injected();
        if (hit.operation == FileOperation::Open && hit.path.find("FEDSPACE.DAT") != std::string::npos) break;
        screen.take();
    }
    EXPECT_FALSE(loaded);
    EXPECT_NE(screen.take().find("opening FEDSPACE.DAT"), std::string::npos);
    EXPECT_EQ(file("FEDSPACE.DAT"), "500\r\n");
}

TEST_F(LaneFilesOnDisk, LaneFilesFoundInLowerCaseAreUsedAndReplacedUnderTheirOwnName) {
    test::writeFileText(dir.path / "maxhops.dat", " 45\r\n");
    test::writeFileText(dir.path / "fedspace.dat", "500\r\n");
    EXPECT_TRUE(checkPortFile(game, nav, settings));
    EXPECT_FALSE(test::holdsName(dir.path, "FEDSPACE.DAT"));
    EXPECT_FALSE(test::holdsName(dir.path, "MAXHOPS.DAT"));
    EXPECT_EQ(file("fedspace.dat"), "11\r\n12\r\n13\r\n14\r\n");
}

// A course longer than its 255-character text still gives every one of its sectors.
TEST_F(LaneFiles, EverySectorOfALongCourseIsALane) {
    Links chain = {{1, 1000}};
    for (std::int16_t s = 1000; s < 1100; ++s) chain.push_back({s, static_cast<std::int16_t>(s + 1)});
    chain.push_back({1100, 1101});
    chain.push_back({1101, 1102});
    useUniverse(1200, chain, 1100, 1101, 1102);
    answer("255\n");
    EXPECT_TRUE(buildLanes(game, nav, settings));
    std::string expected;
    for (int s = 1000; s < 1100; ++s) expected += std::to_string(s) + "\r\n";
    EXPECT_EQ(file("FEDSPACE.DAT"), expected);
}

TEST_F(LaneFiles, ALaneFileThatCannotBeCreatedStopsTheProgram) {
    files.disk.makeDirectory("FEDSPACE.DAT");
    put("MAXHOPS.DAT", " 45\r\n");
    EXPECT_EQ(test::catchFailure([&] { buildLanes(game, nav, settings); }).exitCode, 99);
    const std::string out = screen.take();
    EXPECT_NE(out.find("This error occurred: creating FEDSPACE.DAT\nUnable to continue...\n"), std::string::npos);
}

}  // namespace
}  // namespace rv
