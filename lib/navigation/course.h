// Course plotting over the run's warp table: the course state the engine walks and the lane
// builder collects, its text, and the operator's progress lines.
#pragma once
#include <cstdint>
#include <string>

#include "navigation/coursesearch.h"

namespace rv {

struct Navigation;
struct Settings;

// A course as the navigation system plots it.
struct CourseState {
    CourseArray course{};           // course[1] the start ... course[courseLength + 1] the target
    std::int16_t courseLength = 0;  // hops
    std::string courseText;         // "12»7»3", or "No path available within 45 hops."
};
// The universe's maximum course length, which bounds every search: taken into 1..255.
void setMaxHops(Navigation& nav, std::int32_t hops);

// True when a course exists: the text starts with a digit from 1 to 9.
bool courseFound(const std::string& courseText);

// The search: fills course and courseLength and returns true when a course of at most
// maxHops hops exists; otherwise courseLength is maxHops and course is unchanged.
bool findCourse(Navigation& nav, std::int32_t start, std::int32_t target, CourseState& state);

// The course from start to target (the direct pair, without a search, when path
// calculations are off).
CourseState computeCourse(Navigation& nav, const Settings& settings, std::int32_t start, std::int32_t target);

// computeCourse with the operator's lines; the course text also goes to the log. shipClass 0
// is no ship; another class shows the course's cost in turns. courseFound(text) tells
// whether a course was found.
CourseState plotCourse(Navigation& nav, const Settings& settings, std::int32_t from, std::int32_t to, int shipClass);

}  // namespace rv
