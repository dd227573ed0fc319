// The sysop's course tool on a small game directory.
#include <gtest/gtest.h>

#include "support/fixture.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

// Runs the built tool as a separate process for each case. Exit code 0 means a course was printed,
// 1 that there is none within the limit, 2 that the arguments were refused.
TEST(TwCourse, PrintsTheCourseAndTellsFoundFromNotFound) {
    test::TempDir dir;
    test::HostFixture f;
    f.config = test::makeConfig(1000);
    // 1 reaches 4 through slot 2 (sector 3) or slot 6 (sector 2): slot 2 wins.
    f.sectors = test::makeUniverse(6, {{1, 3}, {3, 4}, {4, 5}, {2, 4}});
    f.sectors[1].setWarp(6, 2);
    test::writeHostDirectory(f, dir.path);
    // Taken before the first run and compared after the last, so a write to the sector file by any
    // case shows.
    const std::vector<std::uint8_t> game = test::readFileBytes(dir.path / "TWSECT.DAT");
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string output;
    };
    // Sector 5 is three hops from 1, so a limit of 2 fails; sector 6 exists but has no links.
    const Case cases[] = {
        {{"1", "5"}, 0, "1»3»4»5\n"},
        {{"1", "5", "2"}, 1, "No path available within 2 hops.\n"},
        {{"1", "6"}, 1, "No path available within 255 hops.\n"},
        {{"1", "7"}, 2, "twcourse: sectors run from 1 to 6\n"},
        {{"1", "5", "256"}, 2, ""},
        {{"1"}, 2, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{dir.path.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const test::RunResult r = test::runProgram(test::programPath("tools/twcourse"), dir.path, args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.back();
        // An empty expected output leaves the text unchecked; only the exit code counts.
        if (!c.output.empty()) {
            EXPECT_EQ(r.output, c.output) << c.args.back();
        }
    }
    EXPECT_EQ(test::readFileBytes(dir.path / "TWSECT.DAT"), game);
}

}  // namespace
}  // namespace rv
