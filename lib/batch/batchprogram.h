// The start-up and the end that the four batch programs share around their own work, and
// the one runner that turns a failure into the program's exit code.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "frame/program.h"
#include "storage/storage.h"

namespace rv {

struct GameSession;
struct Navigation;
struct RunTally;
struct Settings;

struct BatchProgram {
    ProgramInfo info;
    KnownOptions options = kBatchOptions;   // --quiet and --dry-run, and a program's own
    bool installerTitle = false;     // the banner's installation title (VELKINST and VELKUNIN)
    bool freshLog = false;           // the run log is started afresh (VELKINST)...
    bool (*keepsLog)(GameSession&) = nullptr;  // ...unless this holds (VELKINST: the race is installed already)
    bool textWindow = false;         // progress lines scroll below the banner
    bool readsParameters = false;    // name:value parameters or an @file (VELKUNIN and VELKRSET)
    bool reservesWarpTable = false;  // the warp table is reserved among the start-up services
    // What a run that went through did, in numbers, for the summary line of --quiet.
    std::string (*summary)(const RunTally&) = nullptr;
};

// "1 planet" or "3 planets": a count for a summary line.
std::string countText(std::int32_t n, const char* one, const char* many);

// The program's own work: it opens and closes the host files itself.
using BatchWork = std::function<void(GameSession& game, const Settings& settings, Navigation& nav)>;

// Answers --help and --version, and refuses an unknown option (exit code 2), without touching
// a file; otherwise runs the common start-up (start-up services, clock, settings, banner, the
// game configuration (exit 1 when it fails or the universe is larger than 5,000 sectors) and
// the run log), then the work, then the elapsed-time line and the log's closing line. With
// --quiet the screen's lines are held back: a run that goes through writes one summary line
// instead, one that fails shows them all. Returns the exit code: 0, or the code of the failure
// that ended the run.
int runBatchProgram(const BatchProgram& program, int argc, char** argv, const BatchWork& work);
// The same over another disk than the real one (a test's fault wrapper or in-memory disk), with
// the storage's marks of the run left in `marks`.
int runBatchProgram(const BatchProgram& program, int argc, char** argv, const BatchWork& work, Disk& disk,
                    StorageMarks& marks);

}  // namespace rv
