// The frame shared by the batch programs: start-up services, exit handlers and the
// one way a program ends, so the log's closing line is written once whichever way it ends.
// Nothing here ends the process: a failure travels up as a ProgramFailure to the program's
// runner, and main returns the runner's exit code.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "frame/options.h"

namespace rv {

inline constexpr const char* kVersion = "2.0";
// The licence line of --version; the installed tree holds the licence as the Debian copyright file.
inline constexpr const char* kLicence =
    "License: MIT (see the file LICENSE, installed as share/doc/ravuvadu/copyright)";

// What --version prints, for a program or a tool: its name and version, then its licence,
// each line ending in a bare LF.
std::string versionText(const char* name);

struct ProgramInfo {
    const char* name;         // "VELKRSET"
    const char* summary;      // what it does, lines of at most 80 columns
    const char* files;        // the files it reads and writes, for --help
    const char* exitCodes;    // its exit codes, for --help
    bool batch = true;        // a batch program: interrupts end it between two record writes
    KnownOptions options{};   // the options it takes beside --help and --version
    bool parameters = false;  // takes name:value parameters or an @file (read and ignored)
};

// Reads the program's options from its command line; `unknown` is the first argument it
// refuses, a single-dash one included.
RunOptions readProgramOptions(const ProgramInfo& info, int argc, char** argv);
// The answer to a command line that asks for no run, given without touching a file: the help
// text or the version on standard output (exit code 0), or an option the program does not
// know refused with the usage on standard error (exit code 2). Nothing when it is to run.
// Both streams end their lines in LF alone from here on, on Windows too.
std::optional<int> answerWithoutRunning(const ProgramInfo& info, const RunOptions& options);
// The same for a sysop tool: -h or --help (the usage) or --version as its only argument on
// standard output with 0; an argument beginning with "--" that is none of these on standard
// error, named, with the usage and 2. Nothing when the tool is to read its arguments. Both
// streams end their lines in LF alone from here on, on Windows too.
std::optional<int> answerToolCommandLine(const char* name, const char* usage, int argc, char** argv);

// Registers a handler run once at the end of the run (the runner's end, std::exit or a return
// from main), in the order the handlers were registered; after them the run log is closed if
// still open and the terminal restored. What a handler touches must outlive static destruction.
void addExitHandler(std::function<void()> handler);

// The program's one runner: runs the work, turns a ProgramFailure raised inside it into its
// exit code, runs the exit sequence once and returns the exit code for main to return.
int runProgram(const std::function<int()>& work);

// Start-up services common to the batch programs: console target, Ctrl-C deferral (and a
// closed output pipe ignored), random seed, timer calibration, then startElapsedClock. Never
// fails.
void startFrame();

// Ctrl-C ends a batch program between two record writes, never inside one: writers call
// these around a write, and a deferred interrupt stops the program at leaveCriticalWrite.
void enterCriticalWrite();
void leaveCriticalWrite();
// A check point between two writes (writeLine, betweenRecords, leaveCriticalWrite): a
// deferred Ctrl-C (SIGINT) or SIGTERM raises a ProgramFailure here with 128 + the signal
// number (130 or 143), so that the runner still gives the log its closing line.
void stopIfInterrupted();
// The run's changes are all in (or all discarded): an interrupt from here on no longer ends it,
// so that its exit code tells what it left.
void markRunComplete();

}  // namespace rv
