// The real programs on the small generated universes: one run at a time (a second one is
// refused and touches nothing, whether it overlaps by chance or the directory is held), a dry
// run that shows what a real one shows and writes nothing, and a full disk that stops a run
// before it changes anything.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <strings.h>
#include <unistd.h>

#include <regex>

#include "gamestate.h"
#include "programrun.h"
#include "support/fixture.h"
#include "support/platform.h"
#include "universe.h"

namespace rv::test {
namespace {

namespace fs = std::filesystem;

const std::map<std::string, std::string> kEnv{
    {"RAVUVADU_SEED", "20261222"}, {"RAVUVADU_CLOCK", "2026-12-22T21:05:00"}, {"NO_COLOR", "1"}};

fs::path program(RaceProgram p) {
    switch (p) {
    case RaceProgram::Install: return programPath("installer/VELKINST");
    case RaceProgram::Engine: return programPath("engine/VELKEVNT");
    case RaceProgram::Uninstall: return programPath("uninstaller/VELKUNIN");
    }
    return {};
}

// Two programs started together in one working directory; their exit codes.
std::pair<int, int> runTogether(const fs::path& dir, const fs::path& a, const fs::path& b) {
    auto start = [&](const fs::path& p) {
        ProcessRun run;
        run.program = p;
        run.directory = dir;
        run.env = kEnv;
        return startProcess(run);
    };
    StartedProcess first = start(a), second = start(b);
    const int firstCode = waitForProcess(first);
    return {firstCode, waitForProcess(second)};
}

DirectoryState stateAfter(const fs::path& from, const fs::path& dir, std::initializer_list<RaceProgram> runs) {
    copyDirectory(from, dir);
    for (RaceProgram p : runs) EXPECT_EQ(runProgram(program(p), dir, {}, kEnv).exitCode, 0) << programName(p);
    return withoutRunLog(readDirectoryState(dir));
}

TEST(OneRunAtATime, AHeldGameOrWorkingDirectoryRefusesTheRunAndTouchesNothing) {
    const UniverseLadder& ladder = universeLadder();
    test::TempDir work;
    const fs::path game = work.path / "game", working = work.path / "working";
    copyDirectory(ladder.installed, game);
    fs::create_directories(working);
    // The module's files and settings in a working directory of their own, naming the game.
    for (const char* name : {"RAVUVADU.INI", "RAVUVADU.DAT", "RAVUVADU.UI", "FEDSPACE.DAT", "0&9PORTS.DAT", "MAXHOPS.DAT"}) {
        for (const auto& entry : fs::directory_iterator(game))
            if (strcasecmp(entry.path().filename().c_str(), name) == 0) fs::rename(entry.path(), working / entry.path().filename());
    }
    std::string settings = readFileText(working / "RAVUVADU.INI");
    settings = std::regex_replace(settings, std::regex("PathToTW=[^\r\n]*"), "PathToTW=" + game.string());
    writeFileText(working / "RAVUVADU.INI", settings);
    const DirectoryState gameBefore = readDirectoryState(game), workingBefore = readDirectoryState(working);

    for (const fs::path& held : {game, working}) {
        const int fd = ::open(held.c_str(), O_RDONLY | O_DIRECTORY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        for (RaceProgram p : {RaceProgram::Engine, RaceProgram::Uninstall}) {
            const RunResult r = runProgram(program(p), working, {}, kEnv);
            EXPECT_EQ(r.exitCode, 75) << r.output;
            EXPECT_NE(r.output.find("Another run is using " + held.string()), std::string::npos) << r.output;
            EXPECT_EQ(differences(gameBefore, readDirectoryState(game)), "");
            EXPECT_EQ(differences(workingBefore, readDirectoryState(working)), "") << "the run log included";
        }
        ::close(fd);   // the lock dies with its holder: the next run goes ahead
    }
    const RunResult day = runProgram(program(RaceProgram::Engine), working, {}, kEnv);
    EXPECT_EQ(day.exitCode, 0) << day.output;
}

// Two installers started together install once; an engine day started with a removal leaves the
// game as one of the two in turn leaves it. The race is repeated, as the start order is chance.
TEST(OneRunAtATime, ProgramsStartedTogetherLeaveWhatOneAfterTheOtherLeaves) {
    const UniverseLadder& ladder = universeLadder();
    test::TempDir work;
    const fs::path dir = work.path / "game";
    const DirectoryState installedOnce = stateAfter(ladder.generated, dir, {RaceProgram::Install});
    const DirectoryState dayThenRemoval = stateAfter(ladder.installed, dir, {RaceProgram::Engine, RaceProgram::Uninstall});
    const DirectoryState removalOnly = stateAfter(ladder.installed, dir, {RaceProgram::Uninstall});
    const DirectoryState dayOnly = stateAfter(ladder.installed, dir, {RaceProgram::Engine});
    for (int attempt = 0; attempt < 6; ++attempt) {
        copyDirectory(ladder.generated, dir);
        const auto [a, b] = runTogether(dir, program(RaceProgram::Install), program(RaceProgram::Install));
        EXPECT_TRUE((a == 0) != (b == 0)) << "exit codes " << a << " and " << b;
        EXPECT_TRUE(a == 0 || a == 75 || a == 1) << a;
        EXPECT_TRUE(b == 0 || b == 75 || b == 1) << b;
        EXPECT_EQ(differences(installedOnce, withoutRunLog(readDirectoryState(dir))), "") << "attempt " << attempt;

        copyDirectory(ladder.installed, dir);
        const auto [day, removal] = runTogether(dir, program(RaceProgram::Engine), program(RaceProgram::Uninstall));
        const DirectoryState left = withoutRunLog(readDirectoryState(dir));
        EXPECT_TRUE(left == dayThenRemoval || left == removalOnly || left == dayOnly)
            << "VELKEVNT " << day << ", VELKUNIN " << removal << ":\n" << differences(dayThenRemoval, left);
        if (HasFailure()) break;
    }
}

// A dry run plays the whole run, screen and all, then writes nothing but its run log.
TEST(DryRun, ShowsWhatARealRunShowsAndWritesNothing) {
    const UniverseLadder& ladder = universeLadder();
    test::TempDir work;
    const fs::path dir = work.path / "game";
    for (RaceProgram p : {RaceProgram::Install, RaceProgram::Engine, RaceProgram::Uninstall}) {
        const fs::path from = p == RaceProgram::Install ? ladder.generated : p == RaceProgram::Engine ? ladder.installed : ladder.played;
        copyDirectory(from, dir);
        const DirectoryState before = readDirectoryState(dir);
        const RunResult dry = runProgram(program(p), dir, {"--dry-run"}, kEnv);
        EXPECT_EQ(dry.exitCode, 0) << dry.output;
        const DirectoryState after = readDirectoryState(dir);
        EXPECT_EQ(differences(withoutRunLog(before), withoutRunLog(after)), "") << programName(p);
        const std::string log = readFileText(dir / "RAVUVADU.LOG");
        EXPECT_NE(log.find("Dry run: nothing was written."), std::string::npos) << programName(p);

        const RunResult real = runProgram(program(p), dir, {}, kEnv);
        ASSERT_EQ(real.exitCode, 0) << real.output;
        const std::vector<std::string> dryLines = splitLines(maskElapsedTime(dry.output));
        std::vector<std::string> realLines = splitLines(maskElapsedTime(real.output));
        realLines.push_back("Dry run: nothing was written.");
        EXPECT_EQ(dryLines, realLines) << programName(p);
    }
}

// A file-size limit stands for a full disk: a run that would grow a file past it stops before
// anything changes, every file keeps its whole records, and the run with room goes through.
// (The limit holds for the child's screen file too, so its report is not looked at here; the
// fault sweep checks the reports of failed commits.)
TEST(FullDisk, StopsTheRunBeforeAnythingChangesAndTheRunWithRoomGoesThrough) {
    const UniverseLadder& ladder = universeLadder();
    test::TempDir work;
    const fs::path dir = work.path / "game";
    for (RaceProgram p : {RaceProgram::Install, RaceProgram::Engine}) {
        const fs::path from = p == RaceProgram::Install ? ladder.generated : ladder.installed;
        const DirectoryState whole = stateAfter(from, dir, {p});
        // Room for the journal as it is and half a record more: its appends do not fit. The
        // smaller limit leaves no room for a new lane file either.
        const std::int64_t journal = static_cast<std::int64_t>(fs::file_size(from / "TWOPENG.DAT"));
        for (std::int64_t limit : {journal + 91, std::int64_t{2}}) {
            copyDirectory(from, dir);
            const DirectoryState before = withoutRunLog(readDirectoryState(dir));
            const ChildRun run = runInChild(p, dir, {.fileSizeLimit = limit});
            EXPECT_NE(run.exitCode, 0) << programName(p) << " with a limit of " << limit << ":\n" << run.screen;
            EXPECT_EQ(run.signal, 0) << run.screen;
            EXPECT_EQ(differences(before, withoutRunLog(readDirectoryState(dir))), "") << programName(p) << ", limit " << limit;
            const ChildRun again = runInChild(p, dir);
            EXPECT_EQ(again.exitCode, 0) << again.screen;
            EXPECT_EQ(differences(whole, withoutRunLog(readDirectoryState(dir))), "") << programName(p) << ", run again";
        }
    }
}

}  // namespace
}  // namespace rv::test
