// The exhaustive depth-first course search, written step by step as the navigation system
// first described it: every simple path shorter than the best course found so far, slots
// tried from 6 down to 1, the last course recorded winning. Its cost grows exponentially with
// maxHops; it lives here only as the reference that the breadth-first search must match
// course for course (and as the baseline of the benchmark).
//
// As in the library, a warp outside 1..sectorCount is never followed, and a start or target
// outside them finds nothing.
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "navigation/coursesearch.h"

namespace rv::test {

struct DepthFirstResult {
    bool found = false;
    int courseLength = 0;  // maxHops when nothing was found
};

inline DepthFirstResult depthFirstCourse(const WarpArray& warps, std::int32_t start, std::int32_t target,
                                         std::int32_t maxHops, CourseArray& course) {
    const std::int32_t n = std::min<std::int32_t>(warps.sectorCount, static_cast<std::int32_t>(warps.entries.size()) - 1);
    DepthFirstResult result{false, maxHops};
    if (start < 1 || start > n || target < 1 || target > n) return result;

    std::vector<bool> marked(static_cast<std::size_t>(n) + 1, false);
    std::uint16_t path[kCourseEntries + 2] = {};
    int tried[kCourseEntries + 2] = {};
    auto warpAt = [&](std::int32_t s, int slot) -> std::int32_t { return warps.entries[s][slot - 1]; };
    auto usable = [&](std::int32_t w) { return w != 0 && w <= n && !marked[w]; };

    std::int32_t current = start;
    int depth = 1;
    path[1] = static_cast<std::uint16_t>(start);
    int nextSlot = 6;
    int best = maxHops;
    marked[start] = true;
    while (depth > 0) {
        bool adjacent = false;
        for (int slot = 1; slot <= 6; ++slot) adjacent = adjacent || warpAt(current, slot) == target;
        if (adjacent) {
            path[depth + 1] = static_cast<std::uint16_t>(target);
            best = depth;
            for (std::size_t i = 1; i <= kCourseEntries; ++i) course[i] = path[i];
            result.found = true;
        }
        int slot = nextSlot;
        while (slot >= 1 && !usable(warpAt(current, slot))) --slot;
        if (depth < best && slot >= 1) {
            tried[depth] = slot;
            current = warpAt(current, slot);
            ++depth;
            path[depth] = static_cast<std::uint16_t>(current);
            nextSlot = 6;
            marked[current] = true;
        } else {
            marked[current] = false;
            --depth;
            current = path[depth];
            nextSlot = tried[depth] - 1;
        }
    }
    result.courseLength = best;
    return result;
}

}  // namespace rv::test
