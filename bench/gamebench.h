// What the whole-program benchmarks share: the largest universe the game's files hold and the
// installer accepts, installed and played up to a given day; fresh copies of game directories;
// runs of the built programs and of the floors as processes, timed or with their system calls
// counted; and the interleaved measurement that reports each benchmark as a ratio to its floor.
#pragma once
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace rv::bench {

namespace fs = std::filesystem;

// The seed and the clock every program run gets (RAVUVADU_SEED, RAVUVADU_CLOCK) on game day d
// of the benchmarks, d from 1: seed 100 + d, the evening of the d-th day from December 1, 2026
// (December d for the first 31). Day 0 is the installation's.
void fixSeedAndClock(int day);

// A directory of this process's own under the temporary directory, removed at exit.
fs::path scratchDirectory(const std::string& name);

// twmkuniverse's 5,000 sectors, 1,000 players, 2,000 ships, 3,000 planets, 49 corporations and
// 1,000 free records (seed 7), made on first use, with MAXHOPS.DAT (255) written so that no
// lane build asks for it, the game in the current directory, and every day of the week a day
// that runs and restocks.
const fs::path& generatedUniverse();
// The same universe after VELKINST.
const fs::path& installedUniverse();
// The installed universe played up to game day `day` (from 1): the days before it played as
// the game's nightly step, VELKRSET and VELKEVNT, then day `day`'s nightly step and VELKRSET,
// so that VELKEVNT's next run plays that day.
const fs::path& universeBeforeDay(int day);

// Every regular file of `from` copied into `to`, which is emptied first, and flushed to the
// disk: a game's files have long been on the disk when its nightly programs run, so a run's
// flushes at its commit carry its own changes only, never the whole files of a fresh copy.
void copyGameDirectory(const fs::path& from, const fs::path& to);

// Runs the executable at `path` with `args` in directory `cwd` (fork and exec, its input from
// and its output to /dev/null) and returns its exit code, -1 when it did not exit by itself.
int runTool(const std::string& path, const std::vector<std::string>& args, const fs::path& cwd);

// The system calls of one run of the executable, counted as it makes them (ptrace).
struct SystemCalls {
    std::int64_t total = 0;
    std::int64_t reads = 0;    // pread64
    std::int64_t writes = 0;   // pwrite64
    int exitCode = -1;
};
SystemCalls countSystemCalls(const std::string& path, const std::vector<std::string>& args, const fs::path& cwd);

// One timed call, in seconds.
template <typename Work>
double secondsOf(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Times and counts of one benchmark's runs, the work's and the floors' interleaved: its floor
// and, where it has one, a second floor (the whole programs' floor_readwhole).
struct Tally {
    double workSeconds = 0;
    double floorSeconds = 0;
    double secondFloorSeconds = 0;
    std::int64_t runs = 0;
    SystemCalls work;    // one run of each, counted apart from the timed ones
    SystemCalls floor;
    SystemCalls secondFloor;
};

// The counters every benchmark reports: the floor's time per run, the ratio of the work's total
// time to the floor's, and the system calls of one run of each; with a second floor, its time
// per run (whole_ms), the ratio to it (ratio_whole) and its system calls (whole_syscalls).
void reportRatio(benchmark::State& state, const Tally& tally);

}  // namespace rv::bench
