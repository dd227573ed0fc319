/*
 * Checks how a program ends, how it reacts to signals and how it reads its command line. The exit
 * and interrupt tests run each case in a death-test child that must end with a given exit code,
 * and the parent then reads the log the child left on disk. The parent picks the log's path before
 * the child starts, so that both use the same one. The command line tests call the option readers
 * in the test process with argument arrays built from tables, and the last test captures the
 * console to examine the answers to help and version.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "console_capture.h"
#include "support/fixture.h"
#include "frame/checkpoint.h"
#include "frame/console.h"
#include "frame/dasharguments.h"
#include "frame/failure.h"
#include "frame/program.h"
#include "frame/runlog.h"
#include "support/platform.h"

namespace rv {
namespace {

using test::readFile;

// kHeader is built from kSep, which works because the constants of one source file are initialised
// in the order they stand.
const std::string kSep = separatorLine();
const std::string kHeader = kSep + "\r\n01/01/95 - 12:00:00 AM\r\n" + kSep + "\r\n";

// Keeps the child's output away from the test results. Nothing sets the target back, as this runs
// in a death-test child that ends with its case.
void quietScreen() { setConsoleTarget({rv::test::scratchStream(), false}); }

// Date and time are fixed texts, so the start of the log can be compared with kHeader byte for
// byte.
void openPlainLog(const std::string& log) {
    quietScreen();
    setLogOptions({true, false});
    openLog(log, true, "01/01/95", "12:00:00 AM");
}

// However the program ends, the handlers run once in their order, then the log is closed once.
TEST(ExitSequence, RunsOnceWhicheverWayTheProgramEnds) {
    struct Case { const char* name; void (*end)(); int code; };
    // The failure case spells out its int return type because its body has no return statement to
    // deduce one from. The std::exit case ends the program without going through runProgram at
    // all.
    const std::vector<Case> cases = {
        {"the runner's end", [] { std::exit(runProgram([] { return 99; })); }, 99},
        {"a failure", [] { std::exit(runProgram([]() -> int { failProgram(7); })); }, 7},
        {"std::exit", [] { std::exit(0); }, 0},
    };
    for (const Case& c : cases) {
        // makeTempDir ends its path with a separator, so the file name is appended as it is. A new
        // directory for each case keeps the log of an earlier one out of the comparison.
        std::string log = test::makeTempDir() + kLogFileName;
        // The block runs in a child process, since the exits under test would otherwise end the
        // test program itself.
        EXPECT_EXIT(
            {
                openPlainLog(log);
                addExitHandler([&] { writeLogLine("first", true); });
                addExitHandler([] { writeLogLine("second", true); });
                writeLine("work", true, true);
                c.end();
            },
            ::testing::ExitedWithCode(c.code), "")
            << c.name;
        // The whole text is compared, so a handler that ran twice, in the reverse order
        // std::atexit uses, or after the closing separator would show.
        EXPECT_EQ(readFile(log), kHeader + "work\r\nfirst\r\nsecond\r\n" + kSep + "\r\n") << c.name;
    }
}

// A deferred Ctrl-C or SIGTERM ends the program at the next check point outside a record write.
TEST(Interrupts, EndTheProgramBetweenWritesOnly) {
    // The codes are 128 plus the signal number: SIGINT is 2 and gives 130, SIGTERM is 15 and gives
    // 143.
    struct Case { const char* name; void (*run)(); int code; };
    const std::vector<Case> cases = {
        {"inside a write",
         [] {
             // The write is entered before the signal is raised, so the line "inside" must still
             // reach the log. The program then has to end before "after" is written.
             enterCriticalWrite();
             std::raise(SIGINT);
             writeLine("inside", true, true);
             leaveCriticalWrite();
             writeLine("after", true, true);
         },
         130},
        {"before a line",
         [] {
             std::raise(SIGTERM);
             writeLine("after", true, true);
         },
         143},
        {"in a long loop",
         [] {
             std::raise(SIGINT);
             // A long loop may write no lines for a while, so it needs a check point of its own.
             // The line after it would show in the log if the program went on.
             betweenRecords();
             writeLogLine("after", true);
         },
         130},
    };
    for (const Case& c : cases) {
        std::string log = test::makeTempDir() + kLogFileName;
        EXPECT_EXIT(
            {
                std::exit(runProgram([&] {
                    // This has to come before the signal: under its default action the signal
                    // would kill the child, and ExitedWithCode accepts nothing but a normal exit.
                    startFrame();
                    openPlainLog(log);
                    c.run();
                    return 0;
                }));
            },
            ::testing::ExitedWithCode(c.code), "")
            << c.name;
        std::string text = readFile(log);
        EXPECT_EQ(text.find("after"), std::string::npos) << c.name;
        // Two truth values are compared: the line must be present in the first case and absent
        // from the others.
        EXPECT_EQ(text.find("inside") != std::string::npos, std::string(c.name) == "inside a write");
        EXPECT_TRUE(text.ends_with(kSep + "\r\n")) << c.name;
    }
}

// -h and --help, --version and the program's own options are read wherever they stand; the
// DOS switches and name:value parameters are no options; any other "--" argument is unknown.
TEST(CommandLine, OptionsAreReadAndUnknownOnesNamed) {
    struct Case {
        std::vector<const char*> args;
        KnownOptions known;
        RunOptions expected;
    };
    // The two sets differ, so the same argument can be known to one program and unknown to the
    // other: --check is read for the editor and reported for the batch program.
    const KnownOptions batch = kBatchOptions, editor{.check = true};
    const std::vector<Case> cases = {
        {{"/K", "-NOIDLE", "USER:3", "@params.txt", "-path:c:\\tw2"}, batch, {}},
        {{"-h"}, batch, {.help = true}},
        {{"/K", "--help"}, batch, {.help = true}},
        {{"--version"}, editor, {.version = true}},
        {{"-q", "/NOIDLE"}, batch, {.quiet = true}},
        {{"--quiet", "--dry-run"}, batch, {.quiet = true, .dryRun = true}},
        {{"--check"}, editor, {.check = true}},
        {{"--check"}, batch, {.unknown = "--check"}},
        {{"--discard-cut-run", "-q"}, batch, {.quiet = true, .discardCutRun = true}},
        {{"--discard-cut-run"}, editor, {.unknown = "--discard-cut-run"}},
        {{"-q", "--dry-run"}, editor, {.unknown = "--dry-run"}},    // -q is no option there: ignored
        {{"--dryrun", "--bogus"}, batch, {.unknown = "--dryrun"}},  // the first one is named
        {{"--help", "--bogus"}, batch, {.help = true, .unknown = "--bogus"}},
        {{"--"}, batch, {.unknown = "--"}},
    };
    for (const Case& c : cases) {
        // The program name takes index 0, as in main. Unlike main's argv the vector has no null
        // pointer at its end, so the count passed along is the only bound.
        std::vector<char*> argv{const_cast<char*>("PROGRAM")};
        for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
        const RunOptions o = readRunOptions(c.known, static_cast<int>(argv.size()), argv.data());
        std::string line;
        for (const char* a : c.args) line += std::string(" ") + a;
        EXPECT_EQ(o.help, c.expected.help) << line;
        EXPECT_EQ(o.version, c.expected.version) << line;
        EXPECT_EQ(o.quiet, c.expected.quiet) << line;
        EXPECT_EQ(o.dryRun, c.expected.dryRun) << line;
        EXPECT_EQ(o.check, c.expected.check) << line;
        EXPECT_EQ(o.discardCutRun, c.expected.discardCutRun) << line;
        // Help and an unknown option can both be set. Which of them wins is settled in
        // answerWithoutRunning, not here.
        EXPECT_EQ(o.unknown, c.expected.unknown) << line;
    }
}

// A program refuses a single-dash argument that is none of -h, -q (where it takes --quiet), the
// DOS switches and, where it takes them, name:value parameters; the first refused one is named.
TEST(CommandLine, AProgramRefusesASingleDashArgumentItDoesNotKnow) {
    struct Case {
        std::vector<const char*> args;
        ProgramInfo info;
        // Empty when the program accepts all the arguments.
        const char* refused;
        const char* longForm;   // the "--" option the refused one stands for
    };
    ProgramInfo batch{"VELKEVNT", "", "", ""}, withParameters{"VELKUNIN", "", "", ""}, editor{"VELKCFG", "", "", ""};
    // The options are set before the table is built, because each Case holds its own copy of the
    // ProgramInfo.
    batch.options = withParameters.options = kBatchOptions;
    withParameters.parameters = true;
    editor.options = {.check = true};
    // Case is ignored for the DOS switches, so -K, -k and /NoIdle pass, but not for the program's
    // own options: -H is refused although -h is known.
    const std::vector<Case> cases = {
        {{"-h", "-q", "-K", "-noidle", "/NoIdle", "-k"}, batch, "", ""},
        {{"-path:c:\\tw2", "-@params.txt", "USER:3"}, withParameters, "", ""},
        {{"-path:c:\\tw2"}, batch, "-path:c:\\tw2", ""},
        {{"-dry-run"}, withParameters, "-dry-run", "--dry-run"},
        {{"-quiet", "-help"}, batch, "-quiet", "--quiet"},
        {{"-version"}, editor, "-version", "--version"},
        {{"-check"}, editor, "-check", "--check"},
        {{"-check"}, batch, "-check", ""},
        {{"-q"}, editor, "-q", ""},
        {{"-H"}, batch, "-H", ""},
        {{"-"}, batch, "-", ""},
        {{"--bogus", "-x"}, batch, "--bogus", ""},   // the first one is named, whichever its kind
        {{"-x", "--bogus"}, batch, "-x", ""},
    };
    for (const Case& c : cases) {
        std::vector<char*> argv{const_cast<char*>("PROGRAM")};
        std::string line;
        for (const char* a : c.args) {
            argv.push_back(const_cast<char*>(a));
            line += std::string(" ") + a;
        }
        // Stricter than readRunOptions, which ignores -q for the editor where this call refuses
        // it.
        const RunOptions o = readProgramOptions(c.info, static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(o.unknown, c.refused) << c.info.name << line;
        // The long form depends on the program: -check leads to --check in the editor and to
        // nothing in the batch program.
        EXPECT_EQ(longFormOf(c.info.options, o.unknown), c.longForm) << c.info.name << line;
    }
}

TEST(CommandLine, HelpAndVersionAreAnsweredAndAnUnknownOptionRefused) {
    // The four texts are the name, the purpose, the files and the program's own exit codes. The
    // help is searched for them below.
    ProgramInfo info{"VELKRSET", "Gives every race player its turns.", "TWUSER.DAT  player records\nRAVUVADU.LOG",
                     "0  normal end\n1  configuration unreadable"};
    info.options = kBatchOptions;
    info.parameters = true;
    test::ConsoleCapture screen(false);

    EXPECT_EQ(answerWithoutRunning(info, {.version = true}), 0);
    EXPECT_EQ(screen.take(), std::string("VELKRSET 2.0\n") + kLicence + "\n");
    // No value means there was nothing to answer and the program should run. A number is the exit
    // code to end with.
    EXPECT_EQ(answerWithoutRunning(info, {.quiet = true}), std::nullopt);
    // The unknown option outweighs the request for help, so a mistyped command line is not
    // answered with success.
    EXPECT_EQ(answerWithoutRunning(info, {.help = true, .unknown = "--bogus"}), 2);
    // take() returns everything since the take before, so this also shows that the --quiet call
    // wrote nothing.
    EXPECT_EQ(screen.take(), "");   // the refusal goes to standard error only

    EXPECT_EQ(answerWithoutRunning(info, {.help = true}), 0);
    const std::string shown = screen.take();
    // With start position 0, rfind can match at the very beginning and nowhere else, so this tests
    // for a prefix.
    EXPECT_EQ(shown.rfind("Usage: VELKRSET [OPTION]... [NAME:VALUE]... [@FILE]\nGives every race player its turns.\n", 0),
              0u)
        << shown;
    // Codes 2, 75 and 130 are not in info, so the help has to add them. The line feed before and
    // the space after keep a number inside other text from matching.
    for (const char* part : {"-q, --quiet", "--dry-run", "--discard-cut-run", "-h, --help", "--version", "NOIDLE", "NAME:VALUE",
                             "Files:\nTWUSER.DAT  player records\nRAVUVADU.LOG\n",
                             "Exit codes:\n0  normal end\n1  configuration unreadable\n2 ", "\n75 ", "\n130 "})
        EXPECT_NE(shown.find(part), std::string::npos) << part;
    // kBatchOptions does not take --check, so the help must not offer it.
    EXPECT_EQ(shown.find("--check"), std::string::npos);
    EXPECT_EQ(shown.find('\r'), std::string::npos);
    for (const std::string& line : test::splitLines(shown)) EXPECT_LE(line.size(), 80u) << line;
}

}  // namespace
}  // namespace rv
