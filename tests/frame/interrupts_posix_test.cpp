// Ctrl-C sent by another process while the program waits for the operator's answer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "frame/console.h"
#include "frame/program.h"
#include "support/platform.h"

namespace rv {
namespace {

// Ctrl-C while the program waits for the operator's answer ends it too, at the next line.
TEST(Interrupts, CtrlCAtAPromptIsNotHeldUntilEnter) {
    EXPECT_EXIT(std::exit(runProgram([] {
            startFrame();
            setConsoleTarget({rv::test::scratchStream(), false});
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

}  // namespace
}  // namespace rv
