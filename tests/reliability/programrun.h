// Runs one of the race's programs inside a child of the test process, in a game directory of
// its own, with the file layer told to fail one operation or to kill the child at it, so that
// each run starts from a clean process (the console, the log and the random source are
// process-wide) and a hang can be stopped.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace rv::test {

enum class RaceProgram { Install, Engine, Uninstall };
const char* programName(RaceProgram p);

// What to do to the child's file operations.
struct ChildFault {
    std::int64_t at = 0;            // the operation (counted from 1), 0 for none
    int error = 5;                  // the errno it fails with (EIO)
    bool kill = false;              // SIGKILL at that operation instead, as a power cut
    std::int64_t fileSizeLimit = -1;   // a file-size limit for the child, -1 for none
    std::int64_t hookAt = 0;        // the operation before which `hook` runs, as another program
    void (*hook)() = nullptr;       // acting on the files then would (in the child)
    bool discardCutRun = false;     // the run is started with --discard-cut-run
};

struct ChildRun {
    int exitCode = -1;         // -1 when the child did not end by itself
    bool hung = false;
    int signal = 0;            // the signal that ended the child, 0 when it exited
    std::string screen;        // what it wrote to its standard output and error
    std::int64_t operations = 0;
    std::int64_t commitStart = -1;   // the operation count when its commit began, -1 for none
    std::int64_t recoveryStart = -1, recoveryEnd = -1;   // its look for an interrupted run
    bool faultHappened = false;
    std::string faultOperation;   // "open", "read", ...
    std::string faultFile;        // upper-case name of the file it hit
};

// Runs the program in dir (its current directory, where RAVUVADU.INI names dir as the game
// directory). The clock and the random source are fixed, so the same directory gives the same
// run.
ChildRun runInChild(RaceProgram program, const std::filesystem::path& dir, ChildFault fault = {},
                    int secondsAllowed = 120);

// Copies every file of one directory into another, created or emptied first.
void copyDirectory(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace rv::test
