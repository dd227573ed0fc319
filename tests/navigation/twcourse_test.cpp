// The sysop's course tool on a small game directory.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/fixture.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

TEST(TwCourse, PrintsTheCourseAndTellsFoundFromNotFound) {
    test::TempDir dir;
    test::HostFixture f;
    f.config = test::makeConfig(1000);
    // 1 reaches 4 through slot 2 (sector 3) or slot 6 (sector 2): slot 2 wins.
    f.sectors = test::makeUniverse(6, {{1, 3}, {3, 4}, {4, 5}, {2, 4}});
    f.sectors[1].setWarp(6, 2);
    test::writeHostDirectory(f, dir.path);
    const std::vector<std::uint8_t> game = test::readFileBytes(dir.path / "TWSECT.DAT");
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string output;
    };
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
        if (!c.output.empty()) {
            EXPECT_EQ(r.output, c.output) << c.args.back();
        }
    }
    EXPECT_EQ(test::readFileBytes(dir.path / "TWSECT.DAT"), game);
}

// A sysop may check the routes of a game whose files they can read but not write.
TEST(TwCourse, ReadsAGameItMayNotWrite) {
    test::TempDir dir;  // holds the tool's output; the game lies read-only inside it
    const fs::path game = dir.path / "game";
    fs::create_directory(game);
    test::HostFixture f;
    f.config = test::makeConfig(1000);
    f.sectors = test::makeUniverse(3, {{1, 2}, {2, 3}});
    test::writeHostDirectory(f, game);
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    for (const fs::directory_entry& e : fs::directory_iterator(game)) fs::permissions(e.path(), readOnly);
    fs::permissions(game, readOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(dir.path, fs::perms::all);

    // Root passes every permission check: under root the tool runs as the user nobody.
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        if (access(test::programPath("tools/twcourse").c_str(), X_OK) != 0) _exit(4);  // a private build tree
        const test::RunResult r = test::runProgram(test::programPath("tools/twcourse"), dir.path, {game.string(), "1", "3"});
        if (r.exitCode == 0 && r.output == "1»2»3\n") _exit(0);
        std::fprintf(stderr, "exit code %d: %s", r.exitCode, r.output.c_str());
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    fs::permissions(game, fs::perms::owner_all, fs::perm_options::add);
    for (const fs::directory_entry& e : fs::directory_iterator(game))
        fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::add);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 4) GTEST_SKIP() << "the user nobody cannot run the built tool here";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

}  // namespace
}  // namespace rv
