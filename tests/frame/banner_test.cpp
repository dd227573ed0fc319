/*
 * Checks the banner's exact text on a plain screen, with the game's title and the installer's, and
 * its colours on a terminal. A log is open during the plain runs, so an unchanged log file shows
 * that the banner goes to the screen alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "console_capture.h"
#include "frame/banner.h"
#include "frame/console.h"
#include "frame/runlog.h"

namespace rv {
namespace {

using test::ConsoleCapture;

TEST(Banner, CentredLinesOnTheScreenOnly) {
    const std::string sep = separatorLine();
    const std::string series = "Part of the RAROZEZUVE Series of TradeWars 2002 v2 add-ons modules.";
    struct Case { bool installer; std::string title; };
    // The padding makes every row 79 wide: 30 + 19 + 30 for the first title, 19 + 41 + 19 for the
    // second.
    const Case cases[] = {
        {false, std::string(30, ' ') + "THE RAVUVADU  v2.0." + std::string(30, ' ')},
        {true, std::string(19, ' ') + "THE RAVUVADU  v2.0.  INSTALLATION UTILITY" + std::string(19, ' ')},
    };
    for (const Case& c : cases) {
        std::string dir = test::makeTempDir();
        setLogOptions({true, false});
        openLog(dir + kLogFileName, true, "01/01/95", "12:00:00 AM");
        // Read after openLog, so the header it writes is not taken for banner text.
        std::string header = test::readFile(dir + kLogFileName);
        ConsoleCapture screen(false);
        showBanner(c.installer);
        EXPECT_EQ(screen.take(), sep + "\n" + c.title + "\n" + std::string(6, ' ') + series +
                                     std::string(6, ' ') + "\n" + sep + "\n\n");
        EXPECT_EQ(test::readFile(dir + kLogFileName), header);
        closeLog();
    }
}

TEST(Banner, ColoursOnATerminal) {
    ConsoleCapture screen(true);
    showBanner(false);
    std::string shown = screen.take();
    // Terminal lines end in "\r\n", plain ones in "\n".
    const std::string first = lightBlue() + separatorLine() + "\r\n";
    EXPECT_EQ(shown.substr(0, first.size()), first);
    EXPECT_EQ(shown.substr(first.size(), lightGreen().size()), lightGreen());
    EXPECT_NE(shown.find(green() + std::string(6, ' ') + "Part of"), std::string::npos);
}

}  // namespace
}  // namespace rv
