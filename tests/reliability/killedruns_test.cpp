// VELKEVNT killed with SIGKILL at random moments of its day, 100 times over a small generated
// universe: after each kill every record is whole (its old bytes or bytes the day writes
// there whole) and the next day (the game's day moved on, VELKRSET, VELKEVNT) ends with exit
// code 0 and leaves whole records. The moments come from a fixed seed, so a failure replays.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "gamestate.h"
#include "programrun.h"
#include "support/fixture.h"
#include "universe.h"

namespace rv::test {
namespace {

namespace fs = std::filesystem;

constexpr int kKills = 100;
constexpr std::uint32_t kKillSeed = 1412;

struct KilledRun {
    bool killed = false;     // false when the run ended before the signal
    int exitCode = -1;
    std::chrono::microseconds lasted{};
};

// Starts VELKEVNT in dir with the seed and clock of the in-process runs and sends SIGKILL
// after `delay` (none when delay is negative).
KilledRun runAndKill(const fs::path& dir, std::chrono::microseconds delay) {
    const fs::path program = programPath("engine/VELKEVNT");
    const fs::path screen = dir.string() + ".screen";
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = ::open(screen.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || ::chdir(dir.c_str()) != 0) ::_exit(250);
        ::dup2(in, STDIN_FILENO);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
        ::setenv("RAVUVADU_SEED", "20261222", 1);
        ::setenv("RAVUVADU_CLOCK", "2026-12-22T21:05:00", 1);
        ::setenv("NO_COLOR", "1", 1);
        ::execl(program.c_str(), "VELKEVNT", static_cast<char*>(nullptr));
        ::_exit(251);
    }
    if (delay.count() >= 0) {
        std::this_thread::sleep_for(delay);
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    KilledRun run;
    run.lasted = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    fs::remove(screen);
    return run;
}

TEST(KilledRuns, EveryRecordStaysWholeAndTheNextDayRuns) {
    const UniverseLadder& ladder = universeLadder();
    const fs::path dir = ladder.installed.string() + "-killed";
    const DirectoryState installed = readDirectoryState(ladder.installed);
    // A longer day than the other tests play, so that the kills land all through it.
    copyDirectory(ladder.installed, dir);
    prepareSettings(dir, 250, 3);
    const fs::path settings = dir.string() + ".ini";
    fs::copy_file(dir / "RAVUVADU.INI", settings, fs::copy_options::overwrite_existing);

    // The day as it runs whole, traced in-process: every write a killed run can have made.
    const ChildRun reference = runInChild(RaceProgram::Engine, dir);
    ASSERT_EQ(reference.exitCode, 0) << reference.screen;
    const DirectoryState played = readDirectoryState(dir);
    // The real program plays the same day, so its writes are the traced ones.
    copyDirectory(ladder.installed, dir);
    fs::copy_file(settings, dir / "RAVUVADU.INI", fs::copy_options::overwrite_existing);
    const KilledRun whole = runAndKill(dir, std::chrono::microseconds(-1));
    ASSERT_EQ(whole.exitCode, 0);
    for (const GameFileShape& shape : gameFileShapes())
        ASSERT_EQ(readDirectoryState(dir).at(shape.name), played.at(shape.name)) << shape.name << " differs between the program and the traced day";

    std::mt19937 moments(kKillSeed);
    std::uniform_int_distribution<long> delay(0, whole.lasted.count());
    int kills = 0;
    int killsPartWay = 0;   // kills after the day had changed a game file
    for (int attempt = 0; kills < kKills && attempt < 5 * kKills; ++attempt) {
        copyDirectory(ladder.installed, dir);
        fs::copy_file(settings, dir / "RAVUVADU.INI", fs::copy_options::overwrite_existing);
        const std::chrono::microseconds at(delay(moments));
        const KilledRun run = runAndKill(dir, at);
        if (!run.killed) {
            EXPECT_EQ(run.exitCode, 0) << "attempt " << attempt << " ended by itself with exit code " << run.exitCode;
            continue;
        }
        ++kills;
        const DirectoryState left = readDirectoryState(dir);
        for (const GameFileShape& shape : gameFileShapes())
            if (left.at(shape.name) != installed.at(shape.name)) {
                ++killsPartWay;
                break;
            }
        const std::string where = "kill " + std::to_string(kills) + " (attempt " + std::to_string(attempt) + ", after " +
                                  std::to_string(at.count()) + " us)";
        for (const std::string& d : damageFound(installed, left, reference.writes))
            ADD_FAILURE() << where << ": " << d;

        const RunResult nextDay = runProgram(programPath("tools/twnextday"), dir, {dir.string()});
        ASSERT_EQ(nextDay.exitCode, 0) << where << ": twnextday\n" << nextDay.output;
        const RunResult reset = runProgram(programPath("turnreset/VELKRSET"), dir, {}, {{"NO_COLOR", "1"}});
        EXPECT_EQ(reset.exitCode, 0) << where << ": VELKRSET\n" << reset.output;
        const DirectoryState beforeNextDay = readDirectoryState(dir);
        const ChildRun next = runInChild(RaceProgram::Engine, dir);
        EXPECT_FALSE(next.hung) << where << ": the next day hung";
        EXPECT_EQ(next.exitCode, 0) << where << ": the next day\n" << next.screen;
        for (const std::string& d : damageFound(beforeNextDay, readDirectoryState(dir), next.writes))
            ADD_FAILURE() << where << ", the next day: " << d;
        if (HasFailure()) break;
    }
    EXPECT_EQ(kills, kKills) << "too few runs were still going when their signal came";
    // Most kills must land inside the day's writes, not before the first one.
    EXPECT_GE(killsPartWay, kKills / 10) << "the kills came too early to show anything";
    std::printf("%d runs of VELKEVNT killed, %d of them after the day had changed game records (a whole day %lld us)\n",
                kills, killsPartWay, static_cast<long long>(whole.lasted.count()));
    fs::remove_all(dir);
    fs::remove(settings);
}

}  // namespace
}  // namespace rv::test
