// What the tests need of the operating system: starting a built program (fork and exec on
// POSIX systems, CreateProcess on Windows), the test process's own environment, the null
// device and fresh scratch directories. platform_posix.cpp or platform_windows.cpp, chosen by
// the build, holds what differs.
#pragma once
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace rv::test {

struct ProcessRun {
    std::filesystem::path program;
    std::vector<std::string> args;                 // after the program's own name
    std::filesystem::path directory;               // its current directory; empty: this one's
    std::map<std::string, std::string> env;        // set for it, over this process's environment
    std::filesystem::path output;                  // its standard output; empty: the null device
    std::filesystem::path errors;                  // its standard error; empty: with the output
};

// A program started and not yet waited for; native is -1 when it could not be started.
struct StartedProcess {
    long long native = -1;
};

// Starts the program, its standard input the null device.
StartedProcess startProcess(const ProcessRun& run);
// Waits for it to end: its exit code, or -1 when it did not end by itself or never started.
int waitForProcess(StartedProcess& process);
// Starts the program and waits for it.
int runProcess(const ProcessRun& run);

// This process's environment, for tests of what a program reads from it.
void setEnvironment(const std::string& name, const std::string& value);
void clearEnvironment(const std::string& name);

// The null device's name ("/dev/null", "NUL").
const char* nullDevice();
// A scratch file open for reading and writing, gone once closed; nullptr when none can be made.
// On Windows the C library's tmpfile() makes its names in the drive's root from a counter of its
// own, which processes started together share, so tests running side by side there lose theirs.
std::FILE* scratchStream();

// A new directory under the system's temporary directory, named prefix and a random number,
// that no one else had; throws std::runtime_error when none can be made.
std::filesystem::path makeFreshDirectory(const std::string& prefix);

}  // namespace rv::test
