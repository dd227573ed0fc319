// The shortest course between two sectors of a warp graph, found breadth first in time
// linear in sectors plus warps.
//
// The course is the one the navigation system has always plotted: the fewest hops, at most
// maxHops; among courses of that length, the one whose slots taken from the start are the
// smallest at the first place two courses differ; for a start equal to its target, the
// shortest course out and back. A breadth-first search that takes each sector's slots in
// order 1 to 6 and keeps the first way it reaches every sector gives exactly that course.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "navigation/warparray.h"

namespace rv {

inline constexpr std::int32_t kMaxCourseHops = 255;
// A course of n hops fills entries 1 to n + 1 (entry 0 is unused).
inline constexpr std::size_t kCourseEntries = 256;
using CourseArray = std::array<std::uint16_t, kCourseEntries + 1>;

// The search's own memory, kept from one search to the next so that a search allocates
// nothing once it has seen the universe's size.
struct CourseSearch {
    std::vector<std::uint32_t> seenIn;   // the search number that reached the sector
    std::vector<std::uint16_t> reachedFrom;
    std::vector<std::uint16_t> queue;
    std::uint32_t searchNumber = 0;
};

// Fills course[1..n+1] with the shortest course from start to target and returns its hop
// count n; returns 0 and leaves course unchanged when there is none of at most maxHops hops
// (maxHops is taken as at most 255), or when start or target is not a sector of the graph.
int searchCourse(const WarpArray& warps, std::int32_t start, std::int32_t target, std::int32_t maxHops,
                 CourseArray& course, CourseSearch& search);

}  // namespace rv
