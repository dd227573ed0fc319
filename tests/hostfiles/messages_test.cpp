// Player messages and the daily journal on small files: free slots, appending, deleting one
// player's messages with their report, and the journal's appends and failures.
#include <gtest/gtest.h>

#include <cstdio>

#include "frame/clock.h"
#include "frame/console.h"
#include "frame/runlog.h"
#include "hostfiles/config.h"
#include "hostfiles/hostfile.h"
#include "hostfiles/journalfile.h"
#include "hostfiles/messagefile.h"
#include "hostfiles/session.h"
#include "settings/settings.h"
#include "support/failure.h"
#include "support/fixture.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

// Runs the message and journal calls on a small game directory with a fixed clock, and compares
// whole records on disk with the expected ones. A test first changes the fixture, then calls
// open(), which writes it out and opens the files; later changes to the fixture would not reach
// the disk. A message record with recipient 0 is free, and an append takes a free one from record
// 1 on before it grows the file. The journal grows with every append.
constexpr const char* kBlown = "~c\xAF ~GBlown ~Bup";

// On the in-memory disk; the screen and the log are real files.
struct MessagesTest : ::testing::Test {
    test::MemoryGame files;   // before the session, which closes its files on it
    GameSession game;
    Settings settings;
    test::TempDir scratch;
    test::HostFixture fixture;
    fs::path screen = scratch.path / "screen.txt";

    void SetUp() override {
        game.storage.disk = &files.disk;
        setWallClockForTest(LocalTime{2026, 12, 22, 21, 5, 0, 0});
        fixture.config = test::makeConfig(1000);
        fixture.users = {UserRecord{}, test::makePlayer("Ann", "Ann", 5), test::makePlayer("Bob", "Bob", 5),
                         test::makePlayer("Kaltor", "VELKARI1", 5)};
        fixture.messages = {test::makeMessage(1, 0, "")};
    }
    void TearDown() override {
        CloseHostFiles(game);
        setConsoleTarget({});
        closeLog();
        setWallClockForTest(std::nullopt);
    }

    void open() {
        files.write(fixture);
        settings.PathToTW = test::MemoryGame::kDirectory;
        ASSERT_TRUE(OpenConfig(game, settings));
        OpenHostFiles(game);
    }
    void captureScreen() {
        std::FILE* out = std::fopen(screen.string().c_str(), "w");
        std::setvbuf(out, nullptr, _IONBF, 0);
        setConsoleTarget({out, false});
    }
    std::vector<std::string> screenLines() { return test::splitLines(test::readFileText(screen)); }
    std::vector<MessageRecord> messages() { return files.records<MessageRecord>("TWSMF.DAT"); }
    std::vector<JournalRecord> journal() { return files.records<JournalRecord>("TWOPENG.DAT"); }
};

TEST_F(MessagesTest, APlaceholderOnlyFileHasNoFreeSlotAndGrowsByTheAppendedMessage) {
    open();
    EXPECT_EQ(FindEmptyMessage(game), 0);
    const MessageRecord m = test::makeMessage(2, -2, kBlown);
    AppendMessage(game, m);
    const auto onDisk = messages();
    ASSERT_EQ(onDisk.size(), 2u);
    EXPECT_EQ(onDisk[0].bytes, fixture.messages[0].bytes);
    EXPECT_EQ(onDisk[1].bytes, m.bytes);
}

TEST_F(MessagesTest, AFreeSlotInTheMiddleIsReusedBeforeTheFileGrows) {
    fixture.messages.push_back(test::makeMessage(2, 1, "first"));
    MessageRecord read = test::makeMessage(3, 1, "already read");
    // Recipient 0 alone frees the record; its old text is still there and does not keep it from
    // being reused.
    read.setToUser(0);
    fixture.messages.push_back(read);
    fixture.messages.push_back(test::makeMessage(3, 1, "third"));
    open();
    EXPECT_EQ(FindEmptyMessage(game), 2);
    const MessageRecord m = test::makeMessage(1, 3, "reused");
    AppendMessage(game, m);
    const auto onDisk = messages();
    ASSERT_EQ(onDisk.size(), 4u);
    EXPECT_EQ(onDisk[2].bytes, m.bytes);
    // The record behind the reused slot must stay where it was.
    EXPECT_EQ(onDisk[3].bytes, fixture.messages[3].bytes);
    AppendMessage(game, m);                            // no free slot left: at the end
    EXPECT_EQ(messages().size(), 5u);
}

TEST_F(MessagesTest, SendToPlayerStampsTheMessageAndCutsItsTextAt160) {
    open();
    // The two letters show which part is kept: all 150 of the first and 10 of the second, 160 in
    // total.
    const std::string longText = std::string(150, 'a') + std::string(50, 'b');
    sendToPlayer(game, -3, 2, longText);
    const auto onDisk = messages();
    ASSERT_EQ(onDisk.size(), 2u);
    const MessageRecord& m = onDisk[1];
    EXPECT_EQ(m.text(), longText.substr(0, 160));
    EXPECT_EQ(m.toUser(), 2);
    EXPECT_EQ(m.fromUser(), -3);
    EXPECT_EQ(m.sentTime(), "09:05:00 PM");
    EXPECT_EQ(m.sentDate(), gameDateText(game.config));
    EXPECT_EQ(m.sentDate().size(), 8u);
}

TEST_F(MessagesTest, SendToPlayerWritesNothingForARecipientThatIsNoPlayerRecord) {
    open();
    // Zero, negative numbers, 4 as the first number past the three players, and one far beyond.
    // They are dropped silently, with no failure thrown.
    for (std::int32_t recipient : {0, -13, -2, 4, 5000}) sendToPlayer(game, 0, recipient, "lost");
    EXPECT_EQ(messages().size(), 1u);
    sendToPlayer(game, 0, 3, "found");                 // userCount is 3
    EXPECT_EQ(messages().size(), 2u);
}

TEST_F(MessagesTest, DeleteMessagesToEmptiesThatPlayersMessagesFromRecordOneAndLogsThemStripped) {
    fixture.messages = {test::makeMessage(2, 0, ""), test::makeMessage(2, -2, kBlown),
                        test::makeMessage(3, 2, "for Kaltor"), test::makeMessage(2, 1, "~Bhello")};
    open();
    const fs::path log = scratch.path / "RAVUVADU.LOG";
    setLogOptions({true, false});
    openLog(log.string(), true, "07/04/96", "09:05:00 PM");
    captureScreen();
    DeleteMessagesTo(game, 2);
    closeLog();

    const auto onDisk = messages();
    ASSERT_EQ(onDisk.size(), 4u);
    EXPECT_EQ(onDisk[0].bytes, fixture.messages[0].bytes);   // record 0 is never a message slot
    EXPECT_EQ(onDisk[2].bytes, fixture.messages[2].bytes);
    for (std::size_t k : {1u, 3u}) {
        MessageRecord expected = fixture.messages[k];
        expected.bytes[0] = 0;
        expected.bytes[165] = 0;
        expected.bytes[177] = 0;
        expected.setToUser(0);
        expected.setFromUser(0);
        EXPECT_EQ(onDisk[k].bytes, expected.bytes) << "record " << k;   // characters stay behind the lengths
    }

    const std::vector<std::string> expectedLines = {
        "  \xC2\xBB Message To [2] From [-2], Dated [07/04/96] at [09:05:00 PM] Deleted...",
        "\xC2\xBB Blown up",
        "  \xC2\xBB Message To [2] From [1], Dated [07/04/96] at [09:05:00 PM] Deleted...",
        "hello",
    };
    EXPECT_EQ(screenLines(), expectedLines);
    const auto logLines = test::splitLines(test::readFileText(log));
    ASSERT_GE(logLines.size(), 3u + expectedLines.size());
    EXPECT_EQ(std::vector<std::string>(logLines.begin() + 3, logLines.begin() + 3 + 4), expectedLines);
}

TEST_F(MessagesTest, DeleteMessagesToDoesNothingOnAPlaceholderOnlyFile) {
    open();
    captureScreen();
    // Player 1 is the placeholder's own recipient, so a deletion that included record 0 would be
    // caught here.
    DeleteMessagesTo(game, 1);
    EXPECT_EQ(messages()[0].bytes, fixture.messages[0].bytes);
    EXPECT_TRUE(screenLines().empty());
}

TEST_F(MessagesTest, AMessageFileThatIsNotOpenEndsTheRunWithCode4) {
    files.write(fixture);
    settings.PathToTW = test::MemoryGame::kDirectory;
    ASSERT_TRUE(OpenConfig(game, settings));
    captureScreen();
    EXPECT_EQ(test::catchFailure([&] { AppendMessage(game, test::makeMessage(1, 0, "x")); }).exitCode, 4);
    const auto lines = screenLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "**ERROR** [103] - File not open.");
    EXPECT_EQ(lines[1], "This error occurred: RESETTING " + files.path("TWSMF.DAT") + " in FindEmptyMessage()");
    MessageRecord m;
    captureScreen();
    EXPECT_EQ(test::catchFailure([&] { WriteAlien(game, -1, m); }).exitCode, 1);
    EXPECT_EQ(screenLines().at(1), "Negative Record Number passed to WriteAlien() - Record #-1");
}

TEST_F(MessagesTest, EachJournalAppendAddsOneStampedRecordAtTheEnd) {
    fixture.journal = {test::makeJournalEntry("yesterday")};
    open();
    AppendJournal(game, "~B~iTHE RAVUVADU~b~i have been unleashed in this universe...");
    // Cut to 160 characters like a message text. The entry before it keeps its colour codes, which
    // are stored as they are.
    AppendJournal(game, std::string(170, 'x'));
    const auto onDisk = journal();
    ASSERT_EQ(onDisk.size(), 3u);
    EXPECT_EQ(onDisk[0].bytes, fixture.journal[0].bytes);
    EXPECT_EQ(onDisk[1].text(), "~B~iTHE RAVUVADU~b~i have been unleashed in this universe...");
    EXPECT_EQ(onDisk[2].text(), std::string(160, 'x'));
    for (std::size_t k : {1u, 2u}) {
        EXPECT_EQ(onDisk[k].entryTime(), "09:05:00 PM");
        EXPECT_EQ(onDisk[k].entryDate(), gameDateText(game.config));
    }
}

TEST_F(MessagesTest, AJournalThatDidNotOpenFailsTheAppendWithCode1) {
    fixture.omit = {"TWOPENG.DAT"};
    files.write(fixture);
    files.disk.makeDirectory(files.path("TWOPENG.DAT"));   // opening it fails with a code other than 2
    settings.PathToTW = test::MemoryGame::kDirectory;
    ASSERT_TRUE(OpenConfig(game, settings));
    OpenHostFiles(game);
    captureScreen();
    EXPECT_EQ(test::catchFailure([&] { AppendJournal(game, "x"); }).exitCode, 1);
    const auto lines = screenLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "**ERROR** [103] - File not open.");
    EXPECT_EQ(lines[1], "This error occurred: SEEKING During WRITE, Record #0, " + files.path("TWOPENG.DAT"));
}

}  // namespace
}  // namespace rv
