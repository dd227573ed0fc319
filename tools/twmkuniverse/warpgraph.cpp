/*
 * Makes the network of warps between sectors and works out distances and routes in it.
 * buildWarpGraph lays the fixed FedSpace, hangs a random tree of two-way warps on it so that each
 * sector can be reached, then adds extra two-way and one-way warps while leaving the exits of
 * chosen dead ends alone. The other public functions read the finished graph: hop counts lead to
 * the special sectors, and the courses between those give the lanes. Lists are indexed by sector
 * number, with 0 unused.
 */
#include "warpgraph.h"

#include <algorithm>
#include <deque>

#include "frame/random.h"
#include "navigation/coursesearch.h"
#include "navigation/warparray.h"
#include "universe.h"

namespace rv {

namespace {

bool leadsTo(const WarpGraph& g, int from, int to) {
    const auto& w = g.out[static_cast<std::size_t>(from)];
    return std::find(w.begin(), w.end(), to) != w.end();
}

std::size_t warpCount(const WarpGraph& g, int s) { return g.out[static_cast<std::size_t>(s)].size(); }

void addWarp(WarpGraph& g, int from, int to) { g.out[static_cast<std::size_t>(from)].push_back(static_cast<std::int16_t>(to)); }

void linkBothWays(WarpGraph& g, int a, int b) {
    addWarp(g, a, b);
    addWarp(g, b, a);
}

// Sector 1 leads to 2 to 7, and 8 to 10 hang behind them, as in the game's own FedSpace.
void buildFedSpace(WarpGraph& g) {
    for (int s = 2; s <= 7; ++s) linkBothWays(g, 1, s);
    linkBothWays(g, 2, 8);
    linkBothWays(g, 3, 9);
    linkBothWays(g, 4, 10);
    linkBothWays(g, 8, 9);
}

// Every other sector joins, in random order, a sector already joined that has room: the
// two-way warps of this tree reach every sector from sector 1.
void buildTree(WarpGraph& g) {
    std::vector<int> order;
    for (int s = kFedSpaceLast + 1; s <= g.sectorCount; ++s) order.push_back(s);
    for (std::size_t i = order.size(); i > 1; --i)
        std::swap(order[i - 1], order[static_cast<std::size_t>(randomBelow(static_cast<std::int32_t>(i)))]);
    std::vector<int> open;   // joined sectors with room for two more warps
    // Sector 1 stays out, so the tree adds nothing to its six warps.
    for (int s = 2; s <= kFedSpaceLast; ++s) open.push_back(s);
    for (int s : order) {
        const std::size_t k = static_cast<std::size_t>(randomBelow(static_cast<std::int32_t>(open.size())));
        const int parent = open[k];
        linkBothWays(g, parent, s);
        // A parent leaves the list once it has kWarpSlots - 1 warps, so the tree keeps a slot free
        // for the extra warps. The list cannot run dry, as each newly joined sector is added to
        // it.
        if (warpCount(g, parent) >= kWarpSlots - 1) {
            open[k] = open.back();
            open.pop_back();
        }
        open.push_back(s);
    }
}

// Some leaves of the tree stay dead ends: no further warp leaves them or comes back to them
// both ways.
std::vector<bool> chooseDeadEnds(const WarpGraph& g) {
    std::vector<bool> deadEnd(static_cast<std::size_t>(g.sectorCount) + 1, false);
    // 1000 sectors ask for 40 dead ends. Tries are limited too, so there may be fewer.
    const int wanted = std::max(1, g.sectorCount / 25);
    int chosen = 0;
    for (int tries = 0; tries < g.sectorCount && chosen < wanted; ++tries) {
        const int s = randomBetween(kFedSpaceLast + 1, g.sectorCount);
        // One warp marks a leaf of the tree, a test that works only before the extra warps are
        // added.
        if (warpCount(g, s) == 1 && !deadEnd[static_cast<std::size_t>(s)]) {
            deadEnd[static_cast<std::size_t>(s)] = true;
            ++chosen;
        }
    }
    return deadEnd;
}

void addTwoWayWarps(WarpGraph& g, const std::vector<bool>& deadEnd) {
    const int wanted = g.sectorCount * 2 / 5;
    int added = 0;
    // Many pairs are rejected, so tries stop at ten for each warp wanted: 1000 sectors want 400
    // and get 4000 tries at most.
    for (int tries = 0; tries < wanted * 10 && added < wanted; ++tries) {
        const int a = randomBetween(1, g.sectorCount);
        const int b = randomBetween(1, g.sectorCount);
        if (a == b || deadEnd[static_cast<std::size_t>(a)] || deadEnd[static_cast<std::size_t>(b)]) continue;
        if (warpCount(g, a) >= kWarpSlots || warpCount(g, b) >= kWarpSlots) continue;
        // A warp in either direction rules the pair out, since linking both ways would double it.
        if (leadsTo(g, a, b) || leadsTo(g, b, a)) continue;
        linkBothWays(g, a, b);
        ++added;
    }
}

void addOneWayWarps(WarpGraph& g, const std::vector<bool>& deadEnd) {
    const int wanted = std::max(1, g.sectorCount / 12);
    int added = 0;
    for (int tries = 0; tries < wanted * 10 && added < wanted; ++tries) {
        const int a = randomBetween(kFedSpaceLast + 1, g.sectorCount);
        const int b = randomBetween(1, g.sectorCount);
        // Only `a` gains a warp, so only `a` needs a free slot and must not be a dead end; `b` may
        // be one.
        if (a == b || deadEnd[static_cast<std::size_t>(a)] || warpCount(g, a) >= kWarpSlots) continue;
        // An existing warp from b to a would turn the new one into a two-way link.
        if (leadsTo(g, a, b) || leadsTo(g, b, a)) continue;
        addWarp(g, a, b);
        ++added;
    }
}

WarpArray warpArrayOf(const WarpGraph& g) {
    WarpArray table;
    table.entries.assign(static_cast<std::size_t>(g.sectorCount) + 1, WarpEntry{});
    table.sectorCount = static_cast<std::uint16_t>(g.sectorCount);
    for (int s = 1; s <= g.sectorCount; ++s) {
        const auto& w = g.out[static_cast<std::size_t>(s)];
        for (std::size_t i = 0; i < w.size(); ++i)
            table.entries[static_cast<std::size_t>(s)][i] = static_cast<std::uint16_t>(w[i]);
    }
    return table;
}

}  // namespace

WarpGraph buildWarpGraph(int sectorCount) {
    WarpGraph g;
    g.sectorCount = sectorCount;
    g.out.assign(static_cast<std::size_t>(sectorCount) + 1, {});
    buildFedSpace(g);
    buildTree(g);
    const std::vector<bool> deadEnd = chooseDeadEnds(g);
    addTwoWayWarps(g, deadEnd);
    addOneWayWarps(g, deadEnd);
    // Warps were added in random order; storeWarps later fills the slots in this ascending order.
    for (auto& w : g.out) std::sort(w.begin(), w.end());
    return g;
}

std::vector<int> hopsFromSectorOne(const WarpGraph& g) {
    // -1 marks a sector not yet reached. The search is breadth first, so the first count a sector
    // gets is its smallest and is not changed again.
    std::vector<int> hops(static_cast<std::size_t>(g.sectorCount) + 1, -1);
    std::deque<int> queue{1};
    hops[1] = 0;
    while (!queue.empty()) {
        const int s = queue.front();
        queue.pop_front();
        for (int t : g.out[static_cast<std::size_t>(s)]) {
            if (hops[static_cast<std::size_t>(t)] >= 0) continue;
            hops[static_cast<std::size_t>(t)] = hops[static_cast<std::size_t>(s)] + 1;
            queue.push_back(t);
        }
    }
    return hops;
}

std::array<std::int16_t, 3> chooseSpecialSectors(const WarpGraph& g) {
    const std::vector<int> hops = hopsFromSectorOne(g);
    std::vector<int> far;
    for (int s = kFedSpaceLast + 1; s <= g.sectorCount; ++s)
        if (hops[static_cast<std::size_t>(s)] >= 4) far.push_back(s);
    if (far.size() < 3) {   // a small, tight universe: its farthest sectors
        far.clear();
        for (int s = kFedSpaceLast + 1; s <= g.sectorCount; ++s) far.push_back(s);
        // Ties keep ascending sector order. There must be at least 3 sectors beyond FedSpace for
        // the resize below to keep real ones.
        std::stable_sort(far.begin(), far.end(), [&](int a, int b) {
            return hops[static_cast<std::size_t>(a)] > hops[static_cast<std::size_t>(b)];
        });
        far.resize(3);
    }
    std::array<std::int16_t, 3> specials{};
    for (std::int16_t& special : specials) {
        const std::size_t k = static_cast<std::size_t>(randomBelow(static_cast<std::int32_t>(far.size())));
        special = static_cast<std::int16_t>(far[k]);
        // Removed so that the three sectors differ.
        far.erase(far.begin() + static_cast<long>(k));
    }
    return specials;
}

std::vector<bool> laneSectors(const WarpGraph& g, const std::array<std::int16_t, 3>& specials) {
    const WarpArray table = warpArrayOf(g);
    const int s1 = specials[0], s2 = specials[1], s3 = specials[2];
    // Each route is searched in both directions, as one-way warps can make the way back differ.
    const int courses[8][2] = {{1, s1}, {s1, 1}, {s1, s2}, {s2, s1}, {s1, s3}, {s3, s1}, {s2, s3}, {s3, s2}};
    std::vector<bool> lane(static_cast<std::size_t>(g.sectorCount) + 1, false);
    CourseSearch search;
    for (const auto& c : courses) {
        CourseArray course{};
        const int hops = searchCourse(table, c[0], c[1], kMaxCourseHops, course, search);
        // A course of 3 hops passes 4 sectors, read from course[1] to course[4]; without a course
        // of at least one hop nothing is marked.
        for (int i = 1; i <= hops + 1 && hops > 0; ++i) lane[course[static_cast<std::size_t>(i)]] = true;
    }
    return lane;
}

void storeWarps(const WarpGraph& g, std::vector<SectorRecord>& sectors) {
    for (int s = 1; s <= g.sectorCount; ++s) {
        const auto& w = g.out[static_cast<std::size_t>(s)];
        // Warp slots count from 1, the list from 0; `sectors` must already have an element for
        // each sector number.
        for (std::size_t i = 0; i < w.size(); ++i) sectors[static_cast<std::size_t>(s)].setWarp(static_cast<int>(i) + 1, w[i]);
    }
}

}  // namespace rv
