#include "navigation/coursesearch.h"

#include <algorithm>

namespace rv {

namespace {

// The marks are indexed by any 16-bit warp value, so that a damaged warp needs no bounds test
// before its mark is looked at; only its number decides whether it is followed.
constexpr std::size_t kAnyWarp = 65536;

void prepare(CourseSearch& search, std::size_t sectors) {
    if (search.seenIn.size() < kAnyWarp) {
        search.seenIn.assign(kAnyWarp, 0);
        search.reachedFrom.assign(kAnyWarp, 0);
        search.searchNumber = 0;
    }
    if (search.queue.size() < sectors + 2) search.queue.assign(sectors + 2, 0);
    if (++search.searchNumber == 0) {  // the numbers wrapped: forget every old mark
        std::fill(search.seenIn.begin(), search.seenIn.end(), 0);
        search.searchNumber = 1;
    }
}

bool leadsTo(const WarpEntry& warps, std::uint16_t target) {
    return std::find(warps.begin(), warps.end(), target) != warps.end();
}

// Writes the course that reaches the target from `last`, which lies hops - 1 hops out.
void writeCourse(const std::uint16_t* reachedFrom, std::uint16_t last, std::uint16_t target, int hops,
                 CourseArray& course) {
    course[static_cast<std::size_t>(hops) + 1] = target;
    std::uint16_t s = last;
    for (int i = hops; i >= 1; --i) {
        course[static_cast<std::size_t>(i)] = s;
        s = reachedFrom[s];
    }
}

}  // namespace

int searchCourse(const WarpArray& warps, std::int32_t start, std::int32_t target, std::int32_t maxHops,
                 CourseArray& course, CourseSearch& search) {
    if (!warps.isSector(start) || !warps.isSector(target)) return 0;
    const int limit = std::min(maxHops, kMaxCourseHops);
    if (limit < 1) return 0;
    const std::uint32_t sectors = warps.usableCount();
    prepare(search, sectors);

    // Locals the compiler can keep in registers: no store below can change them.
    const std::uint32_t now = search.searchNumber;
    const WarpEntry* const entries = warps.entries.data();
    std::uint32_t* const seenIn = search.seenIn.data();
    std::uint16_t* const reachedFrom = search.reachedFrom.data();
    std::uint16_t* const queue = search.queue.data();
    const auto goal = static_cast<std::uint16_t>(target);

    // The queue holds the sectors in the order they were reached; those of one distance lie
    // together, in the order of the smallest slot sequences that reach them.
    std::uint32_t head = 0, tail = 0;
    queue[tail++] = static_cast<std::uint16_t>(start);
    seenIn[start] = now;
    for (int hops = 1; hops < limit; ++hops) {
        const std::uint32_t end = tail;
        if (head == end) return 0;
        for (; head < end; ++head) {
            const std::uint16_t s = queue[head];
            const WarpEntry& slots = entries[s];
            // One pass over the slots both looks for the target and reaches the new sectors:
            // once the target is seen the search ends, and what was queued no longer counts.
            for (const std::uint16_t w : slots) {
                if (w == goal) {
                    writeCourse(reachedFrom, s, goal, hops, course);
                    return hops;
                }
                // An empty slot (0) or a number past the universe wraps or lies above `sectors`.
                const bool fresh = (static_cast<std::uint32_t>(w) - 1u < sectors) & (seenIn[w] != now);
                queue[tail] = w;
                seenIn[w] = fresh ? now : seenIn[w];
                reachedFrom[w] = fresh ? s : reachedFrom[w];
                tail += fresh ? 1u : 0u;
            }
        }
    }
    // The last hop the limit allows: nothing reached from here would be short enough.
    for (const std::uint32_t end = tail; head < end; ++head) {
        const std::uint16_t s = queue[head];
        if (leadsTo(entries[s], goal)) {
            writeCourse(reachedFrom, s, goal, limit, course);
            return limit;
        }
    }
    return 0;
}

}  // namespace rv
