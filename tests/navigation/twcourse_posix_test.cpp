// The sysop's course tool run as another user on a game it may read but not write.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/fixture.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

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
