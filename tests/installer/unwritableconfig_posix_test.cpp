// VELKINST on a game whose TWCFIG.DAT it may not write: raising maxCorpMembers fails, and the
// run ends with the file's exit code and its report on the screen and in the log, and writes
// nothing. Root writes any read-only file, so under root the file is made immutable, or the run
// is made as the user nobody.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "installfixture.h"
#include "support/platform.h"
#include "support/settingsfixture.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

const std::map<std::string, std::string> kEnv{{"RAVUVADU_CLOCK", "2026-12-22T21:05:00"}, {"RAVUVADU_SEED", "5"}};

// Thirty sectors in a chain with the nebula Aurelia (21 to 23) for the race, room for its
// records, and corporations of at most 2 members, which the installer raises to 6.
test::HostFixture installableUniverse() {
    test::HostFixture f = test::chainUniverse(30);
    test::nameSectors(f, 21, 23, "Aurelia");
    f.config.setMaxCorpMembers(2);
    f.users = {UserRecord{}};
    f.ships = {ShipRecord{}};
    f.planets = {PlanetRecord{}};
    for (std::uint32_t i = 0; i < 6; ++i) {
        f.users.push_back(test::makePlayer("Gone", "Gone", 1, 0, 20 + i));
        f.users.back().setInUse(0);
        f.ships.push_back(test::makeShip("Wreck", 1, 0, 0, 30 + i));
        f.ships.back().setInUse(0);
    }
    for (std::uint32_t i = 0; i < 3; ++i) {
        f.planets.push_back(test::makePlanet("", "", 0, 0, 40 + i));
        f.planets.back().setInUse(0);
    }
    return f;
}

using Files = std::map<std::string, std::vector<std::uint8_t>>;

Files filesOf(const fs::path& dir) {
    Files files;
    for (const fs::directory_entry& e : fs::directory_iterator(dir))
        if (e.path().filename() != "RAVUVADU.LOG") files[e.path().filename().string()] = test::readFileBytes(e.path());
    return files;
}

struct UnwritableConfig : ::testing::Test {
    test::TempDir dir;
    fs::path config = dir.path / "TWCFIG.DAT";
    Files before;

    void SetUp() override {
        test::writeHostDirectory(installableUniverse(), dir.path);
        test::writeFileText(dir.path / "RAVUVADU.INI", test::cleanSettingsText({{"ANSIInLog", "N"}}));
        test::writeFileText(dir.path / "MAXHOPS.DAT", " 45\r\n");
        test::writeFileText(dir.path / "RAVUVADU.LOG", "an old log\r\n");
        // Anyone may write the directory and every file in it but the configuration.
        for (const fs::directory_entry& e : fs::directory_iterator(dir.path)) fs::permissions(e.path(), fs::perms::all);
        fs::permissions(dir.path, fs::perms::all);
        fs::permissions(config, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        before = filesOf(dir.path);
    }
    test::RunResult install() {
        return test::runProgram(test::programPath("installer/VELKINST"), dir.path, {"--quiet"}, kEnv);
    }

    // The run failed as it must: exit code 1, the report on the screen and in the log, no
    // summary line, and every file but the log as it was.
    void expectFailedRun(const test::RunResult& r) {
        EXPECT_EQ(r.exitCode, 1) << r.output;
        const std::string report = "**ERROR** [5] - File access denied.\nThis error occurred: Creating TWCFIG.DAT\n";
        EXPECT_NE(r.output.find(report), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("Nothing was written: the game is as it was before this run.\n"), std::string::npos)
            << r.output;
        EXPECT_EQ(r.output.find("VELKINST: game day"), std::string::npos) << "a summary line:\n" << r.output;
        // The log ends its lines in CR LF.
        const std::string log = test::readFileText(dir.path / "RAVUVADU.LOG");
        const std::string logReport = "**ERROR** [5] - File access denied.\r\nThis error occurred: Creating TWCFIG.DAT\r\n";
        EXPECT_NE(log.find(logReport), std::string::npos) << log;
        EXPECT_EQ(filesOf(dir.path), before);
    }
};

TEST_F(UnwritableConfig, AsAUserWhoMayNotWriteItTheRunFailsAndWritesNothing) {
    // Under root the program runs as nobody, from a child that takes that user first.
    const fs::path output = dir.path.parent_path() / (dir.path.filename().string() + ".out");
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        if (access(test::programPath("installer/VELKINST").c_str(), X_OK) != 0) _exit(4);  // a private build tree
        const test::RunResult r = install();
        std::FILE* out = std::fopen(output.c_str(), "wb");
        if (out == nullptr) _exit(5);
        std::fprintf(out, "%d\n%s", r.exitCode, r.output.c_str());
        std::fclose(out);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    if (WEXITSTATUS(status) == 4) GTEST_SKIP() << "the user nobody cannot run the built program here";
    ASSERT_EQ(WEXITSTATUS(status), 0);
    const std::string text = test::readFileText(output);
    fs::remove(output);
    test::RunResult r;
    r.exitCode = std::stoi(text.substr(0, text.find('\n')));
    r.output = text.substr(text.find('\n') + 1);
    expectFailedRun(r);
}

TEST_F(UnwritableConfig, ImmutableTheRunFailsAndWritesNothing) {
    const auto chattr = [&](const char* change) {
        return test::runProcess({"/usr/bin/chattr", {change, config.string()}, {}, {}, {}, {}});
    };
    if (geteuid() != 0 || chattr("+i") != 0) GTEST_SKIP() << "chattr +i needs root on a file system that has it";
    const test::RunResult r = install();
    EXPECT_EQ(chattr("-i"), 0);
    expectFailedRun(r);
}

}  // namespace
}  // namespace rv
