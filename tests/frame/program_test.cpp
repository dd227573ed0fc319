#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "console_capture.h"
#include "frame/banner.h"
#include "frame/console.h"
#include "frame/failure.h"
#include "frame/program.h"
#include "frame/runlog.h"

namespace rv {
namespace {

using test::readFile;

const std::string kSep = separatorLine();
const std::string kHeader = kSep + "\r\n01/01/95 - 12:00:00 AM\r\n" + kSep + "\r\n";

void quietScreen() { setConsoleTarget({std::tmpfile(), false}); }

void openPlainLog(const std::string& log) {
    quietScreen();
    setLogOptions({true, false});
    openLog(log, true, "01/01/95", "12:00:00 AM");
}

// However the program ends, the handlers run once in their order, then the log is closed once.
TEST(ExitSequence, RunsOnceWhicheverWayTheProgramEnds) {
    struct Case { const char* name; void (*end)(); int code; };
    const std::vector<Case> cases = {
        {"the runner's end", [] { std::exit(runProgram([] { return 99; })); }, 99},
        {"a failure", [] { std::exit(runProgram([]() -> int { failProgram(7); })); }, 7},
        {"std::exit", [] { std::exit(0); }, 0},
    };
    for (const Case& c : cases) {
        std::string log = test::makeTempDir() + kLogFileName;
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
        EXPECT_EQ(readFile(log), kHeader + "work\r\nfirst\r\nsecond\r\n" + kSep + "\r\n") << c.name;
    }
}

// A deferred Ctrl-C or SIGTERM ends the program at the next check point outside a record write.
TEST(Interrupts, EndTheProgramBetweenWritesOnly) {
    struct Case { const char* name; void (*run)(); int code; };
    const std::vector<Case> cases = {
        {"inside a write",
         [] {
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
             releaseTimeSlice();
             writeLogLine("after", true);
         },
         130},
    };
    for (const Case& c : cases) {
        std::string log = test::makeTempDir() + kLogFileName;
        EXPECT_EXIT(
            {
                std::exit(runProgram([&] {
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
        EXPECT_EQ(text.find("inside") != std::string::npos, std::string(c.name) == "inside a write");
        EXPECT_EQ(text.substr(text.size() - kSep.size() - 2), kSep + "\r\n") << c.name;
    }
}

// Ctrl-C while the program waits for the operator's answer ends it too, at the next line.
TEST(Interrupts, CtrlCAtAPromptIsNotHeldUntilEnter) {
    EXPECT_EXIT(std::exit(runProgram([] {
            startFrame();
            quietScreen();
            int ends[2];
            if (pipe(ends) != 0) std::_Exit(3);
            std::FILE* answer = fdopen(ends[0], "r");  // never written to: waits like a silent operator
            alarm(10);                                  // a wait resumed after the signal ends by SIGALRM
            const pid_t program = getpid();
            if (fork() == 0) {
                while (getppid() == program) {          // keeps pressing Ctrl-C until the program ends
                    usleep(20000);
                    kill(program, SIGINT);
                }
                std::_Exit(0);
            }
            std::fgetc(answer);
            writeLine("after the prompt", true, true);
            std::_Exit(0);
            return 0;
        })),
        ::testing::ExitedWithCode(130), "");
}

TEST(HelpAndVersion, AnsweredWithoutTouchingAnything) {
    const ProgramInfo info{"VELKRSET", "Gives every race player its turns.", "TWUSER.DAT  player records\nRAVUVADU.LOG",
                           "0  normal end\n1  configuration unreadable"};
    struct Case { std::vector<const char*> args; bool answered; std::string expected; };
    const std::vector<Case> cases = {
        {{"VELKRSET", "--version"}, true, std::string("VELKRSET 2.0\n") + kLicence + "\n"},
        {{"VELKRSET", "/K", "--help"}, true, ""},
        {{"VELKRSET", "-h"}, false, ""},  // a name:value parameter H, not a request for help
        {{"VELKRSET", "/K", "-NOIDLE", "USER:3"}, false, ""},
        {{"VELKRSET"}, false, ""},
    };
    for (const Case& c : cases) {
        test::ConsoleCapture screen(false);
        std::vector<char*> argv;
        for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
        EXPECT_EQ(answerHelpOrVersion(info, static_cast<int>(argv.size()), argv.data()), c.answered);
        std::string shown = screen.take();
        if (!c.expected.empty() || !c.answered) {
            EXPECT_EQ(shown, c.expected);
            continue;
        }
        EXPECT_EQ(shown.rfind("VELKRSET 2.0: Gives every race player its turns.\n", 0), 0u) << shown;
        for (const char* part : {"Files:\nTWUSER.DAT  player records\nRAVUVADU.LOG\n",
                                 "Exit codes:\n0  normal end\n1  configuration unreadable\n75   another run holds", "\n130", "NOIDLE", "--dry-run"})
            EXPECT_NE(shown.find(part), std::string::npos) << part;
        EXPECT_EQ(shown.find('\r'), std::string::npos);
    }
}

}  // namespace
}  // namespace rv
