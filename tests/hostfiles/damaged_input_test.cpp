// Damaged game files: length bytes above their string's room, a configuration file cut short,
// and message and journal files ending in part of a record.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <functional>

#include "frame/clock.h"
#include "frame/console_capture.h"
#include "hostfiles/config.h"
#include "hostfiles/corprecord.h"
#include "hostfiles/hostfile.h"
#include "hostfiles/journalfile.h"
#include "hostfiles/messagefile.h"
#include "hostfiles/planetrecord.h"
#include "hostfiles/sectorrecord.h"
#include "hostfiles/shiprecord.h"
#include "hostfiles/session.h"
#include "settings/settings.h"
#include "support/fixture.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

// Sets the length byte and the characters of each string to the same value, so a string cut at its
// room must read as exactly that many copies of the byte.
template <typename Record>
Record allBytes(std::uint8_t b) {
    Record r;
    r.bytes.fill(b);
    return r;
}

// Every string of every record reads at most its room, whatever its length byte says, and
// what it reads are the bytes after the length byte.
TEST(DamagedRecords, NoStringReadsPastItsRoom) {
    // The offset only labels a failure. The field itself is reached through the record's own
    // accessor, and the room is both the cut-off and the expected length.
    struct Case {
        const char* field;
        std::size_t offset;
        std::size_t room;
        std::function<std::string(std::uint8_t)> read;   // the field of a record filled with one byte
    };
    // A string takes one length byte plus its room, which is how the offsets follow from each
    // other: a ship's name with room 45 fills bytes 0 to 45, its createdStamp with room 30 fills
    // 46 to 76, and its password starts at 77.
    const Case cases[] = {
        {"realName", 0, 41, [](std::uint8_t b) { return allBytes<UserRecord>(b).realName(); }},
        {"alias", 42, 41, [](std::uint8_t b) { return allBytes<UserRecord>(b).alias(); }},
        {"nebula", 0, 41, [](std::uint8_t b) { return allBytes<SectorRecord>(b).nebula(); }},
        {"beacon", 42, 41, [](std::uint8_t b) { return allBytes<SectorRecord>(b).beacon(); }},
        {"port name", 0, 41, [](std::uint8_t b) { return allBytes<PortRecord>(b).name(); }},
        {"planet name", 0, 41, [](std::uint8_t b) { return allBytes<PlanetRecord>(b).name(); }},
        {"creatorName", 42, 41, [](std::uint8_t b) { return allBytes<PlanetRecord>(b).creatorName(); }},
        {"ship name", 0, 45, [](std::uint8_t b) { return allBytes<ShipRecord>(b).name(); }},
        {"createdStamp", 46, 30, [](std::uint8_t b) { return allBytes<ShipRecord>(b).createdStamp(); }},
        {"ship password", 77, 10, [](std::uint8_t b) { return allBytes<ShipRecord>(b).password(); }},
        {"corporation name", 0, 41, [](std::uint8_t b) { return allBytes<CorpRecord>(b).name(); }},
        {"ceoName", 42, 41, [](std::uint8_t b) { return allBytes<CorpRecord>(b).ceoName(); }},
        {"createdDate", 84, 8, [](std::uint8_t b) { return allBytes<CorpRecord>(b).createdDate(); }},
        {"corporation password", 93, 8, [](std::uint8_t b) { return allBytes<CorpRecord>(b).password(); }},
        {"message text", 0, 160, [](std::uint8_t b) { return allBytes<MessageRecord>(b).text(); }},
        {"sentTime", 165, 11, [](std::uint8_t b) { return allBytes<MessageRecord>(b).sentTime(); }},
        {"sentDate", 177, 8, [](std::uint8_t b) { return allBytes<MessageRecord>(b).sentDate(); }},
        {"journal text", 0, 160, [](std::uint8_t b) { return allBytes<JournalRecord>(b).text(); }},
        {"entryTime", 161, 11, [](std::uint8_t b) { return allBytes<JournalRecord>(b).entryTime(); }},
        {"entryDate", 173, 8, [](std::uint8_t b) { return allBytes<JournalRecord>(b).entryDate(); }},
    };
    for (const Case& c : cases) {
        // 0xFF is the largest length a byte can claim, and room + 1 the smallest that is too long.
        // For a room of 8 the second record is filled with 9s, and the read must give eight
        // characters of value 9, not nine.
        for (std::uint8_t b : {std::uint8_t{0xFF}, static_cast<std::uint8_t>(c.room + 1)})
            EXPECT_EQ(c.read(b), std::string(c.room, static_cast<char>(b))) << c.field << " at " << c.offset;
    }
}

struct DamagedGameFiles : ::testing::Test {
    GameSession game;
    Settings settings;
    test::TempDir dir;
    test::HostFixture fixture;
    test::ConsoleCapture screen{false};

    // The fixture has to be filled before writeHostDirectory, which puts it on disk. The two whole
    // messages and the one whole journal entry are the baseline for the torn tail test, which
    // expects three and two records after one append to each file.
    void SetUp() override {
        setWallClockForTest(LocalTime{2026, 12, 22, 21, 5, 0, 0});
        fixture.config = test::makeConfig(1000);
        fixture.users = {UserRecord{}, test::makePlayer("Ann", "Ann", 5)};
        fixture.messages = {test::makeMessage(1, 0, ""), test::makeMessage(1, 0, "to Ann")};
        fixture.journal = {test::makeJournalEntry("yesterday")};
        test::writeHostDirectory(fixture, dir.path);
        settings.PathToTW = dir.path.string();
    }
    // Runs after the configuration test too, where OpenConfig fails and OpenHostFiles is never
    // called.
    void TearDown() override {
        CloseHostFiles(game);
        setWallClockForTest(std::nullopt);
    }
    // Append mode leaves the whole records alone and puts the filler behind them. With n below the
    // record size the file ends in a torn record, and the non-zero filler would show if it were
    // read as data.
    void appendBytes(const char* name, std::size_t n) {
        std::FILE* f = std::fopen((dir.path / name).string().c_str(), "ab");
        for (std::size_t i = 0; i < n; ++i) std::fputc(0xEE, f);
        std::fclose(f);
    }
};

TEST_F(DamagedGameFiles, AConfigurationCutShortIsReportedAndNotUsed) {
    const fs::path config = dir.path / "TWCFIG.DAT";
    const std::vector<std::uint8_t> whole = test::readFileBytes(config);
    // An empty file, and the longest file that is still too short, one byte under a whole record.
    for (std::size_t size : {std::size_t{0}, ConfigRecord::size - 1}) {
        test::writeFileText(config, std::string(whole.begin(), whole.begin() + static_cast<long>(size)));
        EXPECT_FALSE(OpenConfig(game, settings)) << size;
        // The exact match on two lines also needs take() to have handed over the previous pass's
        // lines, or the second pass would see four.
        EXPECT_EQ(test::splitLines(screen.take()),
                  (std::vector<std::string>{"**ERROR** [100] - Disk read error.",
                                            "This error occurred: Reading " + config.generic_string()}));
    }
    // The file has to go first, because a directory cannot be created under a name a regular file
    // still holds.
    fs::remove(config);
    fs::create_directory(config);
    EXPECT_FALSE(OpenConfig(game, settings));
    // The system refuses a directory its own way: a read that fails with EISDIR, or (on
    // Windows) an open that is denied.
    const std::string refused = test::splitLines(screen.take()).at(0);
#ifdef _WIN32
    EXPECT_EQ(refused, "**ERROR** [5] - File access denied.");
#else
    EXPECT_EQ(refused, "**ERROR** [" + std::to_string(EISDIR) + "] - Unknown.");
#endif
}

// A torn last record is never read as a record; the next append takes its place.
TEST_F(DamagedGameFiles, ATornTailOfTheMessageOrJournalFileIsOverwrittenNotRead) {
    // One byte short of a record, the longest tail that must still not count as a message. Both
    // tails are added before the game opens its files.
    appendBytes("TWSMF.DAT", MessageRecord::size - 1);
    appendBytes("TWOPENG.DAT", 50);
    ASSERT_TRUE(OpenConfig(game, settings));
    OpenHostFiles(game);
    EXPECT_EQ(MessageFileSize(game), 2);
    EXPECT_EQ(FindEmptyMessage(game), 0);
    // Runs while the tail is still torn, before AppendMessage writes over it.
    DeleteMessagesTo(game, 7);
    const MessageRecord m = test::makeMessage(1, 0, "appended");
    AppendMessage(game, m);
    AppendJournal(game, "today");
    const auto messages = test::readRecords<MessageRecord>(dir.path / "TWSMF.DAT");
    // The new record covers the size - 1 torn bytes and adds one more. Had it gone behind the
    // tail, the file would be 4 * size - 1 bytes long.
    EXPECT_EQ(fs::file_size(dir.path / "TWSMF.DAT"), 3 * MessageRecord::size);
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[2].bytes, m.bytes);
    const auto journal = test::readRecords<JournalRecord>(dir.path / "TWOPENG.DAT");
    // Here the 50 torn bytes are covered and the rest of the record extends the file to exactly
    // two records.
    EXPECT_EQ(fs::file_size(dir.path / "TWOPENG.DAT"), 2 * JournalRecord::size);
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[1].text(), "today");
}

}  // namespace
}  // namespace rv
