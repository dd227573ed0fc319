// The start-up and shutdown that the four batch programs share, up to their own work.
#pragma once
#include "frame/program.h"

namespace rv {

struct BatchProgram {
    ProgramInfo info;
    bool installerTitle = false;   // VELKINST and VELKUNIN
    bool freshLog = false;         // VELKINST starts the log afresh
    bool textWindow = false;       // progress lines scroll below the banner
    bool readsParameters = false;  // VELKUNIN and VELKRSET take the parameter table
    void (*reserveTables)() = nullptr;  // the warp table, reserved among the start-up services
};

// Answers --help/--version (exit 0), then runs the common start-up: start-up services,
// clock, settings, banner, game configuration (exit 1 when it fails or the universe is larger
// than 5,000 sectors) and the run log.
void startBatchProgram(const BatchProgram& program, int argc, char** argv);

// The end of a successful run: the log's closing line and exit code 0.
[[noreturn]] void finishBatchProgram();

}  // namespace rv
