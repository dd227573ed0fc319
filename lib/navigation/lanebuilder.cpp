// Building the lane files: the maximum course length (from MAXHOPS.DAT or the operator), the
// eight courses between sector 1 and the special sectors, and the three files.

#include <algorithm>

#include "frame/console.h"
#include "frame/cp437.h"
#include "frame/portable.h"
#include "frame/text.h"
#include "frame/textlines.h"
#include "hostfiles/session.h"
#include "hostfiles/sectorfile.h"
#include "navigation/course.h"
#include "navigation/lanefiles.h"
#include "navigation/lanes.h"
#include "navigation/navigation.h"
#include "navigation/warparray.h"
#include "settings/settings.h"

namespace rv {

namespace {

// One line of the operator's input; the end of input (no terminal, as under cron) is ENTER.
std::string readAnswer(std::FILE* in) {
    std::string line;
    readTextLine(in, line);
    return line;
}

std::int32_t askMaxHops(std::FILE* promptInput) {
    const std::string g = green(), lg = lightGreen();
    writeLine("", true, false);
    writeLine(g + "Enter the value you used for the " + lg + "Maximum Course Length" + g + " when you generated", true,
              false);
    writeLine(g + "the universe with " + lg + "BIGBANG.EXE" + g + ".  The default used by " + lg + "BIGBANG.EXE" + g +
                  " is " + lg + "45" + g + " hops.",
              true, false);
    writeLine(g + "If you do not remember, just enter " + lg + "255" + g + " and it will be calcuated with " + lg + "255",
              true, false);
    writeLine(g + "as the maximum course length.", true, false);
    writeLine("", true, false);
    writeLine(yellow() + "NOTE:", true, false);
    writeLine(g + "Setting this value larger than " + lg + "45 " + g + "will " + lightRed() + "*EXPONENTIALLY* " + g +
                  "increase warp ",
              true, false);
    writeLine("calculation time...", true, false);
    writeLine("", true, false);

    moveCursorInWindow(1, 17);
    setTextColour(2);
    writeDirect("Maximum Course Length (ENTER = 255): ");
    setTextColour(10);
    std::FILE* in = promptInput != nullptr ? promptInput : stdin;
    const std::string answer = readAnswer(in);
    // Typed on the terminal the screen shows, the echo of ENTER has already moved to the next
    // row; elsewhere (input or output redirected) the line is ended here so that the next line
    // does not run on from the prompt.
    if (isTerminal(in) && isTerminal(stdout))
        moveCursorInWindow(1, 18);
    else
        writeLine("", true, false);
    return maxHopsFromAnswer(answer);
}

struct Leg {
    std::int32_t from, to;
};

}  // namespace

std::int32_t maxHopsFromAnswer(const std::string& line) {
    const std::int32_t v = textToNumber(line);
    return v <= 0 || v > kMaxCourseHops ? kMaxCourseHops : v;
}

bool buildLanes(GameSession& game, Navigation& nav, const Settings& settings) {
    const auto hopsFromFile = readMaxHopsFile(game.storage);
    const bool hopsFileExisted = hopsFromFile.has_value();
    if (hopsFromFile)
        setMaxHops(nav, *hopsFromFile);
    else
        setMaxHops(nav, askMaxHops(nav.promptInput));
    loadWarps(game, nav.warps);

    // The lanes are found with the search whatever the settings say, and it stays on.
    nav.pathCalculationsForced = true;
    const ConfigRecord& c = game.config;
    const std::int32_t s1 = c.specialSector1(), s2 = c.specialSector2(), s3 = c.specialSector3();
    const Leg legs[] = {{1, s1}, {s1, 1}, {s1, s2}, {s2, s1}, {s1, s3}, {s3, s1}, {s2, s3}, {s3, s2}};
    bool allFound = true;
    std::vector<std::int32_t> sectors;
    for (const Leg& leg : legs) {
        const CourseState course = plotCourse(nav, settings, leg.from, leg.to, 0);
        if (!courseFound(course.courseText)) {
            allFound = false;
            continue;
        }
        // The sectors come from the course itself: its text is cut at 255 characters.
        for (int i = 1; i <= course.courseLength + 1; ++i) sectors.push_back(course.course[static_cast<std::size_t>(i)]);
    }

    writeLine(green() + kArrow + " Removing Duplicate Sectors...", true, false);
    std::sort(sectors.begin(), sectors.end());
    sectors.erase(std::unique(sectors.begin(), sectors.end()), sectors.end());
    writeLine(green() + kArrow + " Removing FedSpace Sectors...", true, false);
    std::erase_if(sectors, [&c](std::int32_t s) { return isFedSpaceSector(c, s); });
    writeLine(green() + kArrow + " Sorting Space Lanes...", true, false);

    writeLine(green() + kArrow + " Writing Spacelanes Data File (" + lightGreen() + kLanesFileName + green() + ")...",
              true, false);
    std::vector<std::string> lines;
    for (std::int32_t s : sectors) lines.push_back(decimalText(s));
    writeLaneFile(game.storage, kLanesFileName, lines);
    nav.lanes.clear();
    for (std::int32_t s : sectors)
        if (s > 0) nav.lanes.push_back(s);

    writeLine(green() + kArrow + " Writing Port Data File (" + lightGreen() + kPortsFileName + green() + ")...", true,
              false);
    writeLaneFile(game.storage, kPortsFileName, {numberText(s1, 4), numberText(s2, 4), numberText(s3, 4)});

    if (!hopsFileExisted) {
        writeLine(green() + kArrow + " Writing Hops Data File (" + lightGreen() + kMaxHopsFileName + green() + ")...",
                  true, false);
        writeLaneFile(game.storage, kMaxHopsFileName, {numberText(nav.maxHops, 3)});
    }
    return allFound;
}

}  // namespace rv
