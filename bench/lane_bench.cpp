// A lane build, and twcourse as a whole process, each against its yardstick in the same run:
// a game session that opens TWSECT.DAT and reads every sector record once through the file
// layer. The universe is twmkuniverse's 5,000 sectors (seed 7), made only when a benchmark that
// needs it is selected.
//
//   lane_bench [--benchmark_filter=...]
//
// Each iteration reads the sector file once and then runs the measured work, so both see the
// same load; the reported time is the work's, and "ratio" is its total over the yardstick's.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "frame/console.h"
#include "gamebench.h"
#include "hostfiles/config.h"
#include "hostfiles/hostfile.h"
#include "hostfiles/session.h"
#include "navigation/lanes.h"
#include "navigation/navigation.h"
#include "navigation/warparray.h"
#include "settings/settings.h"
#include "universe.h"

namespace rv::bench {
namespace {

// What a program does to build the lanes: open the configuration and the sector file, load
// the warp table, plot the eight courses and write the three lane files (into the current
// directory). The warp table is reserved beforehand, as the programs do at start-up.
bool buildLanesOnce(const fs::path& dir, Navigation& nav) {
    GameSession game;
    Settings settings;
    settings.PathToTW = dir.string();
    if (!OpenConfig(game, settings)) return false;
    openGameFile(game, GameFile::Sector);
    const bool allFound = buildLanes(game, nav, settings);
    closeGameFile(game, GameFile::Sector);
    return allFound;
}

void laneBuild(benchmark::State& state) {
    const fs::path dir = scratchDirectory("lanes");
    copyGameDirectory(generatedUniverse(), dir);
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    std::FILE* screen = std::fopen("/dev/null", "w");
    setConsoleTarget({screen, false});
    Tally tally;
    bool allFound = true;
    for (auto _ : state) {
        Navigation nav;
        reserveWarpArray(nav.warps);
        tally.yardstickSeconds += timeOf([&] { tally.yardstickRecords += readEverySectorOnce(dir); },
                                         tally.yardstickOperations);
        const double seconds = timeOf([&] { allFound = buildLanesOnce(dir, nav) && allFound; }, tally.workOperations);
        state.SetIterationTime(seconds);
        tally.workSeconds += seconds;
    }
    setConsoleTarget({});
    std::fclose(screen);
    fs::current_path(before);
    if (!allFound) state.SkipWithError("a lane course was not found");
    reportRatio(state, tally);
}

// twcourse DIR FROM TO as its own process, on a different pair of sectors each time. A course
// found (0) and no course within 255 hops (1) are both whole searches; anything else is not.
void twcourseProcess(benchmark::State& state) {
    const fs::path& dir = generatedUniverse();
    static const auto pairs = randomPairs(5000, 256, 4242);
    std::size_t next = 0;
    Tally tally;
    tally.workCounted = false;
    for (auto _ : state) {
        const auto [from, to] = pairs[next++ % pairs.size()];
        tally.yardstickSeconds += timeOf([&] { tally.yardstickRecords += readEverySectorOnce(dir); },
                                         tally.yardstickOperations);
        int code = 0;
        const double seconds = timeOf(
            [&] { code = runTool(RV_TWCOURSE_PATH, {dir.string(), std::to_string(from), std::to_string(to)}, dir); },
            tally.workOperations);
        if (code != 0 && code != 1) {
            state.SkipWithError(("twcourse ended with exit code " + std::to_string(code)).c_str());
            break;
        }
        state.SetIterationTime(seconds);
        tally.workSeconds += seconds;
    }
    reportRatio(state, tally);
}

// twcourse --help as its own process: it touches no file, so this is what starting and ending
// the process costs, the part of twcourse's figure that no file layer can change.
void twcourseStartOnly(benchmark::State& state) {
    const fs::path& dir = generatedUniverse();
    Tally tally;
    tally.workCounted = false;
    for (auto _ : state) {
        tally.yardstickSeconds += timeOf([&] { tally.yardstickRecords += readEverySectorOnce(dir); },
                                         tally.yardstickOperations);
        int code = 0;
        const double seconds = timeOf([&] { code = runTool(RV_TWCOURSE_PATH, {"--help"}, dir); }, tally.workOperations);
        if (code != 0) {
            state.SkipWithError(("twcourse --help ended with exit code " + std::to_string(code)).c_str());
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
    benchmark::RegisterBenchmark("lane_build/5000_sectors", laneBuild)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("twcourse_process/5000_sectors", twcourseProcess)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("twcourse_process_start_only", twcourseStartOnly)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    std::printf("Each benchmark against a session reading every record of TWSECT.DAT once (yardstick_ms);\n"
                "ratio = the benchmark's time over the yardstick's, measured interleaved.\n");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
