// VELKEVNT on game day 1, day 30 and day 300, VELKINST and VELKUNIN, each as a whole process on
// the largest universe the game's files hold and the installer accepts (5,000 sectors, 1,000
// players, 2,000 ships, 3,000 planets, 49 corporations, 1,000 free records; six race players,
// every day a restock day), against two floors in the same run: floor_readgame, a process that
// opens the nine game files and reads every record once, one pread a record, and
// floor_readwhole, a process that reads each of the nine files whole with one pread. A day on
// day 30 and on day 300 is also set against the same day-1 run, to show whether days grow
// slower as the game goes on. Each program is measured once more as a dry run (--dry-run): the
// same run without its commit (the redo log, the writes and the flushes to disk), so the two
// show what the commit costs.
//
//   program_bench [--benchmark_filter=...]
//
// Every iteration copies the prepared game directory afresh for each floor and for the program
// (not timed), runs the floors on theirs and then the program, so that all see the same files
// and the same load. "ratio" is the program's total time over floor_readgame's, "ratio_whole"
// over floor_readwhole's; "syscalls", "floor_syscalls" and "whole_syscalls" count the system
// calls of one run of each, "preads" the program's reads among them. The universe and the days
// before a measured day are made only when a benchmark that needs them is selected, once per
// run of the benchmark (the 299 days before day 300 take a while).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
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
ProgramRun wholeFloorOf(const ProgramRun& run) { return {run.start, run.day, RV_FLOOR_READWHOLE_PATH, true}; }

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

// The work against its floor and, when given, a second floor, each run on a fresh copy of its
// game, interleaved.
void measure(benchmark::State& state, const ProgramRun& work, const ProgramRun& floor,
             const std::optional<ProgramRun>& secondFloor) {
    const fs::path dir = scratchDirectory("run");
    Tally tally;
    copyStart(floor, dir);
    tally.floor = countSystemCalls(floor.program, argsOf(floor, dir), dir);
    if (secondFloor) {
        copyStart(*secondFloor, dir);
        tally.secondFloor = countSystemCalls(secondFloor->program, argsOf(*secondFloor, dir), dir);
    }
    copyStart(work, dir);
    const auto before = work.dryRun ? gameFiles(dir) : std::map<std::string, std::string>{};
    tally.work = countSystemCalls(work.program, argsOf(work, dir), dir);
    if (tally.floor.exitCode != 0 || (secondFloor && tally.secondFloor.exitCode != 0) || tally.work.exitCode != 0) {
        state.SkipWithError("a run with its system calls counted failed");
        return;
    }
    if (work.dryRun && gameFiles(dir) != before) {
        state.SkipWithError("the dry run wrote to the game");
        return;
    }
    for (auto _ : state) {
        if (!timedRun(state, floor, dir, tally.floorSeconds)) break;
        if (secondFloor && !timedRun(state, *secondFloor, dir, tally.secondFloorSeconds)) break;
        double seconds = 0;
        if (!timedRun(state, work, dir, seconds)) break;
        state.SetIterationTime(seconds);
        tally.workSeconds += seconds;
        ++tally.runs;
    }
    reportRatio(state, tally);
}

void againstTheFloors(benchmark::State& state, const ProgramRun& run) {
    measure(state, run, floorOf(run), wholeFloorOf(run));
}

void againstAnotherRun(benchmark::State& state, const ProgramRun& run, const ProgramRun& other) {
    measure(state, run, other, std::nullopt);
}

}  // namespace
}  // namespace rv::bench

int main(int argc, char** argv) {
    using namespace rv::bench;
    benchmark::Initialize(&argc, argv);
    auto velkevntOnDay = [](int day) {
        return ProgramRun{[day]() -> const fs::path& { return universeBeforeDay(day); }, day, RV_VELKEVNT_PATH};
    };
    const ProgramRun day1 = velkevntOnDay(1);
    const ProgramRun day30 = velkevntOnDay(30);
    const ProgramRun day300 = velkevntOnDay(300);
    const ProgramRun install{generatedUniverse, 0, RV_VELKINST_PATH};
    const ProgramRun uninstall{installedUniverse, 0, RV_VELKUNIN_PATH};
    auto timed = [](benchmark::internal::Benchmark* b) {
        b->UseManualTime()->MinTime(2.0)->Unit(benchmark::kMillisecond);
    };
    for (const bool dry : {false, true}) {
        auto run = [&](const ProgramRun& r) { return dry ? dryRunOf(r) : r; };
        const std::string tail = dry ? "/dry_run" : "";
        timed(benchmark::RegisterBenchmark(("velkevnt/day1" + tail).c_str(), againstTheFloors, run(day1)));
        timed(benchmark::RegisterBenchmark(("velkevnt/day30" + tail).c_str(), againstTheFloors, run(day30)));
        timed(benchmark::RegisterBenchmark(("velkevnt/day300" + tail).c_str(), againstTheFloors, run(day300)));
        timed(benchmark::RegisterBenchmark(("velkevnt/day30_against_day1" + tail).c_str(), againstAnotherRun,
                                           run(day30), run(day1)));
        timed(benchmark::RegisterBenchmark(("velkevnt/day300_against_day1" + tail).c_str(), againstAnotherRun,
                                           run(day300), run(day1)));
        timed(benchmark::RegisterBenchmark(("velkinst" + tail).c_str(), againstTheFloors, run(install)));
        timed(benchmark::RegisterBenchmark(("velkunin" + tail).c_str(), againstTheFloors, run(uninstall)));
    }
    std::printf("Each program as a process against floor_readgame (floor_ms, ratio) and floor_readwhole (whole_ms,\n"
                "ratio_whole) on the same files; a ratio = the program's time over the floor's, measured\n"
                "interleaved; day30_against_day1 and day300_against_day1 take the day-1 run as their floor.\n"
                "syscalls, preads, floor_syscalls and whole_syscalls are counted on one run of each. The\n"
                "dry_run rows play the same runs without their commit.\n");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
