// One VELKEVNT day, a VELKINST and a VELKUNIN on twmkuniverse's universe of 5,000 sectors, 1,000
// planets, 2,000 ships and 200 players (seed 7; six race players), each against its yardstick
// in the same run: a game session that opens every game file and reads each of its records
// once through the file layer's Read functions.
//
//   program_bench [--benchmark_filter=...]
//
// The programs run in this process, through the same runner their main calls (their screen
// output to /dev/null), on a fresh copy of the game directory made before the timed part:
// VELKINST on the generated universe (MAXHOPS.DAT written, so the lane build asks nothing),
// VELKEVNT on the installed one after VELKRSET has given the race its turns (every day runs
// and restocks), VELKUNIN on the installed one. Every run must write exactly the files that
// the built program writes, run as a process from the same directory with the same seed and
// clock; otherwise the benchmark stops with an error. The universe and the installation are
// made only when a benchmark is selected.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "gamebench.h"

namespace rv::bench {
namespace {

using Contents = std::map<std::string, std::string>;

const fs::path& startOf(RaceProgram program) {
    return program == RaceProgram::Install ? generatedUniverse() : installedUniverse();
}

// The game directory as a program run finds it: a fresh copy, and for a day the race's turns.
bool prepareRun(RaceProgram program, const fs::path& dir) {
    copyGameDirectory(startOf(program), dir);
    return program != RaceProgram::Engine || runTool(RV_VELKRSET_PATH, {}, dir) == 0;
}

// What the built program writes, run as a process from the prepared directory.
const Contents& contentsAfterProcessRun(RaceProgram program) {
    static std::map<RaceProgram, Contents> made;
    auto it = made.find(program);
    if (it == made.end()) {
        const fs::path dir = scratchDirectory("as-a-process");
        Contents contents;
        if (prepareRun(program, dir) && runTool(programPath(program), {}, dir) == 0) contents = directoryContents(dir);
        it = made.emplace(program, std::move(contents)).first;
    }
    return it->second;
}

void programRun(benchmark::State& state, RaceProgram program, bool dryRun) {
    const Contents& expected = contentsAfterProcessRun(program);
    if (expected.empty()) {
        state.SkipWithError("the program failed when run as a process");
        return;
    }
    const fs::path dir = scratchDirectory("in-this-process");
    Tally tally;
    for (auto _ : state) {
        if (!prepareRun(program, dir)) {
            state.SkipWithError("VELKRSET failed");
            break;
        }
        Contents prepared = dryRun ? directoryContents(dir) : Contents{};
        tally.yardstickSeconds += timeOf([&] { tally.yardstickRecords += readEveryRecordOnce(dir); },
                                         tally.yardstickOperations);
        int code = -1;
        const double seconds = timeOf([&] { code = runInThisProcess(program, dir, dryRun); }, tally.workOperations);
        if (code != 0) {
            state.SkipWithError(("the program ended with exit code " + std::to_string(code)).c_str());
            break;
        }
        if (dryRun) {
            // Nothing but the run log may differ from the prepared directory.
            Contents left = directoryContents(dir);
            left.erase("RAVUVADU.LOG");
            prepared.erase("RAVUVADU.LOG");
            if (left != prepared) {
                state.SkipWithError("the dry run wrote to the game");
                break;
            }
        } else if (directoryContents(dir) != expected) {
            state.SkipWithError("the run in this process wrote other bytes than the program run as a process");
            break;
        }
        state.SetIterationTime(seconds);
        tally.workSeconds += seconds;
    }
    reportRatio(state, tally);
}

}  // namespace
}  // namespace rv::bench

int main(int argc, char** argv) {
    using namespace rv::bench;
    fixSeedAndClock();
    benchmark::Initialize(&argc, argv);
    const std::pair<const char*, RaceProgram> programs[] = {{"velkevnt_day/5000_sectors", RaceProgram::Engine},
                                                             {"velkinst/5000_sectors", RaceProgram::Install},
                                                             {"velkunin/5000_sectors", RaceProgram::Uninstall}};
    // A day takes about half a second: a longer minimum gives it more than two runs.
    for (const bool dryRun : {false, true})
        for (const auto& [name, program] : programs)
            benchmark::RegisterBenchmark((std::string(name) + (dryRun ? "/dry_run" : "")).c_str(), programRun, program, dryRun)
                ->UseManualTime()
                ->MinTime(program == RaceProgram::Engine ? 3.0 : 1.0)
                ->Unit(benchmark::kMillisecond);
    std::printf("Each program against a session reading every record of every game file once (yardstick_ms);\n"
                "ratio = the program's time over the yardstick's, measured interleaved. The dry_run rows play\n"
                "the same runs without their commit: the difference is what writing the run's changes costs.\n");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
