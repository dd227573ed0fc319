// What one run's navigation holds: the warp table, the course search's memory, the lane
// table and the maximum course length. Owned by the program's runner, passed to every step.
#pragma once
#include <cstdint>
#include <cstdio>
#include <vector>

#include "navigation/coursesearch.h"
#include "navigation/warparray.h"

namespace rv {

struct Navigation {
    WarpArray warps;
    CourseSearch search;
    std::vector<std::int32_t> lanes;        // the lane sectors of FEDSPACE.DAT
    std::int32_t maxHops = kMaxCourseHops;  // bounds every search: 1 to 255
    // Once the lanes have been built, courses are searched whatever EnablePathCalculations says.
    bool pathCalculationsForced = false;
    std::FILE* promptInput = nullptr;       // the lane prompt's input; standard input when null
};

}  // namespace rv
