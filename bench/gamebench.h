// What the whole-program benchmarks share: a generated game universe, fresh copies of game
// directories, runs of the built programs (as processes, or in this process through their own
// runner), the yardsticks that read game records through the file layer, and the interleaved
// measurement that reports each benchmark as a ratio to its yardstick.
#pragma once
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "frame/fileops.h"

namespace rv::bench {

namespace fs = std::filesystem;

// The seed and the clock every program run of the benchmarks gets (as RAVUVADU_SEED and
// RAVUVADU_CLOCK), so that the same directory gives the same run in or out of this process.
inline constexpr const char* kRunSeed = "20261222";
inline constexpr const char* kRunClock = "2026-12-22T21:05:00";
void fixSeedAndClock();

// A directory of this process's own under the temporary directory, removed at exit.
fs::path scratchDirectory(const std::string& name);

// The 5,000-sector universe of twmkuniverse (5,000 sectors, 1,000 planets, 2,000 ships, 200
// players, 20 corporations, seed 7), made on first use, with MAXHOPS.DAT (255) written so that
// no lane build asks for it, and RAVUVADU.INI set to run and restock on every day of the week
// with the game in the current directory.
const fs::path& generatedUniverse();
// The same universe after VELKINST, made on first use.
const fs::path& installedUniverse();

// Every regular file of `from` copied into `to`, which is emptied first.
void copyGameDirectory(const fs::path& from, const fs::path& to);
// The name and bytes of every regular file in dir but RAVUVADU.LOG (whose elapsed-time line
// differs from run to run).
std::map<std::string, std::string> directoryContents(const fs::path& dir);

// Runs the executable at `path` with `args` in directory `cwd` (fork and exec, its input from
// and its output to /dev/null) and returns its exit code, -1 when it did not exit by itself.
int runTool(const std::string& path, const std::vector<std::string>& args, const fs::path& cwd);

enum class RaceProgram { Install, Engine, Uninstall };
// The program run in this process through the same runner its main calls, in dir as its
// current directory, its screen output sent to /dev/null; returns its exit code.
// A dry run plays the same run and commits nothing: beside the full run it shows what the
// commit (the redo log, the writes, the flushes to disk) costs.
int runInThisProcess(RaceProgram program, const fs::path& dir, bool dryRun = false);
// The built executable of the program.
const char* programPath(RaceProgram program);

// The yardsticks: a game session opens the files of the game in dir and reads each record
// once through the file layer's Read functions. Both return the number of records read.
std::int64_t readEverySectorOnce(const fs::path& dir);
std::int64_t readEveryRecordOnce(const fs::path& dir);

// Counts and times of one benchmark's runs, the program's and the yardstick's interleaved.
struct Tally {
    double workSeconds = 0;
    double yardstickSeconds = 0;
    std::int64_t workOperations = 0;       // counted file operations
    bool workCounted = true;               // false for work in another process: nothing counted here
    std::int64_t yardstickOperations = 0;
    std::int64_t yardstickRecords = 0;
};

// One timed call: its seconds, and the file operations it counted added to `operations`.
template <typename Work>
double timeOf(Work&& work, std::int64_t& operations) {
    const std::int64_t before = fileOperationCount();
    const auto start = std::chrono::steady_clock::now();
    work();
    const auto stop = std::chrono::steady_clock::now();
    operations += fileOperationCount() - before;
    return std::chrono::duration<double>(stop - start).count();
}

// The counters every benchmark reports: the yardstick's time per run, the ratio of the
// program's total time to the yardstick's, the records the yardstick read and the counts of
// file operations per run (the work's only when it ran in this process).
void reportRatio(benchmark::State& state, const Tally& tally);

}  // namespace rv::bench
