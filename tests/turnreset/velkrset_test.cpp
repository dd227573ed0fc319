// VELKRSET run for real on small host directories: the records byte by byte, the screen and
// the plain-text run log line by line, and the failures that end it.
#include <gtest/gtest.h>

#include <regex>

#include "hostfiles/userrecord.h"
#include "support/fixture.h"
#include "support/settingsfixture.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

// The alternation starts and ends with a dash: 79 characters, 40 dashes and 39 equals signs.
const std::string kSeparator = [] {
    std::string s;
    for (int i = 0; i < 79; ++i) s += (i % 2 == 0) ? '-' : '=';
    return s;
}();

// The time of day in the log comes from this clock, 21:05 giving 09:05:00 PM, but the log's date
// is the game's own, 09/27/02, and not the clock's.
const std::map<std::string, std::string> kEnv{{"RAVUVADU_CLOCK", "2026-12-22T21:05:00"}, {"RAVUVADU_SEED", "1"}};

// Each test alters the fixture, lets run() turn it into files and compares those files with the
// fixture, which still holds the state before the run. A position in fixture.users is also the
// record number in TWUSER.DAT, so record 0 is only a filler.
struct TurnResetTest : ::testing::Test {
    test::TempDir dir;
    test::HostFixture fixture;

    // The game day is 1000, so a last-on day of 999 means yesterday and Cally's 1003 lies in the
    // future. The aliases fix the rule for who counts as the race: VELKARI in capitals anywhere in
    // the alias, so xVELKARI7 is in and Velkari 2 is out.
    void SetUp() override {
        fixture.config = test::makeConfig(1000);
        fixture.users = {
            UserRecord{},
            test::makePlayer("Kerr Avon   ", "VELKARI1", 1000, 3, 11),  // plays again: last on moves to 999
            test::makePlayer("Human", "Roj", 1000, 3, 12),             // not the race: untouched
            test::makePlayer("Cally", "xVELKARI7", 1003, 0, 13),       // serving a death delay
            test::makePlayer("Vila", "Velkari 2", 990, 1, 14),         // mixed case: not the race here
        };
        // The race's players belong to its corporation; Vila too, whose alias still does not count.
        fixture.corps = {CorpRecord{}, test::makeCorp("THE VELKARI PROVISIONAL GOVERNMENT", "Kerr Avon", 15)};
        for (std::size_t u : {1, 3, 4}) fixture.users[u].setCorpNumber(1);
        fixture.users[2].setCorpNumber(0);
        // Written here and not in run(), so that a test can remove, rename or change the settings
        // before it starts the program. With ANSIInLog off, log lines can be compared as plain
        // text.
        test::writeFileText(dir.path / "RAVUVADU.INI", test::cleanSettingsText({{"ANSIInLog", "N"}}));
    }

    // Writes the host files from the fixture again at every call, which undoes what an earlier run
    // did to the records. A test that needs the files as the last run left them, or that passes
    // arguments, calls runProgram itself.
    test::RunResult run() {
        test::writeHostDirectory(fixture, dir.path);
        return test::runProgram(test::programPath("turnreset/VELKRSET"), dir.path, {}, kEnv);
    }
    // Reads record k from disk, under the upper-case file name only. The size check is an EXPECT
    // because an ASSERT cannot be used in a function that returns a value; after a short read the
    // remaining bytes keep their defaults.
    UserRecord user(std::size_t k) {
        UserRecord u;
        auto bytes = test::fileRecord(dir.path / "TWUSER.DAT", UserRecord::size, k);
        EXPECT_EQ(bytes.size(), UserRecord::size);
        std::copy(bytes.begin(), bytes.end(), u.bytes.begin());
        return u;
    }
    std::vector<std::string> logLines() { return test::splitLines(test::readFileText(dir.path / "RAVUVADU.LOG")); }
};

// The elapsed time differs from run to run; everything else of the line is fixed.
std::string maskElapsed(const std::string& line) {
    // Only a number with two decimals and optional thousands commas is masked, so "Elapsed Time:
    // 1,234.56 milliseconds..." becomes "Elapsed Time: N milliseconds...". A time in another
    // format stays as it is and fails the comparison.
    return std::regex_replace(line, std::regex("Elapsed Time: [0-9,]+\\.[0-9]{2} "), "Elapsed Time: N ");
}

TEST_F(TurnResetTest, ResetsRacePlayersAndLeavesEveryOtherByte) {
    const test::RunResult r = run();
    ASSERT_EQ(r.exitCode, 0) << r.output;

    // The expected record is the original with just the reset fields changed, so comparing all
    // bytes also proves that nothing else in the record moved.
    UserRecord expected1 = fixture.users[1];
    expected1.setTurnsLeft(250);
    expected1.setLastOnDay(999);
    EXPECT_EQ(user(1).bytes, expected1.bytes);
    EXPECT_EQ(user(2).bytes, fixture.users[2].bytes);
    // Cally's last-on day stays at 1003: moving it back to 999 would end the death delay early.
    // Only the turns change.
    UserRecord expected3 = fixture.users[3];
    expected3.setTurnsLeft(250);
    EXPECT_EQ(user(3).bytes, expected3.bytes);
    EXPECT_EQ(user(4).bytes, fixture.users[4].bytes);

    // The name is stored with trailing blanks, yet the line must read "Kerr Avon's" without them.
    // The bytes C2 BB are the UTF-8 form of the » sign.
    const std::vector<std::string> body = {
        "\xC2\xBB Resetting VELKARI Players Turns...",
        "  \xC2\xBB Kerr Avon's turns left have been reset to 250 for today;",
        "    Last on was also set to 1 day ago, (999)...",
        "  \xC2\xBB Cally's turns left have been reset to 250 for today;",
        "    Player suffered Death Delay, Last on was NOT changed...",
        "\xC2\xBB Done...",
        "\xC2\xBB Elapsed Time: N milliseconds...",
    };
    std::vector<std::string> log = logLines();
    for (auto& line : log) line = maskElapsed(line);
    // Three opening lines, the seven body lines and one closing separator make eleven log lines
    // for this run.
    std::vector<std::string> expectedLog = {kSeparator, "09/27/02 - 09:05:00 PM", kSeparator};
    expectedLog.insert(expectedLog.end(), body.begin(), body.end());
    expectedLog.push_back(kSeparator);
    EXPECT_EQ(log, expectedLog);
    EXPECT_EQ(test::readFileText(dir.path / "RAVUVADU.LOG").find('\x1b'), std::string::npos);
    // The split lines no longer show how they ended, so the CR LF is looked for in the raw text.
    EXPECT_NE(test::readFileText(dir.path / "RAVUVADU.LOG").find("Turns...\r\n"), std::string::npos);

    // The screen carries the same lines below the banner, as plain text into a pipe.
    std::vector<std::string> screen = test::splitLines(r.output);
    for (auto& line : screen) line = maskElapsed(line);
    // The body is compared from the end of the output, so the banner may have any length; this
    // check keeps the iterator subtraction below within the vector.
    ASSERT_GE(screen.size(), body.size());
    EXPECT_EQ(std::vector<std::string>(screen.end() - static_cast<long>(body.size()), screen.end()), body);
    EXPECT_NE(r.output.find("THE RAVUVADU  v2.0."), std::string::npos);
    EXPECT_EQ(r.output.find('\x1b'), std::string::npos);
}

// The second start bypasses run() so that it works on the records the first one left. Kerr Avon's
// last-on day must still be 999 afterwards and not slip to 998, and the log must hold both runs
// one after the other.
TEST_F(TurnResetTest, RunningTwiceGivesTheSameRecordsAndTheLogGrows) {
    ASSERT_EQ(run().exitCode, 0);
    const auto firstRecords = test::readFileBytes(dir.path / "TWUSER.DAT");
    const auto firstLog = logLines();
    ASSERT_EQ(test::runProgram(test::programPath("turnreset/VELKRSET"), dir.path, {}, kEnv).exitCode, 0);
    EXPECT_EQ(test::readFileBytes(dir.path / "TWUSER.DAT"), firstRecords);
    const auto log = logLines();
    ASSERT_EQ(log.size(), 2 * firstLog.size());
    EXPECT_EQ(log[firstLog.size()], kSeparator);
    EXPECT_EQ(log[firstLog.size() + 1], "09/27/02 - 09:05:00 PM");
    EXPECT_EQ(log.back(), kSeparator);
}

// With only the filler record the seven log lines are the three opening ones, the two checked
// here, the elapsed time and the closing separator.
TEST_F(TurnResetTest, EmptyPlayerFileWritesOnlyTheFirstAndLastLines) {
    fixture.users = {UserRecord{}};
    ASSERT_EQ(run().exitCode, 0);
    const auto log = logLines();
    ASSERT_EQ(log.size(), 7u);
    EXPECT_EQ(log[3], "\xC2\xBB Resetting VELKARI Players Turns...");
    EXPECT_EQ(log[4], "\xC2\xBB Done...");
}

// The exit code equals the error number in the report, 2. The failure comes before any player
// record is changed.
TEST_F(TurnResetTest, MissingCorporationFileEndsWithCode2AndItsReport) {
    fixture.omit = {"TWCORP.DAT"};
    const test::RunResult r = run();
    EXPECT_EQ(r.exitCode, 2);
    const auto lines = test::splitLines(r.output);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "**ERROR** [2] - File not found.");
    EXPECT_EQ(lines.back(), std::string("This error occurred: OPENING TWCORP.DAT"));
    EXPECT_EQ(logLines().back(), kSeparator);   // the log still gets its closing line
    EXPECT_EQ(user(1).bytes, fixture.users[1].bytes);
}

// The two files start differently: the journal is created empty, the message file with 186 bytes
// already in it.
TEST_F(TurnResetTest, MissingJournalAndMessageFilesAreCreated) {
    fixture.omit = {"TWOPENG.DAT", "TWSMF.DAT"};
    ASSERT_EQ(run().exitCode, 0);
    EXPECT_EQ(fs::file_size(dir.path / "TWOPENG.DAT"), 0u);
    EXPECT_EQ(fs::file_size(dir.path / "TWSMF.DAT"), 186u);
}

// The player file holds records 0 to 4, so a user count of 6 makes record 5 the first that cannot
// be read. The program is started directly because run() would write the fixture's configuration
// over the changed one.
TEST_F(TurnResetTest, UserCountBeyondThePlayerFileStopsAtTheFirstMissingRecordAndWritesNothing) {
    test::writeHostDirectory(fixture, dir.path);
    ConfigRecord c = fixture.config;
    c.setUserCount(6);
    // Building the string from a range keeps the zero bytes of the record, where a conversion from
    // a C string would stop at the first one.
    test::writeFileText(dir.path / "TWCFIG.DAT", std::string(c.bytes.begin(), c.bytes.end()));
    const test::RunResult r = test::runProgram(test::programPath("turnreset/VELKRSET"), dir.path, {}, kEnv);
    // Here the exit code, 9, differs from the error number in the report, 100.
    EXPECT_EQ(r.exitCode, 9);
    const auto lines = test::splitLines(r.output);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3], "**ERROR** [100] - Disk read error.");
    EXPECT_EQ(lines[lines.size() - 2], std::string("This error occurred: READING Record #5, TWUSER.DAT"));
    EXPECT_EQ(lines.back(), "Nothing was written: the game is as it was before this run.");
    EXPECT_EQ(user(1).bytes, fixture.users[1].bytes);   // the records before it are not changed either
}

// Turns become 100 instead of the 250 of the settings file, which shows that the built-in values
// were used.
TEST_F(TurnResetTest, MissingSettingsFileRunsOnTheBuiltInValues) {
    fs::remove(dir.path / "RAVUVADU.INI");
    const test::RunResult r = run();
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(user(1).turnsLeft(), 100);
    // Built-in logging keeps the colour sequences in the log.
    const std::string log = test::readFileText(dir.path / "RAVUVADU.LOG");
    EXPECT_NE(log.find("\x1b[0;32;40m\xC2\xBB Resetting VELKARI Players Turns..."), std::string::npos);
}

// The omitted journal must be created as twopeng.dat, following the case of the files already
// there. An fs::exists check could not tell the two spellings apart on a file system that ignores
// case.
TEST_F(TurnResetTest, GameFilesInLowerCaseAreUsedUnderTheirOwnNames) {
    fixture.lowerCaseNames = true;
    fixture.omit = {"TWOPENG.DAT"};
    ASSERT_EQ(run().exitCode, 0);
    EXPECT_TRUE(test::holdsName(dir.path, "twopeng.dat"));
    EXPECT_FALSE(test::holdsName(dir.path, "TWOPENG.DAT"));
    EXPECT_FALSE(test::holdsName(dir.path, "TWUSER.DAT"));
    UserRecord u;
    // user() opens the upper-case name, so the record is read here by hand.
    auto bytes = test::fileRecord(dir.path / "twuser.dat", UserRecord::size, 1);
    std::copy(bytes.begin(), bytes.end(), u.bytes.begin());
    EXPECT_EQ(u.turnsLeft(), 250);
}

TEST_F(TurnResetTest, UniverseLargerThan5000SectorsIsRefusedBeforeAnyRecordIsWritten) {
    fixture.config.setSectorCount(5001);
    const test::RunResult r = run();
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("This universe has 5001 sectors; no more than 5000 are supported..."), std::string::npos)
        << r.output;
    EXPECT_EQ(user(1).bytes, fixture.users[1].bytes);
    // 5000 is the largest size accepted; the second run() writes the directory again with it and
    // must succeed.
    fixture.config.setSectorCount(5000);
    EXPECT_EQ(run().exitCode, 0);
}

TEST_F(TurnResetTest, LowerCaseSettingsAndLogFilesAreUsedUnderTheirOwnNames) {
    test::renameChangingCase(dir.path / "RAVUVADU.INI", dir.path / "ravuvadu.ini");
    // An existing log in lower case must be appended to: its old line stays first and the new
    // run's separator follows directly.
    test::writeFileText(dir.path / "ravuvadu.log", "earlier run\r\n");
    ASSERT_EQ(run().exitCode, 0);
    EXPECT_EQ(user(1).turnsLeft(), 250);  // the settings were read, not the built-in 100
    EXPECT_FALSE(test::holdsName(dir.path, "RAVUVADU.LOG"));
    const auto log = test::splitLines(test::readFileText(dir.path / "ravuvadu.log"));
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "earlier run");
    EXPECT_EQ(log[1], kSeparator);
}

TEST_F(TurnResetTest, HelpAndVersionTouchNoFile) {
    test::writeHostDirectory(fixture, dir.path);
    const auto before = test::readFileBytes(dir.path / "TWUSER.DAT");
    const test::RunResult help = test::runProgram(test::programPath("turnreset/VELKRSET"), dir.path, {"--help"}, kEnv);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("TWUSER.DAT"), std::string::npos);
    const test::RunResult version = test::runProgram(test::programPath("turnreset/VELKRSET"), dir.path, {"--version"}, kEnv);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_NE(version.output.find("VELKRSET"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir.path / "RAVUVADU.LOG"));
    EXPECT_EQ(test::readFileBytes(dir.path / "TWUSER.DAT"), before);
}

// A parameter file that cannot be opened still gives exit code 0, and the message, which names the
// file without its @, is the entire output: not even the banner appears.
TEST_F(TurnResetTest, MissingParameterFileEndsWithCode0BeforeAnythingElse) {
    test::writeHostDirectory(fixture, dir.path);
    const auto before = test::readFileBytes(dir.path / "TWUSER.DAT");
    const test::RunResult r = test::runProgram(test::programPath("turnreset/VELKRSET"), dir.path, {"@missing.txt"}, kEnv);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(test::splitLines(r.output), std::vector<std::string>{"Error opening parameter file: missing.txt."});
    EXPECT_FALSE(fs::exists(dir.path / "RAVUVADU.LOG"));
    EXPECT_EQ(test::readFileBytes(dir.path / "TWUSER.DAT"), before);
}

// What VELKCFG --check finds in the settings file is said at every run: a line each, right after
// the opening lines, on the screen and in the log, and counted at the end of the quiet line.
TEST_F(TurnResetTest, EachSettingsFindingIsALineOfTheRunAndCountedInTheQuietLine) {
    struct Case {
        const char* what;
        // Used as a regular expression. The = sign keeps the change to the setting itself and away
        // from other mentions of the key; an empty string means no change.
        const char* from;   // one change to the clean file
        const char* to;
        std::vector<std::string> lines;   // the run's "Settings: " lines
        const char* quietEnd;             // how the quiet line ends
        std::int16_t turns;               // the race player's turns after the run
    };
    // One misspelt key gives four findings: the unknown key, the missing one, and two that follow
    // from its reading as 0 and not as the built-in 100. The least turns allow one warp besides
    // the six kept for the way home: 7 times 3 is 21, 7 times 15 is 105.
    const std::vector<Case> cases = {
        {"clean", "", "", {}, "; exit code 0\n", 250},
        {"a misspelt key", "TurnsPerDay=", "TurnsPerDya=",
         {"Settings: line 75: unknown key TurnsPerDya (the nearest known key is TurnsPerDay)",
          "Settings: TurnsPerDay is missing from RAVUVADU.INI and reads as 0.",
          "Settings: TurnsPerDay=0: too few for a race ship of class 10, Havoc GunStar (3 turns a warp), to take a "
          "single roaming step; it needs at least 21, as 6 warps' turns are kept for the way home",
          "Settings: TurnsPerDay=0: too few for a race ship of class 16, Interdictor Cruisor (15 turns a warp), to "
          "take a single roaming step; it needs at least 105, as 6 warps' turns are kept for the way home"},
         "; exit code 0, 4 settings warnings\n", 0},
        {"a citadel past the top level", "InitialPlanetCitadel=6", "InitialPlanetCitadel=9",
         {"Settings: InitialPlanetCitadel=9: outside 0 to 6, the editor's range"},
         "; exit code 0, 1 settings warning\n", 250},
    };
    // Read once before the loop, so that each case changes the clean text and not the previous
    // case's.
    const std::string clean = test::readFileText(dir.path / "RAVUVADU.INI");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty expression would match at every position, so the clean case skips the
        // replacement. The check that follows makes sure the other patterns really matched
        // something.
        const std::string text = *c.from == '\0' ? clean : std::regex_replace(clean, std::regex(c.from), c.to);
        ASSERT_TRUE(*c.from == '\0' || text != clean);
        test::writeFileText(dir.path / "RAVUVADU.INI", text);
        // The log grows with every run; without this the fixed positions below would show the
        // first case's lines.
        fs::remove(dir.path / "RAVUVADU.LOG");
        const test::RunResult r = run();
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(user(1).turnsLeft(), c.turns);

        const std::vector<std::string> log = logLines();
        ASSERT_GT(log.size(), 3 + c.lines.size());
        EXPECT_EQ(std::vector<std::string>(log.begin() + 3, log.begin() + 3 + static_cast<long>(c.lines.size())), c.lines);
        EXPECT_EQ(log[3 + c.lines.size()], "\xC2\xBB Resetting VELKARI Players Turns...");
        const std::vector<std::string> screen = test::splitLines(r.output);
        const auto first = std::find(screen.begin(), screen.end(), "\xC2\xBB Resetting VELKARI Players Turns...");
        // Room is needed for the findings and for the blank line before them, or the iterators
        // below would run past the start.
        ASSERT_GE(first - screen.begin(), static_cast<long>(c.lines.size()) + 1);
        EXPECT_EQ(std::vector<std::string>(first - static_cast<long>(c.lines.size()), first), c.lines);
        EXPECT_EQ(*(first - static_cast<long>(c.lines.size()) - 1), "") << "the line after the banner";
        // Counted over the whole screen, so that a finding repeated or printed elsewhere is
        // noticed too.
        EXPECT_EQ(std::count_if(screen.begin(), screen.end(), [](const std::string& l) { return l.rfind("Settings: ", 0) == 0; }),
                  static_cast<long>(c.lines.size()));

        // Runs on the records just reset, with the same settings. Its output must be a single line
        // in which the findings appear only as a number, singular for one and left out for none.
        const test::SplitRun quiet = test::runProgramSplit(test::programPath("turnreset/VELKRSET"), dir.path, {"--quiet"}, kEnv);
        EXPECT_EQ(quiet.exitCode, 0);
        EXPECT_EQ(quiet.out.rfind("VELKRSET: game day 09/27/02: ", 0), 0u) << quiet.out;
        EXPECT_TRUE(quiet.out.ends_with(c.quietEnd)) << quiet.out;
        EXPECT_EQ(std::count(quiet.out.begin(), quiet.out.end(), '\n'), 1) << quiet.out;
    }
}

}  // namespace
}  // namespace rv
