// A configuration write that the system refuses (the file size limit: no room left to write
// anything) leaves the file as it was instead of truncated to nothing, and ends the run with
// TWCFIG.DAT's exit code.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "frame/console.h"
#include "frame/failure.h"
#include "hostfiles/config.h"
#include "hostfiles/hostfile.h"
#include "hostfiles/session.h"
#include "settings/settings.h"
#include "support/fixture.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

TEST(FileSizeLimit, RefusedConfigWriteLeavesTheFileAsItWas) {
    test::TempDir dir;
    test::HostFixture f;
    f.config = test::makeConfig(1000);
    test::writeHostDirectory(f, dir.path);
    const fs::path file = dir.path / "TWCFIG.DAT";
    const std::string tail = "twenty bytes after 0";
    test::writeFileText(file, test::readFileText(file) + tail);
    const std::vector<std::uint8_t> before = test::readFileBytes(file);
    GameSession game;
    Settings settings;
    settings.PathToTW = dir.path.string();
    ASSERT_TRUE(OpenConfig(game, settings));

    game.config.setCurrentDay(99);
    // The report goes into a pipe, which the file size limit does not touch.
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    EXPECT_EXIT(
        {
            setConsoleTarget({fdopen(report[1], "w"), false});
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit none{};
            if (setrlimit(RLIMIT_FSIZE, &none) != 0) std::_Exit(3);
            int code = 0;
            try {
                SaveConfig(game);
            } catch (const ProgramFailure& failure) {
                code = failure.exitCode;
            }
            std::fflush(nullptr);
            std::_Exit(code);
        },
        ::testing::ExitedWithCode(kConfigExitCode), "");
    ::close(report[1]);
    std::string shown(4096, '\0');
    const ssize_t got = ::read(report[0], shown.data(), shown.size());
    ::close(report[0]);
    shown.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    EXPECT_EQ(shown, "**ERROR** [101] - Disk write error.\nThis error occurred: Writing " + file.string() + "\n");
    EXPECT_EQ(test::readFileBytes(file), before);
    CloseHostFiles(game);
}

}  // namespace
}  // namespace rv
