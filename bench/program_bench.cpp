// VELKEVNT on game day 1 and on game day 30, VELKINST and VELKUNIN, each as a whole process on
// the largest universe the game's files hold and the installer accepts (5,000 sectors, 1,000
// players, 2,000 ships, 3,000 planets, 49 corporations, 1,000 free records; six race players,
// every day a restock day), against its floor in the same run: floor_readgame, a process that
// opens the nine game files and reads every record once, one pread a record. A day on day 30
// is also set against the same day-1 run, to show whether days grow slower as the game goes on.
// Each program is measured once more as a dry run (--dry-run): the same run without its commit
// (the redo log, the writes and the flushes to disk), so the two show what the commit costs.
//
//   program_bench [--benchmark_filter=...]
//
// Every iteration copies the prepared game directory afresh (not timed), runs the floor on it
// and then the program, so that both see the same files and the same load. "ratio" is the
// program's total time over the floor's; "syscalls" and "floor_syscalls" count the system calls
// of one run of each, "preads" the program's reads among them. The universe and the days before
// a measured day are made only when a benchmark that needs them is selected.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "gamebench.h"

namespace rv::bench {
namespace {

// A measured run: the game it starts from, the game day whose seed and clock it gets, the
// executable, and whether it is given the game directory (the floor) or runs inside it, as a
// dry run or not.
struct ProgramRun {
    std::function<const fs::path&()> start;
    int day;
    const char* program;
    bool takesDirectory = false;
    bool dryRun = false;
};

ProgramRun floorOf(const ProgramRun& run) { return {run.start, run.day, RV_FLOOR_READGAME_PATH, true}; }

ProgramRun dryRunOf(ProgramRun run) {
    run.dryRun = true;
    return run;
}

std::vector<std::string> argsOf(const ProgramRun& run, const fs::path& dir) {
    if (run.takesDirectory) return {dir.string()};
    if (run.dryRun) return {"--dry-run"};
    return {};
}

// The bytes of every file in dir but the run log (which a dry run writes too).
std::map<std::string, std::string> gameFiles(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (!entry.is_regular_file() || entry.path().filename() == "RAVUVADU.LOG") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// A fresh copy of the run's game in dir, with the run's seed and clock set.
void copyStart(const ProgramRun& run, const fs::path& dir) {
    copyGameDirectory(run.start(), dir);
    fixSeedAndClock(run.day);
}

// One run in a fresh copy, its time added to `seconds`; false when it failed.
bool timedRun(benchmark::State& state, const ProgramRun& run, const fs::path& dir, double& seconds) {
    copyStart(run, dir);
    int code = -1;
    seconds += secondsOf([&] { code = runTool(run.program, argsOf(run, dir), dir); });
    if (code == 0) return true;
    state.SkipWithError((std::string(run.program) + " ended with exit code " + std::to_string(code)).c_str());
    return false;
}

// The work against its floor, each run on a fresh copy of its game, interleaved.
void measure(benchmark::State& state, const ProgramRun& work, const ProgramRun& floor) {
    const fs::path dir = scratchDirectory("run");
    Tally tally;
    copyStart(floor, dir);
    tally.floor = countSystemCalls(floor.program, argsOf(floor, dir), dir);
    copyStart(work, dir);
    const auto before = work.dryRun ? gameFiles(dir) : std::map<std::string, std::string>{};
    tally.work = countSystemCalls(work.program, argsOf(work, dir), dir);
    if (tally.floor.exitCode != 0 || tally.work.exitCode != 0) {
        state.SkipWithError("a run with its system calls counted failed");
        return;
    }
    if (work.dryRun && gameFiles(dir) != before) {
        state.SkipWithError("the dry run wrote to the game");
        return;
    }
    for (auto _ : state) {
        if (!timedRun(state, floor, dir, tally.floorSeconds)) break;
        double seconds = 0;
        if (!timedRun(state, work, dir, seconds)) break;
        state.SetIterationTime(seconds);
        tally.workSeconds += seconds;
        ++tally.runs;
    }
    reportRatio(state, tally);
}

void againstTheFloor(benchmark::State& state, const ProgramRun& run) { measure(state, run, floorOf(run)); }

}  // namespace
}  // namespace rv::bench

int main(int argc, char** argv) {
    using namespace rv::bench;
    benchmark::Initialize(&argc, argv);
    const ProgramRun day1{[]() -> const fs::path& { return universeBeforeDay(1); }, 1, RV_VELKEVNT_PATH};
    const ProgramRun day30{[]() -> const fs::path& { return universeBeforeDay(30); }, 30, RV_VELKEVNT_PATH};
    const ProgramRun install{generatedUniverse, 0, RV_VELKINST_PATH};
    const ProgramRun uninstall{installedUniverse, 0, RV_VELKUNIN_PATH};
    auto timed = [](benchmark::internal::Benchmark* b) {
        b->UseManualTime()->MinTime(2.0)->Unit(benchmark::kMillisecond);
    };
    for (const bool dry : {false, true}) {
        auto run = [&](const ProgramRun& r) { return dry ? dryRunOf(r) : r; };
        const std::string tail = dry ? "/dry_run" : "";
        timed(benchmark::RegisterBenchmark(("velkevnt/day1" + tail).c_str(), againstTheFloor, run(day1)));
        timed(benchmark::RegisterBenchmark(("velkevnt/day30" + tail).c_str(), againstTheFloor, run(day30)));
        timed(benchmark::RegisterBenchmark(("velkevnt/day30_against_day1" + tail).c_str(), measure, run(day30),
                                           run(day1)));
        timed(benchmark::RegisterBenchmark(("velkinst" + tail).c_str(), againstTheFloor, run(install)));
        timed(benchmark::RegisterBenchmark(("velkunin" + tail).c_str(), againstTheFloor, run(uninstall)));
    }
    std::printf("Each program as a process against floor_readgame on the same files (floor_ms); ratio = the\n"
                "program's time over the floor's, measured interleaved; day30_against_day1 takes the day-1\n"
                "run as its floor. syscalls, preads and floor_syscalls are counted on one run of each. The\n"
                "dry_run rows play the same runs without their commit.\n");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
