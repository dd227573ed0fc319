// The file layer: finding files, reading and writing by record number, and its failure reports.
#include <gtest/gtest.h>


#include <cerrno>
#include <cstdio>

#include "frame/console.h"
#include "hostfiles/config.h"
#include "hostfiles/hostfile.h"
#include "hostfiles/hostpath.h"
#include "hostfiles/messagefile.h"
#include "hostfiles/userfile.h"
#include "hostfiles/session.h"
#include "settings/settings.h"
#include "support/failure.h"
#include "support/fixture.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

// The host files of the fixture: Ann and VELKARI1 in players 1 and 2.
test::HostFixture twoPlayers() {
    test::HostFixture f;
    f.config = test::makeConfig(1000);
    f.users = {UserRecord{}, test::makePlayer("Ann", "Ann", 5, 0, 1), test::makePlayer("Bob", "VELKARI1", 5, 0, 2)};
    return f;
}

// On the in-memory disk: the file layer's records and reports.
struct FileLayerTest : ::testing::Test {
    test::MemoryGame files;   // before the session, which closes its files on it
    GameSession game;
    Settings settings;
    test::TempDir scratch;    // the screen's capture only
    fs::path screen = scratch.path / "screen.txt";

    void SetUp() override {
        game.storage.disk = &files.disk;
        files.write(twoPlayers());
        settings.PathToTW = test::MemoryGame::kDirectory;
    }
    void TearDown() override { CloseHostFiles(game); }

    void captureScreen() {
        std::FILE* out = std::fopen(screen.string().c_str(), "w");
        // Without buffering the text reaches the file at once, and screenLines() can read it while
        // the stream is still open.
        std::setvbuf(out, nullptr, _IONBF, 0);
        setConsoleTarget({out, false});
    }
    std::vector<std::string> screenLines() { return test::splitLines(test::readFileText(screen)); }
};

// On a real directory: names of another case as a real file system keeps them.
struct FileLayerOnDisk : ::testing::Test {
    GameSession game;
    test::TempDir dir;
    void SetUp() override { test::writeHostDirectory(twoPlayers(), dir.path); }
};

TEST(GamePath, SeparatorsAndTrailingBackslash) {
    EXPECT_EQ(normaliseGamePath("C:\\TW2"), "C:/TW2/");
    EXPECT_EQ(normaliseGamePath("C:\\TW2\\"), "C:/TW2/");
    EXPECT_EQ(normaliseGamePath("/srv/tw/"), "/srv/tw/");
    // An empty path must not gain a slash, since "/" would name the root directory.
    EXPECT_EQ(normaliseGamePath(""), "");
    // The result is cut to 79 characters. Only the length is checked here, not whether the final
    // slash survives the cut.
    EXPECT_EQ(normaliseGamePath(std::string(100, 'a')).size(), 79u);
}

// A PathToTW written on DOS in capitals still finds a game in lower-case directories; a
// directory that exists as written is taken as it is, and one that is nowhere stays as given.
TEST(GamePath, DirectoriesAreFoundWithoutRegardToCaseWhenThePathDoesNotExist) {
    Storage storage;   // the real disk
    test::TempDir dir;
    fs::create_directories(dir.path / "bbs" / "tw2");
    fs::create_directories(dir.path / "Tw2");
    fs::create_directories(dir.path / "TW2");
    const std::string base = dir.path.string() + "/";
    const bool caseBlind = fs::exists(dir.path / "BBS");
    struct Case {
        std::string pathToTW;
        std::string directory;
    };
    for (const Case& c : {Case{base + "BBS\\TW2", base + "bbs/tw2/"}, Case{base + "Bbs/tW2/", base + "bbs/tw2/"},
                          Case{base + "bbs/tw2", base + "bbs/tw2/"}, Case{base + "TW2", base + "TW2/"},
                          Case{base + "Tw2", base + "Tw2/"}, Case{base + "BBS/TW3", base + "BBS/TW3/"},
                          Case{"", ""}}) {
        // Where names ignore case (Windows) the path as written already names the directory.
        const std::string expected = caseBlind && !c.directory.empty()
                                         ? fs::path(c.pathToTW + "/").lexically_normal().generic_string()
                                         : fs::path(c.directory).generic_string();
        EXPECT_EQ(gameDirectoryPath(storage, c.pathToTW), expected) << c.pathToTW;
    }
}

TEST_F(FileLayerOnDisk, FilesAreFoundWithoutRegardToCaseAndCreatedInTheGamesCase) {
    test::renameChangingCase(dir.path / "TWUSER.DAT", dir.path / "twuser.dat");
    test::renameChangingCase(dir.path / "TWCFIG.DAT", dir.path / "twcfig.dat");
    game.directory = normaliseGamePath(dir.path.string());
    EXPECT_EQ(gamePath(game, "TWUSER.DAT"), (dir.path / "twuser.dat").generic_string());
    fs::remove(dir.path / "TWOPENG.DAT");
    EXPECT_EQ(gamePath(game, "TWOPENG.DAT"), (dir.path / "twopeng.dat").generic_string());
}

TEST_F(FileLayerTest, MissingMessageFileGetsItsPlaceholderAndMissingJournalIsEmpty) {
    files.remove("TWSMF.DAT");
    files.remove("TWOPENG.DAT");
    ASSERT_TRUE(OpenConfig(game, settings));
    OpenHostFiles(game);
    CloseHostFiles(game);
    EXPECT_EQ(files.size("TWOPENG.DAT"), 0u);
    MessageRecord placeholder;
    std::vector<std::uint8_t> bytes = files.bytes("TWSMF.DAT");
    ASSERT_EQ(bytes.size(), MessageRecord::size);
    std::copy(bytes.begin(), bytes.end(), placeholder.bytes.begin());
    EXPECT_EQ(placeholder.text(), "");
    EXPECT_EQ(placeholder.toUser(), 1);
    EXPECT_EQ(placeholder.fromUser(), 0);
    EXPECT_EQ(placeholder.sentTime().size(), 11u);
    EXPECT_EQ(placeholder.sentDate().size(), 8u);
}

TEST_F(FileLayerTest, ReadsWritesAndFindsFreePlayers) {
    ASSERT_TRUE(OpenConfig(game, settings));
    OpenHostFiles(game);
    UserRecord u;
    ReadUser(game, 2, u);
    EXPECT_EQ(u.alias(), "VELKARI1");
    // 0 means that no record is free. Blank record 0 is not counted as a free player either, as
    // the next check shows.
    EXPECT_EQ(FindEmptyUser(game), 0);
    EXPECT_EQ(CountEmptyUsers(game), 0);
    // u still holds record 2 here; the number argument decides which record is emptied.
    DeleteUser(game, u, 1);
    EXPECT_EQ(FindEmptyUser(game), 1);
    EXPECT_EQ(CountEmptyUsers(game), 1);
}

// Only the message and journal appends grow a file: a write at or past the end of any record
// file is refused with the file's report and exit code, and writes nothing.
TEST_F(FileLayerTest, WritesAtOrPastTheEndAreRefusedAndOnlyAppendsGrowAFile) {
    ASSERT_TRUE(OpenConfig(game, settings));
    OpenHostFiles(game);
    const auto size = files.size("TWUSER.DAT");
    UserRecord u;
    ReadUser(game, 2, u);
    for (std::int32_t k : {3, 103}) {
        captureScreen();
        const ProgramFailure failure = test::catchFailure([&] { WriteUser(game, k, u); });
        EXPECT_EQ(failure.exitCode, 9);
        EXPECT_EQ(failure.ioCode, kIoWriteFailed);
        const std::string context = "WRITING Record #" + std::to_string(k) + " past the end of " +
                                    files.path("TWUSER.DAT");
        EXPECT_EQ(failure.context, context);
        const auto lines = screenLines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], "**ERROR** [101] - Disk write error.");
        EXPECT_EQ(lines[1], "This error occurred: " + context);
        EXPECT_EQ(files.size("TWUSER.DAT"), size);
    }
    const auto messages = files.size("TWSMF.DAT");
    MessageRecord m;
    m.setToUser(1);
    captureScreen();
    EXPECT_THROW(WriteAlien(game, static_cast<std::int32_t>(messages / MessageRecord::size), m), ProgramFailure);
    EXPECT_EQ(files.size("TWSMF.DAT"), messages);
    AppendMessage(game, m);
    EXPECT_EQ(files.size("TWSMF.DAT"), messages + MessageRecord::size);
}

TEST_F(FileLayerTest, ZeroCurrentDayBecomesStartDayAndIsSaved) {
    ConfigRecord c = test::makeConfig(0, 77);
    files.put("TWCFIG.DAT", std::string(c.bytes.begin(), c.bytes.end()));
    ASSERT_TRUE(OpenConfig(game, settings));
    EXPECT_EQ(game.config.currentDay(), 77);
    std::vector<std::uint8_t> saved = files.bytes("TWCFIG.DAT");
    c.setCurrentDay(77);
    EXPECT_EQ(saved, std::vector<std::uint8_t>(c.bytes.begin(), c.bytes.end()));
}

// The configuration is written over record 0 in place: what follows it in the file stays.
TEST_F(FileLayerTest, SaveConfigWritesRecordZeroInPlace) {
    std::vector<std::uint8_t> original = files.bytes("TWCFIG.DAT");
    const std::string tail = "twenty bytes after 0";
    ASSERT_EQ(tail.size(), 20u);
    files.put("TWCFIG.DAT", std::string(original.begin(), original.end()) + tail);
    ASSERT_TRUE(OpenConfig(game, settings));
    game.config.setCurrentDay(4321);
    SaveConfig(game);
    std::vector<std::uint8_t> expected(game.config.bytes.begin(), game.config.bytes.end());
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(files.bytes("TWCFIG.DAT"), expected);

}

TEST_F(FileLayerTest, MissingConfigurationIsReportedAndReturnsFalse) {
    files.remove("TWCFIG.DAT");
    captureScreen();
    EXPECT_FALSE(OpenConfig(game, settings));
    setConsoleTarget({});
    const auto lines = screenLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "**ERROR** [2] - File not found.");
    EXPECT_EQ(lines[1], "This error occurred: Opening " + files.path("TWCFIG.DAT"));
}

TEST_F(FileLayerTest, NegativeRecordNumberIsReportedAndEndsWithCode1) {
    ASSERT_TRUE(OpenConfig(game, settings));
    OpenHostFiles(game);
    UserRecord u;
    captureScreen();
    EXPECT_EQ(test::catchFailure([&] { ReadUser(game, -1, u); }).exitCode, 1);
    const auto lines = screenLines();
    ASSERT_EQ(lines.size(), 2u);
    // A negative number is refused as a bad argument, not as an I/O error: the heading has no
    // code, and the exit code is 1 where the player file's I/O failures give 9.
    EXPECT_EQ(lines[0], "**ERROR** ");
    EXPECT_EQ(lines[1], "Negative Record Number passed to ReadUser() - Record #-1");
    captureScreen();
    EXPECT_EQ(test::catchFailure([&] { WriteUser(game, -7, u); }).exitCode, 1);
    EXPECT_EQ(screenLines().at(1), "Negative Record Number passed to WriteUser() - Record #-7");
}

TEST_F(FileLayerTest, ReadingPastTheEndIsDiskReadErrorWithThePlayerFileCode) {
    ASSERT_TRUE(OpenConfig(game, settings));
    OpenHostFiles(game);
    UserRecord u;
    captureScreen();
    EXPECT_EQ(test::catchFailure([&] { ReadUser(game, 3, u); }).exitCode, 9);
    const auto lines = screenLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "**ERROR** [100] - Disk read error.");
    EXPECT_EQ(lines[1], "This error occurred: READING Record #3, " + files.path("TWUSER.DAT"));
}

// errno values with a DOS code are reported under it; any other errno keeps its own number and
// reads "Unknown.", also where that number is a DOS code (EIO is 5, "File access denied.").
TEST_F(FileLayerTest, ReportShowsTheDosCodeOrTheErrnoAsUnknown) {
    struct Case { int err; std::string line; };
    // The last three rows build their number from the platform's own errno value. EROFS and EIO
    // may both show 5, and then only the text differs.
    const Case cases[] = {
        {ENOENT, "**ERROR** [2] - File not found."},
        {ENOTDIR, "**ERROR** [3] - Path not found."},
        {ENFILE, "**ERROR** [4] - Too many open files."},
        {EROFS, "**ERROR** [5] - File access denied."},
        {EBADF, "**ERROR** [6] - Invalid file handle."},
        {EIO, "**ERROR** [" + std::to_string(EIO) + "] - Unknown."},
        {EINTR, "**ERROR** [" + std::to_string(EINTR) + "] - Unknown."},
        {ENOSPC, "**ERROR** [" + std::to_string(ENOSPC) + "] - Unknown."},
    };
    for (const Case& c : cases) {
        captureScreen();
        // CheckIO() returns true when there was an error and prints the report; code 0 gives
        // false.
        EXPECT_TRUE(CheckIO(ioCodeFromErrno(c.err), "OPENING X"));
        setConsoleTarget({});
        EXPECT_EQ(screenLines(), (std::vector<std::string>{c.line, "This error occurred: OPENING X"})) << c.err;
    }
    EXPECT_FALSE(CheckIO(ioCodeFromErrno(0), "OPENING X"));
    EXPECT_STREQ(ioMessage(151), "Bad drive request struct length.");
    // A number without a message of its own falls back to the same text as an unmapped errno.
    EXPECT_STREQ(ioMessage(155), "Unknown.");
}

}  // namespace
}  // namespace rv
