// Random universes shaped like the game's: every sector reachable, 1 to 6 warps per sector,
// most warps two-way, some one-way, a few dead ends (sectors with one way in and out).
#pragma once
#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "navigation/warparray.h"

namespace rv::bench {

inline int warpCount(const WarpEntry& e) {
    return static_cast<int>(std::count_if(e.begin(), e.end(), [](std::uint16_t w) { return w != 0; }));
}

inline bool addWarp(WarpEntry& e, std::uint16_t to) {
    if (std::find(e.begin(), e.end(), to) != e.end()) return false;
    for (std::uint16_t& slot : e)
        if (slot == 0) {
            slot = to;
            return true;
        }
    return false;
}

inline WarpArray randomUniverse(std::uint16_t sectors, std::uint32_t seed) {
    std::mt19937 gen(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
    WarpArray w;
    w.entries.assign(static_cast<std::size_t>(sectors) + 1, WarpEntry{});
    w.sectorCount = sectors;
    std::vector<bool> deadEnd(static_cast<std::size_t>(sectors) + 1, false);
    // A spanning tree of two-way warps, mostly between nearby sector numbers, keeps every
    // sector reachable and courses long, as in the game's universes.
    for (int s = 2; s <= sectors; ++s) {
        int t = 0;
        do t = pick(std::max(1, s - 40), s - 1);
        while (warpCount(w.entries[static_cast<std::size_t>(t)]) >= 5 || deadEnd[static_cast<std::size_t>(t)]);
        addWarp(w.entries[static_cast<std::size_t>(s)], static_cast<std::uint16_t>(t));
        addWarp(w.entries[static_cast<std::size_t>(t)], static_cast<std::uint16_t>(s));
        deadEnd[static_cast<std::size_t>(s)] = pick(1, 100) <= 3;
    }
    // Further warps up to 1..6 per sector: 90% two-way, the rest one-way; a few long ones.
    for (int s = 1; s <= sectors; ++s) {
        if (deadEnd[static_cast<std::size_t>(s)]) continue;
        const int wanted = pick(1, 100) <= 60 ? pick(2, 3) : pick(1, 6);
        for (int tries = 0; tries < 20 && warpCount(w.entries[static_cast<std::size_t>(s)]) < wanted; ++tries) {
            const int t = pick(1, 100) <= 85 ? std::clamp(s + pick(-30, 30), 1, static_cast<int>(sectors))
                                             : pick(1, sectors);
            if (t == s || deadEnd[static_cast<std::size_t>(t)]) continue;
            WarpEntry& back = w.entries[static_cast<std::size_t>(t)];
            const bool twoWay = pick(1, 100) <= 90;
            if (twoWay && warpCount(back) >= 6) continue;
            if (!addWarp(w.entries[static_cast<std::size_t>(s)], static_cast<std::uint16_t>(t))) continue;
            if (twoWay) addWarp(back, static_cast<std::uint16_t>(s));
        }
    }
    return w;
}

// Random course ends, start and target apart.
inline std::vector<std::pair<std::uint16_t, std::uint16_t>> randomPairs(std::uint16_t sectors, int count,
                                                                       std::uint32_t seed) {
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> sector(1, sectors);
    std::vector<std::pair<std::uint16_t, std::uint16_t>> pairs;
    while (static_cast<int>(pairs.size()) < count) {
        const auto a = static_cast<std::uint16_t>(sector(gen)), b = static_cast<std::uint16_t>(sector(gen));
        if (a != b) pairs.push_back({a, b});
    }
    return pairs;
}

}  // namespace rv::bench
