/*
 * Forks a child for each run, gives it a fixed environment and a disk that can fail or kill it,
 * and reports to the parent how the run ended. The two sides share only the side directory and the
 * exit status: the child writes screen.txt and result.txt there, and the parent reads both once
 * the child is gone. A child killed at a file operation never gets as far as result.txt, so its
 * counts keep the defaults of ChildRun.
 */
#include "programrun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "batch/batchprogram.h"
#include "engine/driver.h"
#include "storage/faultydisk.h"
#include "storage/fileops.h"
#include "storage/store.h"
#include "installer/installer.h"
#include "uninstaller/uninstaller.h"

namespace rv::test {

namespace fs = std::filesystem;

namespace {

// wholeruns_test.cpp gives the same two values to the programs it starts and compares their files
// with those of runs made here, so both places change together.
constexpr const char* kSeed = "20261222";
constexpr const char* kClock = "2026-12-22T21:05:00";

std::string upperName(const std::string& path) {
    std::string name = fs::path(path).filename().string();
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

BatchProgram batchProgram(RaceProgram p) {
    BatchProgram b;
    b.info = {programName(p), "", "", ""};
    b.reservesWarpTable = true;
    if (p == RaceProgram::Install || p == RaceProgram::Uninstall) {
        b.installerTitle = true;
        b.textWindow = true;
    }
    b.freshLog = p == RaceProgram::Install;
    b.readsParameters = p == RaceProgram::Uninstall;
    return b;
}

BatchWork batchWork(RaceProgram p) {
    switch (p) {
    case RaceProgram::Install: return runInstaller;
    case RaceProgram::Engine: return [](GameSession& g, const Settings& s, Navigation& n) { RunEngine(g, s, n); };
    case RaceProgram::Uninstall: return runUninstaller;
    }
    return {};
}

// Exit codes 250 to 252 mark a failed setup. The side path is opened after the chdir, so dir has
// to be absolute.
[[noreturn]] void runChild(RaceProgram program, const fs::path& dir, const fs::path& side, const ChildFault& fault) {
    if (::chdir(dir.c_str()) != 0) ::_exit(250);
    const int in = ::open("/dev/null", O_RDONLY);
    const int out = ::open((side / "screen.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0) ::_exit(251);
    ::dup2(in, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(out, STDERR_FILENO);
    ::setenv("RAVUVADU_SEED", kSeed, 1);
    ::setenv("RAVUVADU_CLOCK", kClock, 1);
    ::setenv("NO_COLOR", "1", 1);
    // The limit covers screen.txt and result.txt too: with a limit of 2, only two bytes of the
    // result line reach the disk.
    if (fault.fileSizeLimit >= 0) {
        std::signal(SIGXFSZ, SIG_IGN);   // a write past the limit fails with EFBIG instead
        const struct rlimit limit {static_cast<rlim_t>(fault.fileSizeLimit), static_cast<rlim_t>(fault.fileSizeLimit)};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(252);
    }
    // Every operation of the child is counted by the fault wrapper around the real disk.
    FaultyDisk faults(realDisk());
    // Operations count from 1, so the default of 0 matches none and the run goes through
    // undisturbed.
    if (fault.kill)
        faults.killAt(fault.at);
    else
        faults.failAt(fault.at, fault.error);
    if (fault.hook != nullptr) faults.hookAt(fault.hookAt, fault.hook);

    std::string name = programName(program);
    std::string discard = "--discard-cut-run";
    char* argv[] = {name.data(), fault.discardCutRun ? discard.data() : nullptr, nullptr};
    StorageMarks marks;
    const int code =
        runBatchProgram(batchProgram(program), fault.discardCutRun ? 2 : 1, argv, batchWork(program), faults, marks);

    const long long operations = faults.operationCount();
    // One line of seven words in the order runInChild extracts them, such as "812 790 0 3 1 read
    // TWOPENG.DAT". The "-" keeps the last word present when no fault happened.
    if (std::FILE* f = std::fopen((side / "result.txt").c_str(), "w")) {
        const InjectedFault& hit = faults.injected();
        std::fprintf(f, "%lld %lld %lld %lld %d %s %s\n", operations, static_cast<long long>(marks.commitStart),
                     static_cast<long long>(marks.recoveryStart), static_cast<long long>(marks.recoveryEnd),
                     hit.happened ? 1 : 0, fileOperationName(hit.operation),
                     hit.happened ? upperName(hit.path).c_str() : "-");
        std::fclose(f);
    }
    // _exit does not flush stdio, so buffered screen text would be lost without this.
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(code);
}

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// The names also become test name suffixes, where GoogleTest accepts only letters, digits and
// underscores.
const char* programName(RaceProgram p) {
    switch (p) {
    case RaceProgram::Install: return "VELKINST";
    case RaceProgram::Engine: return "VELKEVNT";
    case RaceProgram::Uninstall: return "VELKUNIN";
    }
    return "?";
}

ChildRun runInChild(RaceProgram program, const fs::path& dir, ChildFault fault, int secondsAllowed) {
    // The child's screen, trace and result go beside the game directory, never into it.
    const fs::path side = dir.string() + ".run";
    fs::remove_all(side);
    fs::create_directories(side);
    // Text still buffered at the fork would be copied into the child and end up in its screen.txt
    // as well.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) runChild(program, dir, side, fault);

    ChildRun run;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(secondsAllowed);
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            // A child stopped here usually reports SIGKILL as its signal too, so hung tells a
            // timeout from an injected kill.
            run.hung = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!run.hung && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
    run.screen = readText(side / "screen.txt");
    std::ifstream result(side / "result.txt");
    int happened = 0;
    result >> run.operations >> run.commitStart >> run.recoveryStart >> run.recoveryEnd >> happened >> run.faultOperation >> run.faultFile;
    run.faultHappened = happened == 1;
    fs::remove_all(side);
    return run;
}

// Deletes the target first, so it must not be or contain the source. Subdirectories are not
// copied.
void copyDirectory(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), to / entry.path().filename());
}

}  // namespace rv::test
