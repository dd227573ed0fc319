// The breadth-first course search against the exhaustive depth-first search it replaces: the
// same course, hop for hop, on thousands of small random universes, and the cases where the
// two are easiest to tell apart.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "frame/console_capture.h"
#include "navigation/course.h"
#include "navigation/coursesearch.h"
#include "navigation/depthfirstcourse.h"
#include "navigation/navigation.h"
#include "settings/settings.h"

namespace rv {
namespace {

// A universe of n sectors given as their slot lists (0 empty).
WarpArray universe(const std::vector<WarpEntry>& sectors) {
    WarpArray w;
    // A filler for index 0, so that the first list given becomes sector 1.
    w.entries.push_back(WarpEntry{});
    w.entries.insert(w.entries.end(), sectors.begin(), sectors.end());
    w.sectorCount = static_cast<std::uint16_t>(sectors.size());
    return w;
}

// Random universes with what the game's universes and damaged files hold: dead ends, empty
// slots between filled ones, duplicate warps, self-loops, one-way and two-way warps, and
// warps to sectors that do not exist.
WarpArray randomUniverse(std::mt19937& gen, int n) {
    // Both bounds are included. Every draw advances the one generator, so adding, removing or
    // reordering a draw changes all the universes after it.
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
    WarpArray w;
    // The indexes run from 0 to n + 3, so the warps to n + 1, n + 2 and n + 3 made below still
    // name entries that exist in the table.
    w.entries.assign(static_cast<std::size_t>(n) + 4, WarpEntry{});
    w.sectorCount = static_cast<std::uint16_t>(n);
    for (int s = 1; s <= n; ++s) {
        // The sector gets no warps of its own, but another sector's way back may still be put into
        // its slots.
        if (pick(1, 10) == 1) continue;  // dead end
        WarpEntry& e = w.entries[static_cast<std::size_t>(s)];
        const int filled = pick(1, 6);
        for (int k = 0; k < filled; ++k) {
            // The slot is drawn anew each time, so a later warp may overwrite an earlier one, and
            // gaps stay between filled slots.
            std::size_t slot = static_cast<std::size_t>(pick(0, 5));
            const int kind = pick(1, 20);
            std::uint16_t to = static_cast<std::uint16_t>(pick(1, n));
            if (kind == 1) to = static_cast<std::uint16_t>(s);                              // self-loop
            if (kind == 2) to = static_cast<std::uint16_t>(n + pick(1, 3));                 // past the universe
            if (kind == 3) to = 65535;                                                      // a negative warp
            // Copies one of this sector's own six slots as it stands now. When that slot is still
            // 0, the line below empties the chosen slot instead of filling it.
            if (kind <= 6 && kind >= 4) to = e[static_cast<std::size_t>(pick(0, 5))];      // a duplicate (or empty)
            e[slot] = to;
            // Most warps are two-way: the way back goes into a free slot of the other sector.
            if (to >= 1 && to <= n && pick(1, 3) > 1) {
                // For a self-loop this is the same entry as e, so the sector may get a second warp
                // to itself. When all six slots are taken, the warp stays one-way.
                WarpEntry& back = w.entries[to];
                for (std::uint16_t& b : back)
                    if (b == 0) {
                        b = static_cast<std::uint16_t>(s);
                        break;
                    }
            }
        }
    }
    // Entries past the universe lead straight to every sector: following one would show.
    for (std::size_t s = static_cast<std::size_t>(n) + 1; s < w.entries.size(); ++s)
        for (std::size_t slot = 0; slot < 6; ++slot) w.entries[s][slot] = static_cast<std::uint16_t>(pick(1, n));
    return w;
}

// Prints all six slots of each sector, empty ones too, because slot order decides between equally
// short courses. A failed case can be rebuilt by hand from it: " 1:2,0,0,0,0,5," is sector 1 with
// warps in slots 1 and 6.
std::string describe(const WarpArray& w, int start, int target, int maxHops) {
    std::ostringstream out;
    out << "from " << start << " to " << target << " within " << maxHops << " hops over";
    for (std::size_t s = 1; s <= w.sectorCount; ++s) {
        out << " " << s << ":";
        for (std::uint16_t to : w.entries[s]) out << to << ",";
    }
    return out.str();
}

// The common form into which both searches' results are brought, so that they can be compared
// field by field. When found is false, courseLength holds maxHops.
struct Outcome {
    bool found;
    int courseLength;
    CourseArray course;
};

Outcome breadthFirst(const WarpArray& w, int start, int target, int maxHops, const CourseArray& before) {
    // A new search object for each query, so the result cannot lean on what an earlier query left
    // behind.
    CourseSearch search;
    // The course starts with the caller's old contents; a failed search that writes into it then
    // differs from the oracle, which leaves it alone.
    Outcome o{false, 0, before};
    // The search returns the number of hops, or 0 for no course. Zero cannot be a real length,
    // since even a course from a sector to itself has to leave and come back.
    const int hops = searchCourse(w, start, target, maxHops, o.course, search);
    o.found = hops > 0;
    o.courseLength = o.found ? hops : maxHops;
    return o;
}

Outcome depthFirst(const WarpArray& w, int start, int target, int maxHops, const CourseArray& before) {
    Outcome o{false, 0, before};
    const test::DepthFirstResult r = test::depthFirstCourse(w, start, target, maxHops, o.course);
    o.found = r.found;
    o.courseLength = r.courseLength;
    return o;
}

// A failing ASSERT leaves just this function, so a caller that loops has to check HasFatalFailure
// itself.
void expectSameCourse(const Outcome& ours, const Outcome& oracle, const std::string& what) {
    ASSERT_EQ(ours.found, oracle.found) << what;
    ASSERT_EQ(ours.courseLength, oracle.courseLength) << what;
    // A course of h hops has h + 1 sectors, from entry 1 to entry h + 1. After a failed search the
    // length is maxHops, so the first maxHops + 1 entries are checked for being untouched. Later
    // entries are not compared, as the depth-first search copies its whole path array and may
    // leave sectors of abandoned paths there.
    for (int i = 1; i <= oracle.courseLength + 1; ++i)
        ASSERT_EQ(ours.course[static_cast<std::size_t>(i)], oracle.course[static_cast<std::size_t>(i)])
            << "entry " << i << " " << what;
}

// The text the depth-first search's course reads as.
std::string courseTextOf(const Outcome& o, int target, int maxHops) {
    if (!o.found) return "No path available within " + std::to_string(maxHops) + " hops.";
    std::string t;
    // The loop stops before the target, which is added without a separator: 1, 2, 4 with two hops
    // gives the first two numbers, each followed by \xAF, and then 4.
    for (int i = 1; i <= o.courseLength; ++i) t += std::to_string(o.course[static_cast<std::size_t>(i)]) + "\xAF";
    return (t + std::to_string(target)).substr(0, 255);
}

// The same query through the run's warp table and course state: findCourse leaves the course
// of a failed search as it was, computeCourse clears it first and writes the text.
void expectSameCourseState(Navigation& nav, const Settings& settings, const WarpArray& w, int start, int target,
                           int maxHops, const CourseArray& before, const Outcome& oracle, const std::string& what) {
    WarpArray& table = nav.warps;
    // Clears the full-size table first, since the one Navigation serves all the universes and a
    // smaller one would otherwise leave the old warps behind it.
    table.entries.assign(kMaxSectors + 1, WarpEntry{});
    std::copy(w.entries.begin(), w.entries.end(), table.entries.begin());
    // The copied entries past the universe stay in the table; this count alone tells the search
    // where the universe ends.
    table.sectorCount = w.sectorCount;
    setMaxHops(nav, maxHops);
    CourseState searched;
    // Filled with the old contents, so that a failed findCourse can be seen to keep them.
    searched.course = before;
    const bool found = findCourse(nav, start, target, searched);
    expectSameCourse({found, searched.courseLength, searched.course}, oracle, "findCourse " + what);

    const CourseState state = computeCourse(nav, settings, start, target);
    // What a failed computeCourse must leave: all zeros, whatever the course held before.
    CourseArray cleared{};
    expectSameCourse({courseFound(state.courseText), state.courseLength, state.course},
                     {oracle.found, oracle.courseLength, oracle.found ? oracle.course : cleared},
                     "computeCourse " + what);
    ASSERT_EQ(state.courseText, courseTextOf(oracle, target, maxHops)) << what;
}

// Runs 20,000 queries, five on each of 4,000 universes, and puts each through the depth-first
// search, searchCourse, findCourse and computeCourse.
TEST(CourseSearch, AgreesWithTheDepthFirstSearchOnRandomUniverses) {
    test::ConsoleCapture screen(false);
    Settings settings;
    Navigation nav;
    settings.EnablePathCalculations = true;
    // The fixed seed makes a failing case come up again on the next run.
    std::mt19937 gen(20260101);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
    int found = 0, notFound = 0, roundTrips = 0;
    for (int graph = 0; graph < 4000; ++graph) {
        const int n = pick(1, 10);
        const WarpArray w = randomUniverse(gen, n);
        for (int query = 0; query < 5; ++query) {
            int start = pick(1, n);
            // One query in five asks for a way back to the start on purpose; others do so by
            // chance, above all in tiny universes.
            int target = pick(1, 5) == 1 ? start : pick(1, n);
            // One query in forty asks for a sector just outside 1..n. A warp may really lead to n
            // + 1, and it must still not be found.
            if (pick(1, 40) == 1) target = pick(0, 1) == 0 ? 0 : n + 1;
            // A course visits no sector twice except when it returns to its start, so it has at
            // most n hops and a limit of n + 1 never binds. The full limit is affordable for the
            // depth-first search because n is at most 10.
            const int maxHops = pick(1, 12) == 1 ? kMaxCourseHops : pick(1, n + 1);
            CourseArray before;
            // Random old contents make a stray write by a failed search very likely to show.
            for (std::uint16_t& c : before) c = static_cast<std::uint16_t>(gen());
            const Outcome oracle = depthFirst(w, start, target, maxHops, before);
            const std::string what = describe(w, start, target, maxHops);
            expectSameCourse(breadthFirst(w, start, target, maxHops, before), oracle, what);
            expectSameCourseState(nav, settings, w, start, target, maxHops, before, oracle, what);
            // Stops at the first disagreement, instead of repeating the failure for thousands of
            // later queries.
            if (::testing::Test::HasFatalFailure()) return;
            (oracle.found ? found : notFound)++;
            if (oracle.found && start == target) ++roundTrips;
        }
    }
    // The universes must reach every kind of outcome, or the agreement shows little.
    EXPECT_GT(found, 2000);
    // Without these lower bounds, a change to the generator could leave nearly all queries with
    // one outcome and the test would still pass.
    EXPECT_GT(notFound, 2000);
    EXPECT_GT(roundTrips, 500);
}

// Longer, sparser universes reach deeper courses and more ties; maxHops stays small enough
// for the depth-first search.
TEST(CourseSearch, AgreesWithTheDepthFirstSearchOnSparseLongerUniverses) {
    std::mt19937 gen(777);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
    int longCourses = 0;
    for (int graph = 0; graph < 600; ++graph) {
        const int n = pick(20, 60);
        WarpArray w;
        // No entries past the universe are needed here, because all warps are drawn from 1..n.
        w.entries.assign(static_cast<std::size_t>(n) + 1, WarpEntry{});
        w.sectorCount = static_cast<std::uint16_t>(n);
        for (int s = 1; s <= n; ++s)
            for (int k = pick(0, 3); k > 0; --k)
                w.entries[static_cast<std::size_t>(s)][static_cast<std::size_t>(pick(0, 5))] =
                    static_cast<std::uint16_t>(pick(1, n));
        for (int query = 0; query < 5; ++query) {
            const int start = pick(1, n), target = pick(1, 4) == 1 ? start : pick(1, n);
            // A sector has at most three warps here, so with 12 hops the depth-first search meets
            // at most 3 to the 11th, or 177,147, paths at its deepest level.
            const int maxHops = pick(1, 12);
            CourseArray before{};
            const Outcome oracle = depthFirst(w, start, target, maxHops, before);
            expectSameCourse(breadthFirst(w, start, target, maxHops, before), oracle,
                             describe(w, start, target, maxHops));
            if (::testing::Test::HasFatalFailure()) return;
            // Counts courses of five hops or more, so that the check at the end can tell whether
            // the sparse universes really reach deep ones.
            if (oracle.found && oracle.courseLength >= 5) ++longCourses;
        }
    }
    EXPECT_GT(longCourses, 100);
}

// The first list is sector 1, and positions within a list matter: {0, 2, 0, 0, 3, 0} has warps in
// slots 2 and 5.
struct KnownCase {
    const char* what;
    std::vector<WarpEntry> sectors;
    int start, target, maxHops;
    std::vector<std::uint16_t> course;  // empty: none found
};

TEST(CourseSearch, KnownCourses) {
    // Among equally short courses the lower slot wins at the first sector where they part. In the
    // six-sector case both 1, 2, 4, 6 and 1, 3, 4, 6 take three hops; sector 1 has 2 in slot 1 and
    // 3 in slot 2, so the first wins, although sector 2 reaches 4 from a higher slot than sector 3
    // does.
    const KnownCase cases[] = {
        {"neighbours, whatever maxHops", {{0, 0, 2, 0, 0, 0}, {1, 0, 0, 0, 0, 0}}, 1, 2, 1, {1, 2}},
        {"neighbours at 255", {{0, 0, 2, 0, 0, 0}, {1, 0, 0, 0, 0, 0}}, 1, 2, 255, {1, 2}},
        {"slot 2 before slot 5", {{0, 2, 0, 0, 3, 0}, {4, 0, 0, 0, 0, 0}, {4, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
         1, 4, 10, {1, 2, 4}},
        {"the shorter way wins over the lower slot",
         {{2, 0, 0, 0, 0, 5}, {3, 0, 0, 0, 0, 0}, {4, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {4, 0, 0, 0, 0, 0}},
         1, 4, 10, {1, 5, 4}},
        {"the tie is settled at the first slot that differs",
         {{2, 3, 0, 0, 0, 0}, {5, 4, 0, 0, 0, 0}, {4, 0, 0, 0, 0, 0}, {6, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0},
          {0, 0, 0, 0, 0, 0}},
         1, 6, 10, {1, 2, 4, 6}},
        {"a target just past maxHops", {{2, 0, 0, 0, 0, 0}, {3, 0, 0, 0, 0, 0}, {4, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
         1, 4, 2, {}},
        {"a target exactly at maxHops", {{2, 0, 0, 0, 0, 0}, {3, 0, 0, 0, 0, 0}, {4, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}},
         1, 4, 3, {1, 2, 3, 4}},
        {"a start with no warps", {{0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}}, 1, 2, 10, {}},
        {"out and back to the start", {{0, 2, 0, 0, 0, 0}, {3, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0}}, 1, 1, 10,
         {1, 2, 3, 1}},
        {"a self-loop is the shortest way back", {{2, 0, 0, 1, 0, 0}, {1, 0, 0, 0, 0, 0}}, 1, 1, 10, {1, 1}},
        {"no way back", {{2, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}}, 1, 1, 10, {}},
        {"a warp past the universe is not followed", {{9, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}}, 1, 2, 10, {}},
        {"a target past the universe is never found", {{3, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}}, 1, 3, 10, {}},
        {"a start of 0", {{2, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}}, 0, 2, 10, {}},
    };
    for (const KnownCase& c : cases) {
        WarpArray w = universe(c.sectors);
        CourseArray ours{}, oracle{};
        CourseSearch search;
        const int hops = searchCourse(w, c.start, c.target, c.maxHops, ours, search);
        const test::DepthFirstResult r = test::depthFirstCourse(w, c.start, c.target, c.maxHops, oracle);
        std::vector<std::uint16_t> got;
        // With 0 hops the loop does not run and got stays empty, which is how a case says that no
        // course exists.
        for (int i = 1; i <= hops + 1 && hops > 0; ++i) got.push_back(ours[static_cast<std::size_t>(i)]);
        EXPECT_EQ(got, c.course) << c.what;
        EXPECT_EQ(r.found, !c.course.empty()) << c.what << " (depth first)";
    }
}

// A universe of 5,000 sectors whose warps name 5,001 and 65,535: never followed, and the
// search's memory is never marked past its end (the sanitizer build would tell).
TEST(CourseSearch, WarpsPastTheLastSectorAreNeverFollowed) {
    WarpArray w;
    w.entries.assign(kMaxSectors + 1, WarpEntry{});
    w.sectorCount = kMaxSectors;
    // The two bad warps sit in the slots before the good one, so the search has to pass over them
    // at each step of the one-way chain upwards. Index 5001 is already one past the table's last
    // entry.
    for (std::size_t s = 1; s < kMaxSectors; ++s) w.entries[s] = {5001, 65535, static_cast<std::uint16_t>(s + 1), 0, 0, 0};
    // The last sector has no usable warp, so nothing can be reached from it.
    w.entries[kMaxSectors] = {5001, 65535, 0, 0, 0, 0};
    CourseArray course{};
    // One search object serves the three calls, so each result must also hold after the searches
    // before it.
    CourseSearch search;
    // The chain climbs one sector a hop, and 5000 - 4990 is 10.
    EXPECT_EQ(searchCourse(w, 4990, kMaxSectors, 255, course, search), 10);
    EXPECT_EQ(searchCourse(w, kMaxSectors, 1, 255, course, search), 0);
    // Sector 1 names 5001 in its very first slot, yet a target past the universe gives 0.
    EXPECT_EQ(searchCourse(w, 1, 5001, 255, course, search), 0);
}

}  // namespace
}  // namespace rv
