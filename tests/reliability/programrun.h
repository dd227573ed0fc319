// Runs one of the race's programs inside a child of the test process, in a game directory of
// its own, with the file layer told to fail one operation, so that each run starts from a
// clean process (the console, the log and the random source are process-wide) and a hang
// can be stopped.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace rv::test {

enum class RaceProgram { Install, Engine, Uninstall };
const char* programName(RaceProgram p);

// A write that went through, as the child traced it.
struct TracedWrite {
    std::string file;          // the name within the game directory, upper case
    std::int64_t offset = 0;
    std::vector<std::uint8_t> bytes;
};

struct ChildRun {
    int exitCode = -1;         // -1 when the child did not end by itself
    bool hung = false;
    int signal = 0;            // the signal that ended the child, 0 when it exited
    std::string screen;        // what it wrote to its standard output and error
    std::int64_t operations = 0;
    bool faultHappened = false;
    std::string faultOperation;   // "open", "read", ...
    std::string faultFile;        // upper-case name of the file it hit
    std::vector<TracedWrite> writes;
};

// Runs the program in dir (its current directory, where RAVUVADU.INI names dir as the game
// directory); failAt 0 fails nothing. The clock and the random source are fixed, so the same
// directory gives the same run.
ChildRun runInChild(RaceProgram program, const std::filesystem::path& dir, std::int64_t failAt = 0,
                    int error = 0, int secondsAllowed = 120);

// Copies every file of one directory into another, created or emptied first.
void copyDirectory(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace rv::test
