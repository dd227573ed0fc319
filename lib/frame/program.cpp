// Start-up services of the batch programs, the exit sequence run once whichever way a
// program ends, and the deferral of Ctrl-C to the points between two record writes.
#include "frame/program.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "frame/clock.h"
#include "frame/console.h"
#include "frame/failure.h"
#include "frame/portable.h"
#include "frame/random.h"
#include "frame/runlog.h"

namespace rv {
namespace {

std::vector<std::function<void()>> exitHandlers;
std::size_t nextHandler = 0;
bool stopping = false;
bool finalStepsDone = false;
bool exitHookArmed = false;
bool runComplete = false;

volatile std::sig_atomic_t pendingSignal = 0;
int criticalDepth = 0;

// The exit handlers in the order registered, then the log's closing line, then the terminal.
// A handler that fails lets the rest still run.
void runExitSequence() {
    stopping = true;
    while (nextHandler < exitHandlers.size()) {
        std::function<void()> handler = exitHandlers[nextHandler++];
        try {
            handler();
        } catch (...) {
        }
    }
    if (!finalStepsDone) {
        finalStepsDone = true;
        if (logIsOpen()) closeLog();
        restoreConsole();
    }
    std::fflush(nullptr);
}

void runExitSequenceAtExit() { runExitSequence(); }

// A return from main or std::exit runs the sequence too.
void armExitHook() {
    if (exitHookArmed) return;
    exitHookArmed = true;
    std::atexit(runExitSequenceAtExit);
}

void deferSignal(int signal) { pendingSignal = signal; }

void deferInterrupts() { catchInterrupts(deferSignal); }

}  // namespace

void addExitHandler(std::function<void()> handler) {
    armExitHook();
    exitHandlers.push_back(std::move(handler));
}

int runProgram(const std::function<int()>& work) {
    armExitHook();
    int exitCode = 0;
    try {
        exitCode = work();
    } catch (const ProgramFailure& failure) {
        exitCode = failure.exitCode;
    } catch (const NameLookupFailure& failure) {
        // A file whose presence could not be told: a failure, never an absent file.
        writeLine(std::string("This error occurred: OPENING ") + failure.path + " (" + std::strerror(failure.error) + ")",
                  true, false);
        exitCode = 1;
    }
    runExitSequence();
    return exitCode;
}

void startFrame() {
    armExitHook();
    detectConsoleTarget();
    deferInterrupts();
    seedRandom();
    calibrateTimer();
    startElapsedClock();
}

void enterCriticalWrite() { ++criticalDepth; }

void markRunComplete() { runComplete = true; }

void leaveCriticalWrite() {
    if (criticalDepth > 0) --criticalDepth;
    stopIfInterrupted();
}

void stopIfInterrupted() {
    int signal = pendingSignal;
    if (signal != 0 && criticalDepth == 0 && !stopping && !runComplete) {
        pendingSignal = 0;
        failProgram(128 + signal, 0, signal == SIGINT ? "interrupted (SIGINT)" : "interrupted (SIGTERM)");
    }
}

}  // namespace rv
