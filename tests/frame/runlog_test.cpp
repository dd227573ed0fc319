/*
 * Checks the run log byte for byte: the tests open a log in a temporary directory, write through
 * the calls that also print, then read the file back and compare. The log options, the open log
 * and the console target are state shared by the whole process, so the fixture closes and resets
 * after each test. Options have to be set before openLog, because the header is written there in
 * the colours then in force, and closeLog adds one more separator that the expected texts must
 * include.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "console_capture.h"
#include "frame/console.h"
#include "frame/cp437.h"
#include "frame/runlog.h"
#include "support/platform.h"

namespace rv {
namespace {

using test::ConsoleCapture;
using test::readFile;
using test::writeFile;

const std::string E = "\x1b";
const std::string kSep = separatorLine();

// The log name is plain concatenation, so the directory text is taken to end in a separator.
// Members are initialised in this order, which lets log use dir.
struct RunLog : ::testing::Test {
    std::string dir = test::makeTempDir();
    std::string log = dir + kLogFileName;
    ConsoleCapture screen{false};
    // Closes before resetting, since the closing line is coloured by the options still in force.
    // It also runs after a failed ASSERT, and closing twice does no harm.
    void TearDown() override {
        closeLog();
        setLogOptions({});
    }
};

TEST_F(RunLog, HeaderFollowsAnsiInLogAndFresh) {
    const std::string plainHeader = kSep + "\r\n12/20/95 - 07:15:02 AM\r\n" + kSep + "\r\n";
    // Yellow stays on across the time's line end, and nothing returns to grey until the closing
    // line.
    const std::string ansiHeader = lightBlue() + kSep + "\r\n" + yellow() + "12/20/95" + green() + " - " + yellow() +
                                   "07:15:02 AM\r\n" + lightBlue() + kSep + "\r\n";
    struct Case { bool exists, fresh, ansi; std::string expected; };
    const std::vector<Case> cases = {
        {true, false, false, "old\r\n" + plainHeader},
        {true, true, false, plainHeader},
        {false, false, false, plainHeader},
        {false, true, true, ansiHeader},
        {true, false, true, "old\r\n" + ansiHeader},
    };
    for (const Case& c : cases) {
        // The case before left its file here, and the cases with exists false need a start without
        // one.
        std::remove(log.c_str());
        if (c.exists) writeFile(log, "old\r\n");
        setLogOptions({true, c.ansi});
        openLog(log, c.fresh, "12/20/95", "07:15:02 AM");
        EXPECT_TRUE(logIsOpen());
        closeLog();
        const std::string closing = c.ansi ? lightBlue() + kSep + lightGrey() + "\r\n" : kSep + "\r\n";
        EXPECT_EQ(readFile(log), c.expected + closing) << c.exists << c.fresh << c.ansi;
        EXPECT_FALSE(logIsOpen());
    }
}

TEST_F(RunLog, WriteLineCopiesToTheLogOnlyWhenAllowed) {
    struct Case { bool toLog, enableLogging; bool inLog; };
    const std::vector<Case> cases = {
        {true, true, true},
        {false, true, false},
        {true, false, false},
    };
    for (const Case& c : cases) {
        std::remove(log.c_str());
        setLogOptions({true, false});
        openLog(log, true, "01/01/95", "12:00:00 AM");
        // Logging is switched only after the header is written, so the case tests writeLine's own
        // decision and not whether the log opened.
        setLogOptions({c.enableLogging, false});
        writeLine(green() + kArrow + " Sorting Space Lanes...", true, c.toLog);
        screen.take();
        setLogOptions({true, false});
        closeLog();
        std::string text = readFile(log);
        // The arrow is looked for as the UTF-8 bytes C2 BB, the form it has in the log.
        EXPECT_EQ(text.find("\xC2\xBB Sorting Space Lanes...\r\n") != std::string::npos, c.inLog)
            << c.toLog << c.enableLogging;
    }
}

TEST_F(RunLog, ProgressLineReachesTheLogAsBareOrColouredText) {
    for (bool ansi : {false, true}) {
        std::remove(log.c_str());
        setLogOptions({true, ansi});
        openLog(log, true, "01/01/95", "12:00:00 AM");
        // Read while the log is open, so the header must already have reached the disk; all that
        // follows this size is the progress line.
        std::size_t headerSize = readFile(log).size();
        writeLine(green() + "half ", false);
        // The first call leaves the line open and this one ends it, so both the log and the screen
        // get one line.
        writeLine(yellow() + "7", true);
        std::string line = readFile(log).substr(headerSize);
        EXPECT_EQ(line, ansi ? green() + "half " + yellow() + "7\r\n" : "half 7\r\n");
        EXPECT_EQ(screen.take(), "half 7\n");
        closeLog();
    }
}

// Beside a screen sent in pieces the log's lines wait for the next step that leaves a trace:
// here writeGatheredLog (a commit), else the close.
TEST_F(RunLog, BesideAGatheredScreenLinesWaitForTheNextStep) {
    std::FILE* quiet = rv::test::scratchStream();
    setConsoleTarget({quiet, false, true});
    setLogOptions({true, false});
    openLog(log, true, "01/01/95", "12:00:00 AM");
    const std::string header = readFile(log);
    writeLine(green() + "one");
    writeLine("two");
    EXPECT_EQ(readFile(log), header);
    EXPECT_EQ(writeGatheredLog(), 0);
    EXPECT_EQ(readFile(log), header + "one\r\ntwo\r\n");
    writeLine("three");
    closeLog();
    EXPECT_EQ(readFile(log), header + "one\r\ntwo\r\nthree\r\n" + kSep + "\r\n");
    // The console is pointed away from the stream before it is closed, so no later output goes to
    // a closed file.
    setConsoleTarget({});
    std::fclose(quiet);
}

TEST_F(RunLog, LogThatCannotBeCreatedSwallowsLines) {
    openLog(dir + "missing/" + kLogFileName, false, "01/01/95", "12:00:00 AM");
    EXPECT_FALSE(logIsOpen());
    writeLine("still on screen", true, true);
    EXPECT_EQ(screen.take(), "still on screen\n");
    // writeLine drops the failure and still prints, while a direct writeLogLine reports it as a
    // nonzero result.
    EXPECT_NE(writeLogLine("x", true), 0);
    closeLog();  // nothing to close; must not fail
}

TEST_F(RunLog, CloseLogWritesItsLineOnce) {
    setLogOptions({true, false});
    openLog(log, true, "01/01/95", "12:00:00 AM");
    closeLog();
    closeLog();
    // Two separators frame the header and the third is the closing line; a second close that wrote
    // again would add a fourth.
    EXPECT_EQ(readFile(log), kSep + "\r\n01/01/95 - 12:00:00 AM\r\n" + kSep + "\r\n" + kSep + "\r\n");
}

TEST(ElapsedText, TwoDecimalsWithThousandsAndNoBlanks) {
    struct Case { double ms; const char* number; };
    const std::vector<Case> cases = {
        {65, "65.00"}, {12345.67, "12,345.67"}, {1234567.891, "1,234,567.89"}, {0.004, "0.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(elapsedText(c.ms),
                  red() + kArrow + " Elapsed Time: " + lightRed() + c.number + red() + " milliseconds...");
}

TEST_F(RunLog, ReportElapsedGoesToScreenAndLog) {
    setLogOptions({true, false});
    openLog(log, true, "01/01/95", "12:00:00 AM");
    startElapsedClock();
    reportElapsed();
    closeLog();
    const std::regex line("\xC2\xBB Elapsed Time: [0-9,]+\\.[0-9]{2} milliseconds\\.\\.\\.");
    std::string shown = screen.take();
    // The final line feed is cut off because regex_match must match the whole text. With nothing
    // shown, the length wraps round, substr gives an empty text and the match fails.
    EXPECT_TRUE(std::regex_match(shown.substr(0, shown.size() - 1), line)) << shown;
    std::string logged = readFile(log);
    std::size_t at = logged.find("\xC2\xBB Elapsed");
    // Must stop here if the line is absent, as substr from npos would throw.
    ASSERT_NE(at, std::string::npos);
    EXPECT_TRUE(std::regex_match(logged.substr(at, logged.find("\r\n", at) - at), line)) << logged;
}

}  // namespace
}  // namespace rv
