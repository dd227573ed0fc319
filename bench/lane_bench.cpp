// A lane build, and twcourse as a whole process, each against its floor in the same run, on
// twmkuniverse's largest universe (5,000 sectors), made only when a benchmark that needs it is
// selected.
//
//   lane_bench [--benchmark_filter=...]
//
// The lane build runs in this process (configuration, sector file, warp table, eight courses,
// three lane files) against a game session that opens TWSECT.DAT and reads every sector record
// once through the file layer. twcourse DIR FROM TO runs as a process against floor_bfs DIR
// FROM TO, a process that reads TWCFIG.DAT and TWSECT.DAT once and runs a bare breadth-first
// search, on the same pair of sectors, a different pair each iteration. Each iteration runs the
// floor and then the work, so both see the same load; "ratio" is the work's total time over
// the floor's.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "frame/console.h"
#include "gamebench.h"
#include "hostfiles/config.h"
#include "hostfiles/hostfile.h"
#include "hostfiles/hostpath.h"
#include "hostfiles/sectorfile.h"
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

// A read-only session on the game in dir reads every sector record once.
void readEverySectorOnce(const fs::path& dir) {
    GameSession game;
    game.mode = OpenMode::ReadOnly;
    game.directory = normaliseGamePath(dir.string());
    openGameFile(game, GameFile::Sector);
    const std::int32_t sectors = gameRecordCount(game, GameFile::Sector);
    for (std::int32_t k = 0; k < sectors; ++k) ReadSector(game, k, game.sector);
    closeGameFile(game, GameFile::Sector);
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
        tally.floorSeconds += secondsOf([&] { readEverySectorOnce(dir); });
        const double seconds = secondsOf([&] { allFound = buildLanesOnce(dir, nav) && allFound; });
        state.SetIterationTime(seconds);
        tally.workSeconds += seconds;
        ++tally.runs;
    }
    setConsoleTarget({});
    std::fclose(screen);
    fs::current_path(before);
    if (!allFound) state.SkipWithError("a lane course was not found");
    reportRatio(state, tally);
}

// twcourse DIR FROM TO (or only its --help, which touches no file: what starting and ending
// the process costs) against floor_bfs on the same pair. A course found (0) and no course
// within 255 hops (1) are both whole searches; anything else is not.
void twcourseProcess(benchmark::State& state, bool helpOnly) {
    const fs::path& dir = generatedUniverse();
    static const auto pairs = randomPairs(5000, 256, 4242);
    auto argsOf = [&](std::pair<std::uint16_t, std::uint16_t> p) {
        return std::vector<std::string>{dir.string(), std::to_string(p.first), std::to_string(p.second)};
    };
    const std::vector<std::string> help{"--help"};
    Tally tally;
    tally.floor = countSystemCalls(RV_FLOOR_BFS_PATH, argsOf(pairs[0]), dir);
    tally.work = countSystemCalls(RV_TWCOURSE_PATH, helpOnly ? help : argsOf(pairs[0]), dir);
    std::size_t next = 0;
    for (auto _ : state) {
        const auto args = argsOf(pairs[next++ % pairs.size()]);
        int floorCode = 0, code = 0;
        tally.floorSeconds += secondsOf([&] { floorCode = runTool(RV_FLOOR_BFS_PATH, args, dir); });
        const double seconds = secondsOf([&] { code = runTool(RV_TWCOURSE_PATH, helpOnly ? help : args, dir); });
        if ((code != 0 && code != 1) || (floorCode != 0 && floorCode != 1) || (helpOnly && code != 0)) {
            state.SkipWithError(("twcourse ended with exit code " + std::to_string(code)).c_str());
            break;
        }
        state.SetIterationTime(seconds);
        tally.workSeconds += seconds;
        ++tally.runs;
    }
    reportRatio(state, tally);
}

}  // namespace
}  // namespace rv::bench

int main(int argc, char** argv) {
    using namespace rv::bench;
    fixSeedAndClock(0);
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("lane_build/5000_sectors", laneBuild)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("twcourse_process/5000_sectors", twcourseProcess, false)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("twcourse_process_start_only", twcourseProcess, true)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    std::printf("lane_build against a session reading every record of TWSECT.DAT once; twcourse against\n"
                "floor_bfs on the same pair (floor_ms). ratio = the work's time over the floor's, measured\n"
                "interleaved; syscalls and floor_syscalls are counted on one run of each (the lane build's\n"
                "not, as it runs in this process).\n");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
