// RAVUVADU.DAT and RAVUVADU.UI: their exact bytes, how their lines read back, and the
// refusals of a home data file that cannot be trusted.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>

#include "frame/console.h"
#include "hostfiles/config.h"
#include "moduledata/homedata.h"
#include "moduledata/uninstallfile.h"
#include "hostfiles/session.h"
#include "support/failure.h"
#include "support/fixture.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

// On the in-memory disk: the module files' bytes and what is read back from them.
struct ModuleDataTest : ::testing::Test {
    test::MemoryGame files;   // before the session and the storage, which close their files on it
    // Shares one in-memory disk with the session's own storage, so a file written through either
    // is seen by the other and by the test.
    Storage storage{files.disk};
    GameSession game;

    void SetUp() override {
        game.storage.disk = &files.disk;
        // Ten sectors set the upper bound for a valid home sector: 10 is accepted, and 11 is
        // refused in the on-disk tests.
        game.config.setSectorCount(10);
    }
};

// On a real directory: the programs' current directory, and names as a real file system keeps them.
struct ModuleDataOnDisk : ::testing::Test {
    GameSession game;
    test::TempDir dir;
    fs::path screen = dir.path / "screen.txt";

    void SetUp() override { game.config.setSectorCount(10); }
    // The console target is global and points at a stream opened by the test, so it is put back
    // before the next test prints.
    void TearDown() override { setConsoleTarget({}); }

    // Inside a death test: the programs find their module files in the current directory.
    void enterDirectoryAndCaptureScreen() {
        // readHomeData without a path looks in the current directory. Going on after a failed
        // change would test whatever directory the process happened to be in, so it stops at once.
        if (chdir(dir.path.string().c_str()) != 0) std::abort();
        // Opening for writing empties the file, so in a loop each case sees only its own screen
        // lines.
        std::FILE* out = std::fopen(screen.string().c_str(), "w");
        // Without buffering, the text is in the file as soon as it is printed, and screenLines()
        // can read it while the stream is still open.
        std::setvbuf(out, nullptr, _IONBF, 0);
        setConsoleTarget({out, false});
    }
    std::vector<std::string> screenLines() { return test::splitLines(test::readFileText(screen)); }
};

TEST_F(ModuleDataTest, HomeDataIsTwoDecimalLinesWithCrLf) {
    HomeDataFile f;
    ASSERT_EQ(createHomeDataFile(storage, f, files.path(kHomeDataFileName)), 0);
    // A result of 0 means success here; creating the file in a directory that does not exist gives
    // something else.
    EXPECT_EQ(writeHomeDataLine(storage, f, 1234), 0);
    EXPECT_EQ(files.text(kHomeDataFileName), "1234\r\n");   // each line is on disk as soon as it is known
    EXPECT_EQ(writeHomeDataLine(storage, f, 7), 0);
    EXPECT_EQ(closeHomeDataFile(storage, f), 0);
    EXPECT_EQ(files.text(kHomeDataFileName), "1234\r\n7\r\n");
    EXPECT_NE(createHomeDataFile(storage, f, files.path(std::string("missing/") + kHomeDataFileName)), 0);
}

HomeData homeDataOf(const std::string& text) { return parseHomeData(text); }

// Parsing never fails and checks no range; it only turns text into two numbers. Whether they fit
// the universe is decided later, in readHomeData.
TEST(HomeDataLines, EachLineIsAWholeNumberKeptToSixteenBits) {
    struct Case {
        const char* text;
        std::int16_t homeSector;
        std::int16_t corp;
    };
    // Blanks are dropped even between digits, so " 1 2 " gives 12. Text that is not a whole number
    // gives 0, so 4.5 becomes 0 and not 4. Larger values wrap to sixteen bits: 70000 - 65536 =
    // 4464.
    const Case cases[] = {
        {"1234\r\n7\r\n", 1234, 7}, {"12\n3\n", 12, 3},       {"12\r\n", 12, 0},  // a missing line gives 0
        {" 1 2 \r\n 3\r\n", 12, 3}, {"abc\r\n5\r\n", 0, 5},   {"70000\r\n-1\r\n", 4464, -1},
        {"", 0, 0},                 {"7\r\n4.5\r\n", 7, 0},
    };
    for (const Case& c : cases) {
        const HomeData d = homeDataOf(c.text);
        EXPECT_EQ(d.homeSector, c.homeSector) << c.text;
        EXPECT_EQ(d.raceCorpNumber, c.corp) << c.text;
    }
}

TEST_F(ModuleDataTest, ReadHomeDataGivesTheHomeSectorAndCorporation) {
    // Both values are the highest allowed, sector 10 of 10 and corporation 50 of 50; the refusal
    // test uses 11 and 51.
    files.put(kHomeDataFileName, "10\r\n50\r\n");
    const HomeData d = readHomeData(game, files.path(kHomeDataFileName));
    EXPECT_EQ(d.homeSector, 10);
    EXPECT_EQ(d.raceCorpNumber, 50);
}

TEST_F(ModuleDataOnDisk, AMissingHomeDataFileIsReportedAndEndsWithCode1) {
    enterDirectoryAndCaptureScreen();
    EXPECT_EQ(test::catchFailure([&] { readHomeData(game); }).exitCode, 1);
    // The comparison covers the whole screen: the error itself, the action that failed, and the
    // reason for stopping, in that order.
    const std::vector<std::string> expected = {
        "**ERROR** [2] - File not found.",
        "This error occurred: opening: RAVUVADU.DAT",
        "Unable to open RAVUVADU.DAT.  Unable to continue...",
    };
    EXPECT_EQ(screenLines(), expected);
}

TEST_F(ModuleDataOnDisk, AHomeSectorOrCorporationOutsideTheGameIsRefusedWithCode1) {
    struct Case {
        const char* text;
        const char* line;
    };
    // Each case breaks one value and keeps the other valid. "7" alone has no second line, which
    // parses as 0 and is refused as corporation 0.
    const Case cases[] = {
        {"0\r\n3\r\n", "RAVUVADU.DAT names home sector 0, which is not a sector of this universe.  Unable to continue..."},
        {"11\r\n3\r\n", "RAVUVADU.DAT names home sector 11, which is not a sector of this universe.  Unable to continue..."},
        {"-5\r\n3\r\n", "RAVUVADU.DAT names home sector -5, which is not a sector of this universe.  Unable to continue..."},
        {"7\r\n", "RAVUVADU.DAT names corporation 0, which is not a corporation record from 1 to 50.  Unable to continue..."},
        {"7\r\n51\r\n", "RAVUVADU.DAT names corporation 51, which is not a corporation record from 1 to 50.  Unable to continue..."},
        {"7\r\n-3\r\n", "RAVUVADU.DAT names corporation -3, which is not a corporation record from 1 to 50.  Unable to continue..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        test::writeFileText(dir.path / kHomeDataFileName, c.text);
        enterDirectoryAndCaptureScreen();
        EXPECT_EQ(test::catchFailure([&] { readHomeData(game); }).exitCode, 1);
        EXPECT_EQ(screenLines(), std::vector<std::string>{c.line});
    }
}

TEST_F(ModuleDataTest, UninstallLinesAreTheNumberInFourColumnsThenTheOldName) {
    const std::string file = files.path(kUninstallFileName);
    UninstallFile f;
    ASSERT_TRUE(startUninstallFile(storage, f, file));
    EXPECT_EQ(files.size(kUninstallFileName), 0u);
    // The number is right-aligned in four columns and the name follows without a separator: 7
    // gives three blanks, the digit, then Orion. An empty name leaves just the number.
    EXPECT_TRUE(recordConvertedSector(storage, f, 7, "Orion"));
    EXPECT_TRUE(recordConvertedSector(storage, f, 12, ""));
    EXPECT_EQ(files.text(kUninstallFileName), "   7Orion\r\n  12\r\n");   // on disk while still held open
    // A four-digit sector fills the columns completely, so the name starts right after the last
    // digit.
    recordConvertedSector(storage, f, 4999, std::string(41, 'N'));
    closeUninstallFile(storage, f);
    EXPECT_FALSE(recordConvertedSector(storage, f, 8, "after close"));      // not open: nothing
    // Appending takes a path and needs no open UninstallFile, so it works after the close and adds
    // to the lines already there.
    EXPECT_TRUE(appendConvertedSector(storage, 1234, "Andromeda", file));
    EXPECT_EQ(files.text(kUninstallFileName), "   7Orion\r\n  12\r\n4999" + std::string(41, 'N') + "\r\n1234Andromeda\r\n");
}

// An installation made under a DOS emulator holds ravuvadu.dat and ravuvadu.ui: they are used
// under their own names, never shadowed by upper-case copies.
TEST_F(ModuleDataOnDisk, LowerCaseModuleFilesAreFoundAndKeptUnderTheirOwnNames) {
    Storage storage;   // the real disk
    test::writeFileText(dir.path / "ravuvadu.dat", "7\r\n3\r\n");
    test::writeFileText(dir.path / "ravuvadu.ui", "   7Orion\r\n");
    const HomeData d = readHomeData(game, (dir.path / kHomeDataFileName).string());
    EXPECT_EQ(d.homeSector, 7);
    EXPECT_EQ(d.raceCorpNumber, 3);

    const std::string ui = (dir.path / kUninstallFileName).string();
    // The path is spelled in capitals but the file on disk is lower-case. Reading back both 7 and
    // 8 shows that the line went into the existing file and not into a new one.
    EXPECT_TRUE(appendConvertedSector(storage, 8, "Lyra", ui));
    UninstallReader r;
    ASSERT_TRUE(openUninstallFile(storage, r, ui));
    ConvertedSector s;
    std::vector<std::int32_t> sectors;
    while (readConvertedSector(r, s)) sectors.push_back(s.sector);
    closeUninstallFile(r);
    EXPECT_EQ(sectors, (std::vector<std::int32_t>{7, 8}));

    UninstallFile f;
    // Starting over empties the existing lower-case file and keeps its name; the home data file
    // behaves the same way, hence the two sizes of 0 below.
    ASSERT_TRUE(startUninstallFile(storage, f, ui));
    closeUninstallFile(storage, f);
    HomeDataFile h;
    ASSERT_EQ(createHomeDataFile(storage, h, (dir.path / kHomeDataFileName).string()), 0);
    EXPECT_EQ(closeHomeDataFile(storage, h), 0);
    EXPECT_EQ(fs::file_size(dir.path / "ravuvadu.ui"), 0u);
    EXPECT_EQ(fs::file_size(dir.path / "ravuvadu.dat"), 0u);
    EXPECT_FALSE(test::holdsName(dir.path, kUninstallFileName));
    EXPECT_FALSE(test::holdsName(dir.path, kHomeDataFileName));
}

// The engine's territory growth creates a missing uninstall file, so the uninstaller can still
// give the sector its name back; a file that cannot be made is reported as not written.
TEST_F(ModuleDataTest, AppendingCreatesAMissingUninstallFileAndReportsOneThatCannotBeMade) {
    const std::string missing = files.path(std::string("missing/") + kUninstallFileName);
    // The file is created when only it is missing. A missing directory is not created, so the same
    // call below returns false.
    EXPECT_TRUE(appendConvertedSector(storage, 7, "Orion", files.path(kUninstallFileName)));
    EXPECT_EQ(files.text(kUninstallFileName), "   7Orion\r\n");
    EXPECT_FALSE(appendConvertedSector(storage, 7, "Orion", missing));
    UninstallFile f;
    EXPECT_FALSE(startUninstallFile(storage, f, missing));
}

TEST(UninstallLines, ReadBackIntoSectorAndOldName) {
    struct Case {
        std::string line;
        std::int32_t sector;
        std::string oldName;
        std::string shown;
        std::string restored;
    };
    // The first four characters are the number and the rest is the name, blanks included. A number
    // that cannot be read gives 0, and a line shorter than four characters has an empty name. An
    // empty name is shown as *Unexplored Space* but restored as empty, and a restored name is cut
    // to 41 characters.
    const Case cases[] = {
        {"   7Orion", 7, "Orion", "Orion", "Orion"},
        {"  12", 12, "", "*Unexplored Space*", ""},
        {"  12*Unexplored*", 12, "*Unexplored*", "*Unexplored*", ""},   // never restored as a name
        {"4999 Big Dipper", 4999, " Big Dipper", " Big Dipper", " Big Dipper"},
        {"ab  Orion", 0, "Orion", "Orion", "Orion"},
        {"7", 7, "", "*Unexplored Space*", ""},
        {"   1" + std::string(50, 'x'), 1, std::string(50, 'x'), std::string(50, 'x'), std::string(41, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const ConvertedSector s = parseConvertedSector(c.line);
        EXPECT_EQ(s.sector, c.sector);
        EXPECT_EQ(s.oldName, c.oldName);
        EXPECT_EQ(shownOldName(s.oldName), c.shown);
        EXPECT_EQ(restoredNebulaName(s.oldName), c.restored);
    }
    EXPECT_EQ(convertedSectorLine(7, "Orion"), "   7Orion");
}

TEST_F(ModuleDataTest, TheReaderTakesCrLfAndLfLinesToTheEnd) {
    // The three lines end in CR LF, in LF alone and in nothing, so the last one must be returned
    // without any line end.
    files.put(kUninstallFileName, "   7Orion\r\n  12\n  13Last");
    UninstallReader r;
    ASSERT_TRUE(openUninstallFile(storage, r, files.path(kUninstallFileName)));
    std::vector<std::pair<std::int32_t, std::string>> read;
    ConvertedSector s;
    while (readConvertedSector(r, s)) read.emplace_back(s.sector, s.oldName);
    closeUninstallFile(r);
    const std::vector<std::pair<std::int32_t, std::string>> expected = {{7, "Orion"}, {12, ""}, {13, "Last"}};
    EXPECT_EQ(read, expected);
    EXPECT_FALSE(openUninstallFile(storage, r, files.path("none")));
    // After a failed open the reader gives no line, so a read loop on it ends at once.
    EXPECT_FALSE(readConvertedSector(r, s));
}

}  // namespace
}  // namespace rv
