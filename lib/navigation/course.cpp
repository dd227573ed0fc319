/*
 * Finds a course between two sectors within a hop limit and turns it into text for the console.
 * plotCourse prints the messages around computeCourse, which lets findCourse fill the CourseState.
 * With path calculations off no search runs, and the two sectors are simply joined as one hop.
 * Callers tell success from the text, not from the length.
 */
#include "navigation/course.h"

#include <algorithm>

#include "frame/console.h"
#include "frame/cp437.h"
#include "frame/text.h"
#include "hostfiles/shipclass.h"
#include "navigation/navigation.h"
#include "settings/settings.h"

namespace rv {

namespace {

std::string sectorText(std::int32_t s) { return decimalText(s); }

// Back to column 1 of the cursor's row (no cursor movement in plain output).
constexpr const char* kToColumnOne = "\x1b[80D";
constexpr const char* kUpOneRow = "\x1b[A";

bool pathCalculationsOn(const Navigation& nav, const Settings& settings) {
    return settings.EnablePathCalculations || nav.pathCalculationsForced;
}

}  // namespace

// A limit of 0 or below becomes 1.
void setMaxHops(Navigation& nav, std::int32_t hops) { nav.maxHops = std::clamp(hops, std::int32_t{1}, kMaxCourseHops); }

bool courseFound(const std::string& courseText) {
    // A course starts with its first sector's number, the failure message with a letter.
    return !courseText.empty() && courseText[0] >= '1' && courseText[0] <= '9';
}

bool findCourse(Navigation& nav, std::int32_t start, std::int32_t target, CourseState& state) {
    const int hops = searchCourse(nav.warps, start, target, nav.maxHops, state.course, nav.search);
    // Without a course the length is the hop limit, so a positive length does not prove that one
    // was found.
    state.courseLength = static_cast<std::int16_t>(hops > 0 ? hops : nav.maxHops);
    return hops > 0;
}

CourseState computeCourse(Navigation& nav, const Settings& settings, std::int32_t start, std::int32_t target) {
    CourseState state;
    if (!pathCalculationsOn(nav, settings)) {
        state.courseLength = 1;
        // The course is counted from 1: one hop uses entry 1 for the start and entry 2 for the
        // target.
        state.course[1] = static_cast<std::uint16_t>(start);
        state.course[2] = static_cast<std::uint16_t>(target);
        state.courseText = cutText(sectorText(start) + kArrow + sectorText(target));
        return state;
    }
    if (findCourse(nav, start, target, state)) {
        std::string text;
        // Adds the sectors before the target: for 3 hops, entries 1 to 3, each with an arrow. The
        // target follows after the loop.
        for (int i = 1; i <= state.courseLength; ++i) {
            text += sectorText(state.course[static_cast<std::size_t>(i)]);
            text += kArrow;
            // Past kMaxText more sectors are pointless, as the text is cut anyway.
            if (text.size() > kMaxText) break;
        }
        state.courseText = cutText(text + sectorText(target));
    } else {
        state.courseText = cutText("No path available within " + decimalText(nav.maxHops) + " hops.");
    }
    writeLine(kToColumnOne, false, false);
    return state;
}

CourseState plotCourse(Navigation& nav, const Settings& settings, std::int32_t from, std::int32_t to, int shipClass) {
    if (!pathCalculationsOn(nav, settings)) return computeCourse(nav, settings, from, to);
    writeLine(blinkLightBlue() + "Computing shortest path...", true, false);
    const CourseState state = computeCourse(nav, settings, from, to);
    // Goes back up to overwrite the waiting message; the trailing blanks cover what is left of the
    // longer text.
    writeLine(std::string(kUpOneRow) + kToColumnOne + lightBlue() + "Computed.                 ", true, false);

    std::string summary = green() + "The shortest path " + magenta() + "(" + decimalText(state.courseLength);
    // Class 0 leaves out the turns and skips the class lookup.
    if (shipClass == 0) {
        summary += " hops) ";
    } else {
        // With 3 turns per warp, 4 hops cost 12 turns.
        const auto turns = static_cast<std::int16_t>(shipClassEntry(shipClass).turnsPerWarp * state.courseLength);
        summary += " hops, " + magenta() + decimalText(turns) + " turns) ";
    }
    summary += green() + "from sector " + lightGreen() + sectorText(from) + green() + " to sector " + lightGreen() +
               sectorText(to) + green() + " is" + lightGreen() + ":";
    writeLine(summary, true, false);

    const bool found = courseFound(state.courseText);
    writeLine((found ? yellow() : blinkLightRed()) + state.courseText, true, true);
    writeLine("", true, false);
    return state;
}

}  // namespace rv
