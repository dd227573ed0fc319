// The record indexes change how many records a day reads, never what it does: days played with
// the indexes and with plain scans of the whole files leave the same bytes in every file and the
// same lines on the screen and in the log, on generated universes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <string>

#include "batch/batchprogram.h"
#include "engine/driver.h"
#include "hostfiles/session.h"
#include "support/fixture.h"
#include "support/platform.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

// The generated universe, installed, with every day a run and restock day and the aliens' turns
// given; the game lives in the directory itself.
void prepareGame(const fs::path& dir, int seed) {
    auto run = [&](const std::string& tool, const std::vector<std::string>& args) {
        const test::RunResult r = test::runProgram(test::programPath(tool), dir, args);
        ASSERT_EQ(r.exitCode, 0) << tool << "\n" << r.output;
    };
    run("tools/twmkuniverse", {dir.string(), "--sectors", "400", "--planets", "160", "--ships", "300", "--players",
                             "40", "--corps", "8", "--seed", std::to_string(seed), "--force"});
    std::string ini = test::readFileText(dir / "RAVUVADU.INI");
    ini = std::regex_replace(ini, std::regex("PathToTW=[^\r\n]*"), "PathToTW=");
    ini = std::regex_replace(ini, std::regex("DaysToRun=[^\r\n]*"), "DaysToRun=1234567");
    ini = std::regex_replace(ini, std::regex("DaysToRestock=[^\r\n]*"), "DaysToRestock=1234567");
    test::writeFileText(dir / "RAVUVADU.INI", ini);
    test::writeFileText(dir / "MAXHOPS.DAT", "255\r\n");
    run("installer/VELKINST", {});
    run("turnreset/VELKRSET", {});
}

// One engine day in this process, its screen into `screen`; returns the exit code.
int playDay(const fs::path& dir, bool indexed, const fs::path& screen, const std::string& clock) {
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const int out = ::open(screen.string().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, STDOUT_FILENO);
    ::close(out);
    test::setEnvironment("RAVUVADU_SEED", "4242");
    test::setEnvironment("RAVUVADU_CLOCK", clock);
    BatchProgram program{.info = {"VELKEVNT", "", "", ""}, .reservesWarpTable = true};
    char name[] = "VELKEVNT";
    char* argv[] = {name, nullptr};
    const int code = runBatchProgram(program, 1, argv, [&](GameSession& game, const Settings& s, Navigation& nav) {
        game.indexes.enabled = indexed;
        RunEngine(game, s, nav);
    });
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    ::close(saved);
    test::clearEnvironment("RAVUVADU_SEED");
    test::clearEnvironment("RAVUVADU_CLOCK");
    fs::current_path(before);
    return code;
}

// Every file of the directory; the elapsed time, which differs from run to run, masked.
std::map<std::string, std::string> contents(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir))
        files[entry.path().filename().string()] = test::maskElapsedTime(test::readFileText(entry.path()));
    return files;
}

TEST(RecordIndexes, DaysWithTheIndexesAndWithPlainScansAreTheSame) {
    int daysWithWarps = 0;
    for (int seed : {3, 11, 29}) {
        SCOPED_TRACE("universe seed " + std::to_string(seed));
        test::TempDir work;
        const fs::path indexed = work.path / "indexed", plain = work.path / "plain", screens = work.path / "screens";
        fs::create_directories(indexed);
        fs::create_directories(screens);
        ASSERT_NO_FATAL_FAILURE(prepareGame(indexed, seed));
        fs::copy(indexed, plain);
        for (int day = 1; day <= 2; ++day) {
            const std::string clock = "2026-12-2" + std::to_string(day + 1) + "T21:05:00";
            const fs::path a = screens / ("indexed" + std::to_string(day)), b = screens / ("plain" + std::to_string(day));
            ASSERT_EQ(playDay(indexed, true, a, clock), 0);
            ASSERT_EQ(playDay(plain, false, b, clock), 0);
            const std::string shownA = test::maskElapsedTime(test::readFileText(a));
            EXPECT_EQ(shownA, test::maskElapsedTime(test::readFileText(b))) << "day " << day;
            if (shownA.find("warps to sector") != std::string::npos) ++daysWithWarps;
            const auto filesA = contents(indexed), filesB = contents(plain);
            ASSERT_EQ(filesA.size(), filesB.size());
            for (const auto& [name, bytes] : filesA) EXPECT_TRUE(bytes == filesB.at(name)) << name << " on day " << day;
            // The turn reset logs its start too: on the day's clock, or the two logs differ by
            // whichever second each run began in.
            for (const fs::path& dir : {indexed, plain}) {
                const test::RunResult r =
                    test::runProgram(test::programPath("turnreset/VELKRSET"), dir, {}, {{"RAVUVADU_CLOCK", clock}});
                ASSERT_EQ(r.exitCode, 0) << r.output;
            }
        }
    }
    EXPECT_GT(daysWithWarps, 2) << "the aliens must have roamed for the comparison to mean something";
}

}  // namespace
}  // namespace rv
