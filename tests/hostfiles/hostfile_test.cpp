// The file layer: finding files, reading and writing by record number, and its failure reports.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>

#include "frame/console.h"
#include "hostfiles/config.h"
#include "hostfiles/hostfile.h"
#include "hostfiles/hostpath.h"
#include "hostfiles/userfile.h"
#include "settings/settings.h"
#include "support/fixture.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

struct FileLayerTest : ::testing::Test {
    test::TempDir dir;
    fs::path screen = dir.path / "screen.txt";

    void SetUp() override {
        test::HostFixture f;
        f.config = test::makeConfig(1000);
        f.users = {UserRecord{}, test::makePlayer("Ann", "Ann", 5, 0, 1), test::makePlayer("Bob", "VELKARI1", 5, 0, 2)};
        test::writeHostDirectory(f, dir.path);
        settings().PathToTW = dir.path.string();
    }
    void TearDown() override { CloseHostFiles(); }

    void captureScreen() {
        std::FILE* out = std::fopen(screen.c_str(), "w");
        std::setvbuf(out, nullptr, _IONBF, 0);
        setConsoleTarget({out, false});
    }
    std::vector<std::string> screenLines() { return test::splitLines(test::readFileText(screen)); }
};

TEST(GamePath, SeparatorsAndTrailingBackslash) {
    EXPECT_EQ(normaliseGamePath("C:\\TW2"), "C:/TW2/");
    EXPECT_EQ(normaliseGamePath("C:\\TW2\\"), "C:/TW2/");
    EXPECT_EQ(normaliseGamePath("/srv/tw/"), "/srv/tw/");
    EXPECT_EQ(normaliseGamePath(""), "");
    EXPECT_EQ(normaliseGamePath(std::string(100, 'a')).size(), 79u);
}

TEST_F(FileLayerTest, FilesAreFoundWithoutRegardToCaseAndCreatedInTheGamesCase) {
    fs::rename(dir.path / "TWUSER.DAT", dir.path / "twuser.dat");
    fs::rename(dir.path / "TWCFIG.DAT", dir.path / "twcfig.dat");
    setGameDirectory(dir.path.string());
    EXPECT_EQ(gamePath("TWUSER.DAT"), (dir.path / "twuser.dat").string());
    fs::remove(dir.path / "TWOPENG.DAT");
    EXPECT_EQ(gamePath("TWOPENG.DAT"), (dir.path / "twopeng.dat").string());
}

TEST_F(FileLayerTest, MissingMessageFileGetsItsPlaceholderAndMissingJournalIsEmpty) {
    fs::remove(dir.path / "TWSMF.DAT");
    fs::remove(dir.path / "TWOPENG.DAT");
    ASSERT_TRUE(OpenConfig());
    OpenHostFiles();
    CloseHostFiles();
    EXPECT_EQ(fs::file_size(dir.path / "TWOPENG.DAT"), 0u);
    MessageRecord placeholder;
    std::vector<std::uint8_t> bytes = test::readFileBytes(dir.path / "TWSMF.DAT");
    ASSERT_EQ(bytes.size(), MessageRecord::size);
    std::copy(bytes.begin(), bytes.end(), placeholder.bytes.begin());
    EXPECT_EQ(placeholder.text(), "");
    EXPECT_EQ(placeholder.toUser(), 1);
    EXPECT_EQ(placeholder.fromUser(), 0);
    EXPECT_EQ(placeholder.sentTime().size(), 11u);
    EXPECT_EQ(placeholder.sentDate().size(), 8u);
}

TEST_F(FileLayerTest, ReadsWritesAndFindsFreePlayers) {
    ASSERT_TRUE(OpenConfig());
    OpenHostFiles();
    UserRecord u;
    ReadUser(2, u);
    EXPECT_EQ(u.alias(), "VELKARI1");
    EXPECT_EQ(FindEmptyUser(), 0);
    EXPECT_EQ(CountEmptyUsers(), 0);
    DeleteUser(u, 1);
    EXPECT_EQ(FindEmptyUser(), 1);
    EXPECT_EQ(CountEmptyUsers(), 1);
    WriteUser(3, u);                           // just past the end extends the file
    EXPECT_EQ(gameRecordCount(GameFile::User), 4);
}

TEST_F(FileLayerTest, ZeroCurrentDayBecomesStartDayAndIsSaved) {
    ConfigRecord c = test::makeConfig(0, 77);
    test::writeFileText(dir.path / "TWCFIG.DAT", std::string(c.bytes.begin(), c.bytes.end()));
    ASSERT_TRUE(OpenConfig());
    EXPECT_EQ(gameConfig().currentDay(), 77);
    std::vector<std::uint8_t> saved = test::readFileBytes(dir.path / "TWCFIG.DAT");
    c.setCurrentDay(77);
    EXPECT_EQ(saved, std::vector<std::uint8_t>(c.bytes.begin(), c.bytes.end()));
}

TEST_F(FileLayerTest, MissingConfigurationIsReportedAndReturnsFalse) {
    fs::remove(dir.path / "TWCFIG.DAT");
    captureScreen();
    EXPECT_FALSE(OpenConfig());
    setConsoleTarget({});
    const auto lines = screenLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "**ERROR** [2] - File not found.");
    EXPECT_EQ(lines[1], "This error occurred: Opening " + (dir.path / "TWCFIG.DAT").string());
}

TEST_F(FileLayerTest, NegativeRecordNumberIsReportedAndEndsWithCode1) {
    ASSERT_TRUE(OpenConfig());
    OpenHostFiles();
    UserRecord u;
    EXPECT_EXIT((captureScreen(), ReadUser(-1, u)), ::testing::ExitedWithCode(1), "");
    const auto lines = screenLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "**ERROR** ");
    EXPECT_EQ(lines[1], "Negative Record Number passed to ReadUser() - Record #-1");
    EXPECT_EXIT((captureScreen(), WriteUser(-7, u)), ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(screenLines().at(1), "Negative Record Number passed to WriteUser() - Record #-7");
}

TEST_F(FileLayerTest, ReadingPastTheEndIsDiskReadErrorWithThePlayerFileCode) {
    ASSERT_TRUE(OpenConfig());
    OpenHostFiles();
    UserRecord u;
    EXPECT_EXIT((captureScreen(), ReadUser(3, u)), ::testing::ExitedWithCode(9), "");
    const auto lines = screenLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "**ERROR** [100] - Disk read error.");
    EXPECT_EQ(lines[1], "This error occurred: READING Record #3, " + (dir.path / "TWUSER.DAT").string());
}

// errno values with a DOS code are reported under it; any other errno keeps its own number and
// reads "Unknown.", also where that number is a DOS code (EIO is 5, "File access denied.").
TEST_F(FileLayerTest, ReportShowsTheDosCodeOrTheErrnoAsUnknown) {
    struct Case { int err; std::string line; };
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
        EXPECT_TRUE(CheckIO(ioCodeFromErrno(c.err), "OPENING X"));
        setConsoleTarget({});
        EXPECT_EQ(screenLines(), (std::vector<std::string>{c.line, "This error occurred: OPENING X"})) << c.err;
    }
    EXPECT_FALSE(CheckIO(ioCodeFromErrno(0), "OPENING X"));
    EXPECT_STREQ(ioMessage(151), "Bad drive request struct length.");
    EXPECT_STREQ(ioMessage(155), "Unknown.");
}

}  // namespace
}  // namespace rv
