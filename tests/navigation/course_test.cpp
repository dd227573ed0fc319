// Course plotting over the run's warp table: the operator's lines, the log's course line,
// the course text, and the direct pair when path calculations are off.
#include <gtest/gtest.h>

#include "frame/console_capture.h"
#include "frame/runlog.h"
#include "navigation/course.h"
#include "navigation/navigation.h"
#include "settings/settings.h"
#include "support/fixture.h"

namespace rv {
namespace {

// Plots courses over small hand-made warp tables and compares the screen text, the log text and
// the returned course state with exact expectations. SetUp opens a fresh log in a temporary
// directory and keeps its opening text, so that logged() gives just what the test itself added. A
// test fills the table through useUniverse, may change the hop limit, then calls plotCourse, or
// computeCourse where the state alone matters, and takes the captured screen text. The log and its
// options are shared by the whole process, so TearDown closes the one and resets the other.
struct CoursePlotting : ::testing::Test {
    Settings settings;
    Navigation nav;
    test::TempDir dir;
    std::string log = (dir.path / kLogFileName).string();
    test::ConsoleCapture screen{false};

    void SetUp() override {
        settings.EnablePathCalculations = true;
        setMaxHops(nav, 45);
        setLogOptions({true, true});
        openLog(log, true, "12/20/95", "07:15:02 AM");
        // Must be read right after the log is opened: whatever is in the file at this point is cut
        // off the front by logged().
        header = test::readFileText(log);
    }
    void TearDown() override {
        closeLog();
        setLogOptions({});
        settings.EnablePathCalculations = true;
    }

    // Sectors 1..count with the given one-way warps (filled into the slots in order).
    void useUniverse(std::uint16_t count, const std::vector<std::pair<std::uint16_t, std::uint16_t>>& warps) {
        WarpArray& table = nav.warps;
        // Replacing the whole table drops the warps of an earlier universe; index 0 stays unused
        // because sectors count from 1.
        table.entries.assign(kMaxSectors + 1, WarpEntry{});
        table.sectorCount = count;
        for (const auto& [from, to] : warps)
            for (std::uint16_t& slot : table.entries[from])
                if (slot == 0) {
                    // Pairs fill slots in list order: {1, 2} and later {1, 5} give sector 1 the
                    // slots 2, 5, 0, 0, 0, 0.
                    slot = to;
                    break;
                }
    }
    std::string logged() { return test::readFileText(log).substr(header.size()); }

    std::string header;
};

TEST_F(CoursePlotting, FoundCourseLinesAndTheLoggedCourse) {
    // The direct warp 1 to 5 beats the four-hop chain, while sector 2 has no shortcut and needs
    // three hops.
    useUniverse(5, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {1, 5}});
    struct Case {
        std::int32_t from, to;
        int shipClass;
        std::string summary, course;
    };
    const Case cases[] = {
        {1, 5, 0, "The shortest path (1 hops) from sector 1 to sector 5 is:", "1»5"},
        {2, 5, 0, "The shortest path (3 hops) from sector 2 to sector 5 is:", "2»3»4»5"},
        // Class 1 costs 3 turns a warp: a 3-hop course costs 9.
        {2, 5, 1, "The shortest path (3 hops, 9 turns) from sector 2 to sector 5 is:", "2»3»4»5"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(courseFound(plotCourse(nav, settings, c.from, c.to, c.shipClass).courseText));
        // The exact match holds for each case because take() hands over just the text since the
        // last call.
        EXPECT_EQ(screen.take(), "Computing shortest path...\nComputed.                 \n" + c.summary + "\n" +
                                     c.course + "\n\n");
    }
    // The log is written in UTF-8, as the screen.
    EXPECT_EQ(logged(), yellow() + "1»5\r\n" + yellow() + "2»3»4»5\r\n" + yellow() + "2»3»4»5\r\n");
}

TEST_F(CoursePlotting, FourHopsOfAThreeTurnShipCostTwelveTurns) {
    useUniverse(5, {{1, 2}, {2, 3}, {3, 4}, {4, 5}});
    ASSERT_TRUE(courseFound(plotCourse(nav, settings, 1, 5, 1).courseText));
    EXPECT_NE(screen.take().find("The shortest path (4 hops, 12 turns) from sector 1 to sector 5 is:\n"),
              std::string::npos);
}

TEST_F(CoursePlotting, ATargetPastMaxHopsIsNotFound) {
    useUniverse(4, {{1, 2}, {2, 3}, {3, 4}});
    // Sector 4 is three hops from sector 1, one more than this limit.
    setMaxHops(nav, 2);
    const CourseState state = plotCourse(nav, settings, 1, 4, 0);
    EXPECT_FALSE(courseFound(state.courseText));
    // Without a course the length is the hop limit, not 0, so courseText has to tell whether one
    // was found.
    EXPECT_EQ(state.courseLength, 2);
    EXPECT_EQ(state.courseText, "No path available within 2 hops.");
    EXPECT_EQ(screen.take(),
              "Computing shortest path...\nComputed.                 \n"
              "The shortest path (2 hops) from sector 1 to sector 4 is:\nNo path available within 2 hops.\n\n");
    EXPECT_EQ(logged(), blinkLightRed() + "No path available within 2 hops.\r\n");
}

TEST_F(CoursePlotting, WithoutPathCalculationsTheDirectPairAndNothingWritten) {
    // Sector 5 warps to 6 alone, so a real search could not give a course to 900.
    useUniverse(1000, {{5, 6}});
    settings.EnablePathCalculations = false;
    const CourseState state = plotCourse(nav, settings, 5, 900, 0);
    EXPECT_TRUE(courseFound(state.courseText));
    EXPECT_EQ(state.courseLength, 1);
    // The course counts from 1: the start is in entry 1 and the target in entry courseLength + 1.
    EXPECT_EQ(state.course[1], 5);
    EXPECT_EQ(state.course[2], 900);
    // The literal is split because the digits of 900 would otherwise be read as part of the hex
    // escape.
    EXPECT_EQ(state.courseText, "5\xAF" "900");
    EXPECT_EQ(screen.take(), "");
    EXPECT_EQ(logged(), "");
}

TEST_F(CoursePlotting, ComputedOverwritesTheComputingLineOnATerminal) {
    useUniverse(2, {{1, 2}});
    test::ConsoleCapture terminal(true);
    plotCourse(nav, settings, 1, 2, 0);
    const std::string out = terminal.take();
    const std::size_t computing = out.find("Computing shortest path...");
    const std::size_t computed = out.find("Computed.                 ");
    ASSERT_NE(computing, std::string::npos);
    ASSERT_NE(computed, std::string::npos);
    // After the line end the cursor goes back to row 1, column 1, where "Computing" was.
    EXPECT_NE(out.substr(computing, computed - computing).rfind("\x1b[1;1H"), std::string::npos);
}

TEST_F(CoursePlotting, ALongCourseTextIsCutAt255WhileTheCourseIsWhole) {
    std::vector<std::pair<std::uint16_t, std::uint16_t>> chain;
    for (std::uint16_t s = 1000; s < 1100; ++s) chain.push_back({s, static_cast<std::uint16_t>(s + 1)});
    useUniverse(1200, chain);
    // The 45 hops set in SetUp would stop short of this 100-hop chain.
    setMaxHops(nav, 255);
    const CourseState state = computeCourse(nav, settings, 1000, 1100);
    ASSERT_EQ(state.courseLength, 100);
    EXPECT_EQ(state.course[101], 1100);
    // The whole text would take 101 numbers of 4 digits and 100 separators, 504 bytes.
    EXPECT_EQ(state.courseText.size(), 255u);
    EXPECT_EQ(state.courseText.substr(0, 10), "1000\xAF" "1001\xAF");
}

TEST_F(CoursePlotting, MaxHopsStaysWithinOneTo255) {
    for (auto [given, kept] : {std::pair{0, 1}, {-5, 1}, {1, 1}, {255, 255}, {256, 255}, {100000, 255}}) {
        setMaxHops(nav, given);
        EXPECT_EQ(nav.maxHops, kept) << given;
    }
}

}  // namespace
}  // namespace rv
