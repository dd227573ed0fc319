// Time per course of the breadth-first search and of the exhaustive depth-first search it
// replaced, on random universes of 1,000 and 5,000 sectors at maxHops 45 and 255 (and courses
// to a sector no warp leads to), and the time of a whole lane build (warp table, eight
// courses, three files) on 5,000 sectors.
//
//   navigation_bench [--benchmark_filter=...]
//
// The depth-first search is measured only where a trial run of it finishes within
// kOracleSeconds; the summary at the end gives each ratio.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <string>

#include "frame/console.h"
#include "hostfiles/config.h"
#include "hostfiles/hostfile.h"
#include "hostfiles/sectorrecord.h"
#include "hostfiles/session.h"
#include "navigation/coursesearch.h"
#include "navigation/depthfirstcourse.h"
#include "navigation/lanes.h"
#include "navigation/navigation.h"
#include "navigation/warparray.h"
#include "settings/settings.h"
#include "universe.h"

namespace rv::bench {
namespace {

namespace fs = std::filesystem;

constexpr int kPairs = 16;            // courses per iteration, the same for both searches
constexpr unsigned kOracleSeconds = 20;
using Pairs = std::vector<std::pair<std::uint16_t, std::uint16_t>>;

// Benchmarks receive this by std::cref at registration and read it when they run later, so an
// instance has to outlive the registration in main; both makers below keep theirs in static
// storage.
struct Universe {
    WarpArray warps;
    Pairs pairs;
};

// The 5,000-sector universe with every warp into sector 4321 removed: courses to it search
// the whole graph in vain, the worst case of both searches.
const Universe& cutOffUniverse() {
    static const Universe u = [] {
        Universe cut{randomUniverse(5000, 2002), {}};
        for (WarpEntry& e : cut.warps.entries)
            for (std::uint16_t& w : e)
                if (w == 4321) w = 0;
        for (const auto& [from, to] : randomPairs(5000, kPairs, 45)) cut.pairs.push_back({from, 4321});
        return cut;
    }();
    return u;
}

const Universe& universe(std::uint16_t sectors) {
    // Each size is generated on first request and then kept. A std::map leaves its elements in
    // place when others are added, so earlier references stay valid.
    static std::map<std::uint16_t, Universe> made;
    auto it = made.find(sectors);
    if (it == made.end())
        it = made.emplace(sectors, Universe{randomUniverse(sectors, 2002), randomPairs(sectors, kPairs, 45)}).first;
    return it->second;
}

// Runs work in a child process under an alarm: true when it finished in time.
template <typename Work>
bool finishesWithin(unsigned seconds, Work work) {
    // The child works on its own copy of memory, so it can be ended at any moment without
    // disturbing this process; SIGALRM's default action does that when the time is up.
    const pid_t child = fork();
    if (child == 0) {
        alarm(seconds);
        work();
        // _exit leaves out exit handlers, static destructors and the flushing of stdio buffers,
        // all of which belong to the parent.
        _exit(0);
    }
    int status = 0;
    // A child ended by the alarm did not exit normally, so WIFEXITED is false for it. The test of
    // child > 0 comes first because waitpid(-1) after a failed fork would wait for some other
    // child.
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void perCourse(benchmark::State& state, int courses) {
    // The rate is courses times iterations over elapsed time, and kInvert turns it into seconds
    // per course. With 16 courses in an iteration of 32 microseconds the rate is 500,000 a second
    // and the counter reads 2 microseconds.
    state.counters["per_course"] =
        benchmark::Counter(courses, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void breadthFirstCourses(benchmark::State& state, const Universe& u, int hops) {
    CourseSearch search;
    CourseArray course{};
    for (auto _ : state)
        for (const auto& [from, to] : u.pairs) benchmark::DoNotOptimize(searchCourse(u.warps, from, to, hops, course, search));
    perCourse(state, kPairs);
}

// The yardstick: a bare breadth-first search over the same warp table, stopping when the
// target is reached, with nothing of ours (no hop limit, no course written out).
struct BareSearch {
    std::vector<std::uint32_t> seen = std::vector<std::uint32_t>(65536, 0);
    std::vector<std::uint16_t> parent = std::vector<std::uint16_t>(65536, 0);
    std::vector<std::uint16_t> queue = std::vector<std::uint16_t>(kMaxSectors + 2, 0);
    // Raised by one for each search, which makes all older marks in seen stale at once and saves
    // clearing 65,536 entries per query. The first search uses 1, so the initial zeros read as not
    // seen.
    std::uint32_t stamp = 0;
};

// Returns the number of hops, or 0 when the target is not reached. A query with from equal to to
// also gives 0, after a walk through everything reachable, because the start is marked seen and is
// never tested as a target.
int bareBreadthFirst(const WarpArray& warps, std::uint16_t from, std::uint16_t to, BareSearch& b) {
    const std::uint32_t now = ++b.stamp;
    std::size_t head = 0, tail = 0;
    b.queue[tail++] = from;
    b.seen[from] = now;
    while (head < tail) {
        const std::uint16_t s = b.queue[head++];
        for (const std::uint16_t w : warps.entries[s]) {
            if (w == 0 || w > warps.sectorCount || b.seen[w] == now) continue;
            // Marking at discovery instead of at removal from the queue keeps a sector from
            // entering it twice, which bounds the queue by the number of sectors. It also fixes
            // the parent as the first sector that led here, one on a shortest course.
            b.seen[w] = now;
            b.parent[w] = s;
            // Sectors are discovered in order of distance, so the first sight of the target
            // already gives the shortest length and the rest of the queue can be left.
            if (w == to) {
                int hops = 0;
                // Walks back along the parents. For a course 7, 8, 9 parent[9] is 8 and parent[8]
                // is 7, so the loop takes two steps and returns 2.
                for (std::uint16_t t = to; t != from; t = b.parent[t]) ++hops;
                return hops;
            }
            b.queue[tail++] = w;
        }
    }
    return 0;
}

// 4,096 different pairs, so that no branch predictor can learn the queries.
constexpr int kManyPairs = 4096;

const Pairs& manyPairs(std::uint16_t sectors) {
    static std::map<std::uint16_t, Pairs> made;
    auto it = made.find(sectors);
    // main calls sameLengths for both sizes before the benchmarks run, so the pairs exist by then
    // and the timed loops pay for a map lookup per pass, not for generation.
    if (it == made.end()) it = made.emplace(sectors, randomPairs(sectors, kManyPairs, 777)).first;
    return it->second;
}

void oursOnManyPairs(benchmark::State& state, std::uint16_t sectors) {
    const WarpArray& warps = universe(sectors).warps;
    CourseSearch search;
    CourseArray course{};
    for (auto _ : state)
        for (const auto& [from, to] : manyPairs(sectors))
            benchmark::DoNotOptimize(searchCourse(warps, from, to, kMaxCourseHops, course, search));
    perCourse(state, kManyPairs);
}

void bareOnManyPairs(benchmark::State& state, std::uint16_t sectors) {
    const WarpArray& warps = universe(sectors).warps;
    BareSearch bare;
    for (auto _ : state)
        for (const auto& [from, to] : manyPairs(sectors)) benchmark::DoNotOptimize(bareBreadthFirst(warps, from, to, bare));
    perCourse(state, kManyPairs);
}

// Both searches must agree on every query's length before their times mean anything.
bool sameLengths(std::uint16_t sectors) {
    const WarpArray& warps = universe(sectors).warps;
    CourseSearch search;
    CourseArray course{};
    BareSearch bare;
    // Only lengths are compared, since two shortest courses between the same sectors may take
    // different routes. An unreachable target counts as agreement when searchCourse returns 0 too.
    for (const auto& [from, to] : manyPairs(sectors))
        if (searchCourse(warps, from, to, kMaxCourseHops, course, search) != bareBreadthFirst(warps, from, to, bare))
            return false;
    return true;
}

void runOracle(const WarpArray& warps, const Pairs& pairs, int hops) {
    CourseArray course{};
    for (const auto& [from, to] : pairs) benchmark::DoNotOptimize(test::depthFirstCourse(warps, from, to, hops, course));
}

void depthFirstCourses(benchmark::State& state, const Universe& u, int hops) {
    for (auto _ : state) runOracle(u.warps, u.pairs, hops);
    perCourse(state, kPairs);
}

// A game directory holding the 5,000-sector universe, the lane files built in it.
struct LaneGame {
    fs::path dir;
    Pairs legs;
    explicit LaneGame(const WarpArray& warps) {
        char pattern[] = "/tmp/rvbench-XXXXXX";
        dir = mkdtemp(pattern);
        ConfigRecord config;
        config.setSectorCount(warps.sectorCount);
        config.setCurrentDay(1000);
        config.setStartDay(100);
        const std::int16_t s1 = 1234, s2 = 3777, s3 = 4921;
        config.setSpecialSector1(s1);
        config.setSpecialSector2(s2);
        config.setSpecialSector3(s3);
        writeBytes(dir / "TWCFIG.DAT", config.bytes.data(), config.bytes.size());
        std::vector<std::uint8_t> sectors;
        // The loop starts at 0 because a record's position is its sector number: 5,000 sectors
        // make 5,001 records, with record 0 ahead of sector 1.
        for (std::size_t s = 0; s <= warps.sectorCount; ++s) {
            SectorRecord r;
            for (int slot = 1; slot <= kWarpSlots; ++slot)
                r.setWarp(slot, static_cast<std::int16_t>(warps.entries[s][static_cast<std::size_t>(slot - 1)]));
            sectors.insert(sectors.end(), r.bytes.begin(), r.bytes.end());
        }
        writeBytes(dir / "TWSECT.DAT", sectors.data(), sectors.size());
        writeBytes(dir / "MAXHOPS.DAT", "255\r\n", 5);
        // Out and back between sector 1 and the first special sector makes two courses, and each
        // of the three pairs of special sectors adds two more, giving eight.
        legs = {{1, s1}, {s1, 1}, {s1, s2}, {s2, s1}, {s1, s3}, {s3, s1}, {s2, s3}, {s3, s2}};
    }
    ~LaneGame() { fs::remove_all(dir); }
    static void writeBytes(const fs::path& file, const void* data, std::size_t size) {
        std::FILE* f = std::fopen(file.c_str(), "wb");
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
};

LaneGame& laneGame() {
    static LaneGame game(universe(5000).warps);
    return game;
}

void laneBuild(benchmark::State& state) {
    LaneGame& game = laneGame();
    // The library may call a benchmark function several times while it settles the number of
    // iterations, so the current directory and the console target are put back at the end.
    const fs::path before = fs::current_path();
    fs::current_path(game.dir);
    std::FILE* screen = std::fopen("/dev/null", "w");
    setConsoleTarget({screen, false});
    GameSession session;
    Settings settings;
    Navigation nav;
    settings.PathToTW = game.dir.string();
    OpenConfig(session, settings);
    openGameFile(session, GameFile::Sector);
    bool allFound = true;
    // buildLanes stands first because && would skip it after one failure if allFound did, and the
    // remaining iterations would then time nothing.
    for (auto _ : state) allFound = buildLanes(session, nav, settings) && allFound;
    CloseHostFiles(session);
    // The console target is reset before the stream it points to is closed.
    setConsoleTarget({});
    std::fclose(screen);
    fs::current_path(before);
    if (!allFound) state.SkipWithError("a lane course was not found");
}

void breadthFirstLaneCourses(benchmark::State& state) {
    const WarpArray& warps = universe(5000).warps;
    CourseSearch search;
    CourseArray course{};
    for (auto _ : state)
        for (const auto& [from, to] : laneGame().legs)
            benchmark::DoNotOptimize(searchCourse(warps, from, to, 255, course, search));
}

void oracleLaneCourses(benchmark::State& state) {
    const WarpArray& warps = universe(5000).warps;
    for (auto _ : state) runOracle(warps, laneGame().legs, 255);
}

// Collects the time per iteration of every run for the ratios printed at the end.
struct RatioReporter : benchmark::ConsoleReporter {
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) == 1 ? OO_ColorTabular : OO_Tabular) {}
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // The adjusted time is per iteration in the run's own unit, and the compared benchmarks
        // are registered in different units. Dividing by the multiplier brings them all to
        // seconds: 250 microseconds over 1,000,000 is 0.00025.
        for (const Run& r : runs)
            seconds[r.benchmark_name()] = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
    }
};

}  // namespace
}  // namespace rv::bench

// The benchmark filter of the command line, so that the slow depth-first trials run only when
// their benchmark is selected.
std::string filterOf(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const std::string key = "--benchmark_filter=";
        if (a.rfind(key, 0) == 0) return a.substr(key.size());
    }
    // A dot matches any name with at least one character, so without the option every benchmark is
    // selected.
    return ".";
}

int main(int argc, char** argv) {
    using namespace rv::bench;
    // Read before benchmark::Initialize, which takes the options it knows out of argv.
    const std::regex filter(filterOf(argc, argv));
    auto selected = [&](const std::string& name) { return std::regex_search(name, filter); };
    benchmark::Initialize(&argc, argv);
    std::vector<std::pair<std::string, std::string>> compared;
    std::vector<std::string> skipped;
    auto both = [&](const std::string& tag, const Universe& u, int hops) {
        benchmark::RegisterBenchmark(("breadth_first/" + tag).c_str(), breadthFirstCourses, std::cref(u), hops)
            ->Unit(benchmark::kMicrosecond);
        // The breadth-first benchmark is registered in any case and left to the library's own
        // filter; the return comes here so that an unselected depth-first one costs no trial.
        if (!selected("depth_first/" + tag)) return;
        if (finishesWithin(kOracleSeconds, [&] { runOracle(u.warps, u.pairs, hops); })) {
            benchmark::RegisterBenchmark(("depth_first/" + tag).c_str(), depthFirstCourses, std::cref(u), hops)
                ->Unit(benchmark::kMillisecond);
            compared.push_back({"depth_first/" + tag, "breadth_first/" + tag});
        } else {
            skipped.push_back("depth_first/" + tag);
        }
    };
    for (std::uint16_t sectors : {1000, 5000})
        for (int hops : {45, 255})
            both(std::to_string(sectors) + "_sectors/maxHops_" + std::to_string(hops), universe(sectors), hops);
    both("5000_sectors_unreachable_target/maxHops_45", cutOffUniverse(), 45);
    std::vector<std::pair<std::string, std::string>> againstBare;
    for (std::uint16_t sectors : {1000, 5000}) {
        const std::string tag = std::to_string(sectors) + "_sectors/4096_pairs";
        if (!sameLengths(sectors)) {
            std::fprintf(stderr, "the course search and the bare search disagree on %s\n", tag.c_str());
            return 1;
        }
        benchmark::RegisterBenchmark(("course_search/" + tag).c_str(), oursOnManyPairs, sectors)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("bare_bfs/" + tag).c_str(), bareOnManyPairs, sectors)
            ->Unit(benchmark::kMicrosecond);
        againstBare.push_back({"course_search/" + tag, "bare_bfs/" + tag});
    }
    benchmark::RegisterBenchmark("lane_build/5000_sectors/maxHops_255", laneBuild)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("breadth_first_lane_courses/5000_sectors/maxHops_255", breadthFirstLaneCourses)
        ->Unit(benchmark::kMicrosecond);
    if (selected("depth_first_lane_courses/5000_sectors/maxHops_255") &&
        finishesWithin(kOracleSeconds, [] { runOracle(universe(5000).warps, laneGame().legs, 255); })) {
        benchmark::RegisterBenchmark("depth_first_lane_courses/5000_sectors/maxHops_255", oracleLaneCourses)
            ->Unit(benchmark::kMillisecond);
        compared.push_back(
            {"depth_first_lane_courses/5000_sectors/maxHops_255", "breadth_first_lane_courses/5000_sectors/maxHops_255"});
        // The same depth-first time is also set against the whole build, so the lanes give two
        // ratios: one against the searches alone, one against the searches plus files.
        compared.push_back({"depth_first_lane_courses/5000_sectors/maxHops_255", "lane_build/5000_sectors/maxHops_255"});
    } else if (selected("depth_first_lane_courses/5000_sectors/maxHops_255")) {
        skipped.push_back("depth_first_lane_courses/5000_sectors/maxHops_255");
    }

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nDepth-first time over ours, the same %d courses (the 8 lane courses for the lanes; the whole\n"
                "lane build also loads the warp table and writes the files):\n",
                kPairs);
    for (const auto& [slow, fast] : compared) {
        auto a = reporter.seconds.find(slow), b = reporter.seconds.find(fast);
        // A benchmark the filter left out has no entry, so its ratio is passed over. A depth-first
        // 40 milliseconds over a breadth-first 20 microseconds prints as 2000 x.
        if (a != reporter.seconds.end() && b != reporter.seconds.end() && b->second > 0)
            std::printf("  %-55s %12.0f x\n", fast.c_str(), a->second / b->second);
    }
    for (const std::string& name : skipped)
        std::printf("  %-55s did not finish within %u s\n", name.c_str(), kOracleSeconds);
    std::printf("\nOur course search over a bare breadth-first search, the same %d different pairs:\n", kManyPairs);
    for (const auto& [ours, bare] : againstBare) {
        auto a = reporter.seconds.find(ours), b = reporter.seconds.find(bare);
        if (a != reporter.seconds.end() && b != reporter.seconds.end() && b->second > 0)
            std::printf("  %-55s %12.2f x\n", ours.c_str(), a->second / b->second);
    }
    benchmark::Shutdown();
    return 0;
}
