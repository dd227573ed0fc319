// Each program killed with SIGKILL, as a power cut would stop it, at file operations spread over
// its whole run and at every operation of its commit: the next start finishes or undoes the cut
// run, saying which, and after one rerun the files equal those of one whole run (or of a whole
// run followed by the rerun's own). A rerun killed during that recovery changes nothing of this.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <set>

#include "gamestate.h"
#include "programrun.h"
#include "universe.h"

namespace rv::test {
namespace {

namespace fs = std::filesystem;

constexpr int kSpreadKills = 40;     // kills spread over the run before its commit
constexpr int kRecoveryKills = 6;    // cut runs whose rerun is killed in turn, all through its recovery

fs::path startingPoint(RaceProgram p) {
    const UniverseLadder& ladder = universeLadder();
    return p == RaceProgram::Install ? ladder.generated : p == RaceProgram::Engine ? ladder.installed : ladder.played;
}

// The files after a whole run from `from`, and after a second whole run on top of it; the run
// log as the whole run left it, up to the lines it writes after its commit (the elapsed time
// and the log's closing line).
struct References {
    DirectoryState before, once, twice;
    std::string logBeforeCommit;
    std::int64_t operations = 0, commitStart = 0;
};

std::string runLogOf(const DirectoryState& state) {
    const auto log = state.find("RAVUVADU.LOG");
    return log == state.end() ? std::string() : std::string(log->second.begin(), log->second.end());
}

std::string logBeforeElapsedTime(const std::string& log) {
    const std::size_t elapsed = log.rfind("Elapsed Time");
    if (elapsed == std::string::npos) return log;
    const std::size_t lineStart = log.rfind("\r\n", elapsed);
    return log.substr(0, lineStart == std::string::npos ? 0 : lineStart + 2);
}

References references(RaceProgram p, const fs::path& from, const fs::path& dir) {
    References r;
    r.before = withoutRunLog(readDirectoryState(from));
    copyDirectory(from, dir);
    const ChildRun run = runInChild(p, dir);
    EXPECT_EQ(run.exitCode, 0) << run.screen;
    r.operations = run.operations;
    r.commitStart = run.commitStart;
    const DirectoryState whole = readDirectoryState(dir);
    r.logBeforeCommit = logBeforeElapsedTime(runLogOf(whole));
    r.once = withoutRunLog(whole);
    runInChild(p, dir);   // refused (installed already, not installed) or another day
    r.twice = withoutRunLog(readDirectoryState(dir));
    return r;
}

bool isOneOf(const DirectoryState& s, const References& r) { return s == r.once || s == r.twice; }

std::vector<std::int64_t> killPoints(const References& r) {
    std::set<std::int64_t> points;
    for (int i = 1; i <= kSpreadKills; ++i) points.insert(std::max<std::int64_t>(1, r.commitStart * i / kSpreadKills));
    for (std::int64_t k = r.commitStart + 1; k <= r.operations; ++k) points.insert(k);
    return {points.begin(), points.end()};
}

class KilledRuns : public ::testing::TestWithParam<RaceProgram> {};

TEST_P(KilledRuns, OneRerunLeavesTheFilesOfAWholeRun) {
    const RaceProgram p = GetParam();
    const fs::path from = startingPoint(p);
    const fs::path dir = from.string() + "-killed";
    const References r = references(p, from, dir);
    ASSERT_GT(r.commitStart, 0);
    ASSERT_GT(r.operations, r.commitStart);

    int withLog = 0, recoveryKills = 0;
    for (const std::int64_t k : killPoints(r)) {
        const std::string where = std::string(programName(p)) + " killed at operation " + std::to_string(k) + " of " +
                                  std::to_string(r.operations) + " (commit from " + std::to_string(r.commitStart + 1) + ")";
        copyDirectory(from, dir);
        const ChildRun cut = runInChild(p, dir, {.at = k, .kill = true});
        ASSERT_EQ(cut.signal, SIGKILL) << where << ": " << cut.screen;
        const DirectoryState cutState = readDirectoryState(dir);
        // The run log holds whole lines of the run up to the kill; one cut in its commit, every
        // line the run wrote before the commit.
        const std::string cutLog = runLogOf(cutState);
        if (k > r.commitStart)
            EXPECT_EQ(cutLog, r.logBeforeCommit) << where;
        else
            EXPECT_EQ(r.logBeforeCommit.substr(0, cutLog.size()), cutLog) << where;
        const DirectoryState left = withoutRunLog(cutState);
        // The redo log, whole under its own name or part written under its temporary one.
        const bool logLeft = left.count("RAVUVADU.RDO") != 0 || left.count("RAVUVADU.RDO.RVNEW") != 0;
        // Without a redo log the cut run either changed nothing yet or had finished its changes.
        if (!logLeft) {
            EXPECT_TRUE(left == r.before || left == r.once) << where << ":\n" << differences(r.before, left);
        }
        if (k <= r.commitStart) {
            EXPECT_EQ(differences(r.before, left), "") << where;
        }
        const fs::path cutCopy = dir.string() + "-cut";
        if (logLeft) {
            ++withLog;
            copyDirectory(dir, cutCopy);
        }

        const ChildRun rerun = runInChild(p, dir);
        EXPECT_EQ(rerun.signal, 0) << where << ", the rerun:\n" << rerun.screen;
        if (logLeft) {
            EXPECT_NE(rerun.screen.find("An interrupted run was "), std::string::npos) << where << ":\n" << rerun.screen;
        }
        const DirectoryState after = withoutRunLog(readDirectoryState(dir));
        EXPECT_TRUE(isOneOf(after, r)) << where << ", then run again:\n" << differences(r.once, after);
        if (k <= r.commitStart) {
            EXPECT_EQ(differences(r.once, after), "") << where << ", then run again";
        }

        // The rerun killed at each operation of its finishing the cut run, for the first few cut
        // runs that left a whole log, then started once more.
        if (left.count("RAVUVADU.RDO") != 0 && recoveryKills < kRecoveryKills) {
            ++recoveryKills;
            ASSERT_GT(rerun.recoveryEnd, rerun.recoveryStart) << where;
            for (std::int64_t j = rerun.recoveryStart + 1; j <= rerun.recoveryEnd; ++j) {
                copyDirectory(cutCopy, dir);
                ASSERT_EQ(runInChild(p, dir, {.at = j, .kill = true}).signal, SIGKILL) << where << ", its rerun at " << j;
                const ChildRun last = runInChild(p, dir);
                EXPECT_EQ(last.signal, 0) << where << ", its rerun killed at " << j << ", then run again";
                const DirectoryState end = withoutRunLog(readDirectoryState(dir));
                EXPECT_TRUE(isOneOf(end, r)) << where << ", its rerun killed at " << j << ", then run again:\n"
                                             << differences(r.once, end);
            }
        }
        fs::remove_all(cutCopy);
        if (HasFailure()) break;
    }
    EXPECT_GT(withLog, 0) << "no kill came while the redo log was on disk";
    std::printf("%s: %zu kills over %lld operations (the commit from %lld), %d with the redo log on disk, %d of their "
                "reruns killed in turn\n",
                programName(p), killPoints(r).size(), static_cast<long long>(r.operations),
                static_cast<long long>(r.commitStart + 1), withLog, recoveryKills);
    fs::remove_all(dir);
}

std::string programCase(const ::testing::TestParamInfo<RaceProgram>& info) { return programName(info.param); }

INSTANTIATE_TEST_SUITE_P(Programs, KilledRuns,
                         ::testing::Values(RaceProgram::Install, RaceProgram::Engine, RaceProgram::Uninstall),
                         programCase);

}  // namespace
}  // namespace rv::test
