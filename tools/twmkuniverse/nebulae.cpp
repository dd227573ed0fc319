/*
 * Chooses which sectors form nebulae. A plan lists kinds and target sizes from the most demanding
 * to the least; for each entry a random start is picked and a region is grown from it along the
 * warps. The map's per-sector index is the shared state: a claimed sector is refused to later
 * nebulae, so they never overlap and the early entries get the widest choice. Names, plan and
 * starts draw from the random generator in that order, so reordering the calls changes the result
 * for a given seed.
 */
#include "nebulae.h"

#include <algorithm>
#include <deque>

#include "frame/random.h"
#include "race/nebulae.h"
#include "universe.h"

namespace rv {

namespace {

// A smaller region is given up and another start tried.
constexpr int kSmallestNebula = 3;

// The size is an upper limit, not a promise: a region hemmed in by other sectors may end smaller.
struct Plan {
    NebulaKind kind;
    int size;
};

// The kinds in the order they are placed, with the sizes aimed at: the lane nebula is the
// largest, so that the installer's search meets and passes over it first, then the two that
// hold a planet, then the free ones.
std::vector<Plan> planNebulae(int sectorCount) {
    // For 1000 sectors this gives 20 nebulae and a base size of 25: the lane nebula aims at 29,
    // the single-planet ones at 27 and 26, then come 5 free ones and 12 with few planets. For 100
    // sectors the count is 6, which the first three and 3 free ones fill, leaving none with few
    // planets.
    const int count = std::clamp(sectorCount / 50, 6, 40);
    const int size = std::clamp(sectorCount / 50 + 6, 8, 25);
    std::vector<Plan> plan{{NebulaKind::CrossesLane, size + 4}, {NebulaKind::OnePlanet, size + 2},
                           {NebulaKind::OnePlanet, size + 1}};
    const int free = std::max(3, count / 4);
    for (int i = 0; i < free; ++i) plan.push_back({NebulaKind::PlanetFree, randomBetween(size / 2, size)});
    while (static_cast<int>(plan.size()) < count) plan.push_back({NebulaKind::FewPlanets, randomBetween(kSmallestNebula, size)});
    return plan;
}

// Up to `size` unclaimed sectors that `allowed` accepts, reached from start over warps.
std::vector<std::int16_t> growRegion(const WarpGraph& g, int start, int size, const std::vector<bool>& allowed,
                                     const std::vector<int>& nebulaOf) {
    std::vector<std::int16_t> region;
    std::vector<bool> seen(static_cast<std::size_t>(g.sectorCount) + 1, false);
    std::deque<int> queue{start};
    // Sectors are marked when queued, not when taken out, so one reached over two warps is not
    // claimed twice. The queue makes the search breadth-first, which keeps the region close around
    // its start.
    seen[static_cast<std::size_t>(start)] = true;
    while (!queue.empty() && static_cast<int>(region.size()) < size) {
        const int s = queue.front();
        queue.pop_front();
        region.push_back(static_cast<std::int16_t>(s));
        for (int t : g.out[static_cast<std::size_t>(s)]) {
            const auto k = static_cast<std::size_t>(t);
            if (seen[k] || !allowed[k] || nebulaOf[k] >= 0) continue;
            seen[k] = true;
            queue.push_back(t);
        }
    }
    return region;
}

// A random sector that the nebula may start from; 0 when none is found.
int pickStart(const WarpGraph& g, const std::vector<bool>& allowed, const std::vector<int>& nebulaOf,
              const std::vector<bool>& mustStartOn) {
    // Candidates are gathered in sector order, so the draw depends only on the flags and the
    // random sequence. Sectors count from 1, which leaves 0 free to mean none.
    std::vector<int> candidates;
    for (int s = 1; s <= g.sectorCount; ++s) {
        const auto k = static_cast<std::size_t>(s);
        if (allowed[k] && nebulaOf[k] < 0 && mustStartOn[k]) candidates.push_back(s);
    }
    if (candidates.empty()) return 0;
    return candidates[static_cast<std::size_t>(randomBelow(static_cast<std::int32_t>(candidates.size())))];
}

// The table's names in a random order.
std::vector<std::string> shuffledNames() {
    std::vector<std::string> names;
    for (const char* name : kNebulaNames) names.push_back(name);
    // Each place from the end swaps with a random place at or before it, possibly itself, so each
    // order can come up.
    for (std::size_t i = names.size(); i > 1; --i)
        std::swap(names[i - 1], names[static_cast<std::size_t>(randomBelow(static_cast<std::int32_t>(i)))]);
    return names;
}

}  // namespace

// Both flag vectors must reach index sectorCount. A nebula that finds no room is left out, so the
// map may hold fewer than planned.
NebulaMap placeNebulae(const WarpGraph& g, const std::vector<bool>& fedSpace, const std::vector<bool>& lane) {
    const std::size_t n = static_cast<std::size_t>(g.sectorCount) + 1;
    NebulaMap map;
    map.nebulaOf.assign(n, -1);
    std::vector<bool> outsideFedSpace(n), openSpace(n), laneStart(n), anywhere(n, true);
    for (std::size_t s = 1; s < n; ++s) {
        outsideFedSpace[s] = !fedSpace[s];
        openSpace[s] = !fedSpace[s] && !lane[s];
        // The lane nebula must start on a lane sector outside FedSpace but may spread off the
        // lane; the other kinds keep clear of lanes altogether.
        laneStart[s] = !fedSpace[s] && lane[s];
    }
    const std::vector<std::string> names = shuffledNames();
    for (const Plan& plan : planNebulae(g.sectorCount)) {
        const bool crossesLane = plan.kind == NebulaKind::CrossesLane;
        const std::vector<bool>& allowed = crossesLane ? outsideFedSpace : openSpace;
        for (int tries = 0; tries < 20; ++tries) {
            const int start = pickStart(g, allowed, map.nebulaOf, crossesLane ? laneStart : anywhere);
            // Nothing is claimed between tries, so without a candidate now, further tries would
            // find none either.
            if (start == 0) break;
            std::vector<std::int16_t> region = growRegion(g, start, plan.size, allowed, map.nebulaOf);
            if (static_cast<int>(region.size()) < kSmallestNebula) continue;
            // The count of nebulae so far serves as the index of both the name and the new entry,
            // so it must be read before push_back. A plan that fails uses up no name. The name
            // table needs at least as many names as nebulae are planned, which is up to 40.
            Nebula nebula{names[map.nebulae.size()], plan.kind, std::move(region)};
            for (std::int16_t s : nebula.sectors) map.nebulaOf[static_cast<std::size_t>(s)] = static_cast<int>(map.nebulae.size());
            map.nebulae.push_back(std::move(nebula));
            break;
        }
    }
    return map;
}

}  // namespace rv
