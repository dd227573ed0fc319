#include "navigation/coursesearch.h"

#include <algorithm>

namespace rv {

namespace {

void prepare(CourseSearch& search, std::size_t sectors) {
    if (search.seenIn.size() < sectors + 1) {
        search.seenIn.assign(sectors + 1, 0);
        search.reachedFrom.assign(sectors + 1, 0);
        search.queue.assign(sectors + 1, 0);
        search.searchNumber = 0;
    }
    if (++search.searchNumber == 0) {  // the numbers wrapped: forget every old mark
        std::fill(search.seenIn.begin(), search.seenIn.end(), 0);
        search.searchNumber = 1;
    }
}

bool leadsTo(const WarpEntry& warps, std::int32_t target) {
    return std::find(warps.begin(), warps.end(), target) != warps.end();
}

// Writes the course that reaches the target from `last`, which lies hops - 1 hops out.
void writeCourse(const CourseSearch& search, std::uint16_t last, std::uint16_t target, int hops,
                 CourseArray& course) {
    course[static_cast<std::size_t>(hops) + 1] = target;
    std::uint16_t s = last;
    for (int i = hops; i >= 1; --i) {
        course[static_cast<std::size_t>(i)] = s;
        s = search.reachedFrom[s];
    }
}

}  // namespace

int searchCourse(const WarpArray& warps, std::int32_t start, std::int32_t target, std::int32_t maxHops,
                 CourseArray& course, CourseSearch& search) {
    if (!warps.isSector(start) || !warps.isSector(target)) return 0;
    const int limit = std::min(maxHops, kMaxCourseHops);
    prepare(search, warps.usableCount());
    const std::uint32_t now = search.searchNumber;

    // The queue holds the sectors in the order they were reached; those of one distance lie
    // together, in the order of the smallest slot sequences that reach them.
    std::size_t head = 0, tail = 0;
    search.queue[tail++] = static_cast<std::uint16_t>(start);
    search.seenIn[static_cast<std::size_t>(start)] = now;
    for (int hops = 1; hops <= limit && head < tail; ++hops) {
        const std::size_t end = tail;
        for (; head < end; ++head) {
            const std::uint16_t s = search.queue[head];
            const WarpEntry& slots = warps.entries[s];
            if (leadsTo(slots, target)) {
                writeCourse(search, s, static_cast<std::uint16_t>(target), hops, course);
                return hops;
            }
            if (hops == limit) continue;  // nothing reached from here would be short enough
            for (std::uint16_t w : slots) {
                if (!warps.isSector(w) || search.seenIn[w] == now) continue;
                search.seenIn[w] = now;
                search.reachedFrom[w] = s;
                search.queue[tail++] = w;
            }
        }
    }
    return 0;
}

}  // namespace rv
