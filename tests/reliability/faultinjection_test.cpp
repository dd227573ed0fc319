// Every file operation of an install, an engine day and an uninstall failed in turn, on a small
// generated universe, the commit's own operations included: a run that fails ends with its
// report and the exit code for that file and leaves every game and module file byte for byte as
// it was; the same program run again then leaves exactly what the run without a fault left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <sstream>

#include "frame/cp437.h"
#include "hostfiles/recordkinds.h"
#include "gamestate.h"
#include "programrun.h"
#include "universe.h"

namespace rv::test {
namespace {

namespace fs = std::filesystem;

constexpr int kChunks = 8;          // each program's operations are shared out among 8 tests
constexpr int kInjectedError = EIO;

struct Expectation {
    std::set<int> exitCodes;
    bool reported = true;   // the screen names the file
};

// A file the game session opens: every game file but the configuration.
bool isGameFile(const std::string& f) {
    const GameFileKind* kind = gameFileKindNamed(f);
    return kind != nullptr && kind->id != KindId::Config;
}

int gameFileExitCode(const std::string& f) { return gameFileKindNamed(f)->exitCode; }

// A file written under a temporary name first is expected to fail as the file itself does.
std::string withoutTemporarySuffix(const std::string& f) {
    const std::string suffix = ".RVNEW";
    if (f.size() > suffix.size() && f.compare(f.size() - suffix.size(), suffix.size(), suffix) == 0)
        return f.substr(0, f.size() - suffix.size());
    return f;
}

// What the program must do when `op` on `file` fails while it commits its changes: the failed
// game file's exit code (1 for TWCFIG.DAT), 99 for the module's files, the redo log and the
// directories. The last two operations remove the redo log once every change is in: a log that
// cannot be deleted is emptied, and a failed flush of the directory after that changes nothing.
Expectation expectedInCommit(const std::string& file, std::int64_t n, std::int64_t operations) {
    if (n >= operations - 1) return {{0}, false};
    if (isGameFile(file)) return {{gameFileExitCode(file)}};
    if (file == "TWCFIG.DAT") return {{1}};
    return {{99}};
}

// What the program must do when `op` on `file` fails before it commits.
Expectation expected(RaceProgram p, const std::string& op, const std::string& shownFile) {
    // A directory that cannot be listed, or a file whose presence cannot be told, ends the run
    // as the file looked for there fails.
    if (op == "list" || op == "stat") return {{1, 2, 4, 5, 6, 7, 8, 9, 11, 99}};
    const std::string file = withoutTemporarySuffix(shownFile);
    const bool install = p == RaceProgram::Install;
    const bool laneFile = file == "FEDSPACE.DAT" || file == "0&9PORTS.DAT" || file == "MAXHOPS.DAT";
    // A lane file is written whole under a temporary name; one that cannot be is the end (99).
    if (laneFile && file != shownFile) return {{99}};
    // One that cannot be read is built again, or its number asked for again; its close, after
    // the whole file was read, changes nothing.
    if (laneFile && op == "close") return {{0}, false};
    if (file == "RAVUVADU.RDO") return {{99}};   // the look for an interrupted run
    if (file == "TWOPENG.DAT") {
        // A journal that does not open fails the first append (exit 1); a day with no entry
        // to append ends normally.
        if (op == "open") return {{1, 0}, false};
        if (op == "write") return {{1}};
        return {{11}};
    }
    if (isGameFile(file)) return {{gameFileExitCode(file)}};
    if (file == "TWCFIG.DAT") {
        if (op == "close") return {{0}, false};   // the record is read by then
        return {{1}};                              // a save that fails ends the run too
    }
    if (op == "delete") return {{0}, false};   // a module file that cannot be deleted is passed over
    if (file == "RAVUVADU.DAT") {
        if (install) return {{99}};
        if (op == "close") return {{0}, false};
        return {{1}};
    }
    if (file == "RAVUVADU.UI") {
        if (op == "close" && p != RaceProgram::Engine) return {{0}, false};   // every line is written already
        // The installer goes on without a file it could not create (and says so), and stops
        // before a sector whose line it could not write; the uninstaller removes nothing while
        // the names it would give back cannot be read; the engine leaves a sector it could not
        // record unconverted and goes on.
        if (install) return {op == "open" ? std::set<int>{0} : std::set<int>{99}};
        if (p == RaceProgram::Uninstall) return {{1}};   // open or read
        return {{0}};
    }
    if (laneFile) return {{0, 99}};   // built again, or the lanes cannot be made ready
    return {{-2}};
}

// No file the run kept for itself stays behind: no redo log, no file under a temporary name.
void expectNothingLeftOver(const fs::path& dir, const std::string& where) {
    for (const auto& [name, bytes] : readDirectoryState(dir)) {
        // A redo log that could not be deleted is left empty, which no start applies.
        if (name == "RAVUVADU.RDO" && bytes.empty() && where.find("delete RAVUVADU.RDO") != std::string::npos) continue;
        EXPECT_NE(name, "RAVUVADU.RDO") << where;
        EXPECT_EQ(withoutTemporarySuffix(name), name) << where << " left " << name;
    }
}

struct Sweep {
    RaceProgram program;
    int chunk;
};

std::string sweepName(const ::testing::TestParamInfo<Sweep>& info) {
    return std::string(programName(info.param.program)) + "_part" + std::to_string(info.param.chunk + 1);
}

class EveryOperationFailed : public ::testing::TestWithParam<Sweep> {};

TEST_P(EveryOperationFailed, EndsWithItsReportChangesNothingAndTheRerunIsWhole) {
    const UniverseLadder& ladder = universeLadder();
    const RaceProgram p = GetParam().program;
    const fs::path from = p == RaceProgram::Install ? ladder.generated
                          : p == RaceProgram::Engine ? ladder.installed
                                                     : ladder.played;
    const fs::path dir = from.string() + "-fault-" + std::to_string(GetParam().chunk);
    const DirectoryState before = withoutRunLog(readDirectoryState(from));

    copyDirectory(from, dir);
    const ChildRun reference = runInChild(p, dir);
    ASSERT_EQ(reference.exitCode, 0) << reference.screen;
    ASSERT_GT(reference.operations, kChunks);
    ASSERT_GT(reference.commitStart, 0);
    const DirectoryState whole = withoutRunLog(readDirectoryState(dir));
    expectNothingLeftOver(dir, "the run without a fault");

    std::map<std::string, int> failedOperations;
    for (std::int64_t n = GetParam().chunk + 1; n <= reference.operations; n += kChunks) {
        copyDirectory(from, dir);
        const ChildRun run = runInChild(p, dir, {n, kInjectedError});
        const bool inCommit = n > reference.commitStart;
        ++failedOperations[(inCommit ? "commit " : "") + run.faultOperation + " " + run.faultFile];
        std::ostringstream where;
        where << programName(p) << " with operation " << n << " (" << (inCommit ? "commit " : "") << run.faultOperation
              << " " << run.faultFile << ") failed";
        ASSERT_TRUE(run.faultHappened) << where.str() << ": the run took another way than the one counted";
        EXPECT_FALSE(run.hung) << where.str() << " hung";
        EXPECT_EQ(run.signal, 0) << where.str() << " ended by signal " << run.signal << ":\n" << run.screen;
        const Expectation e = inCommit ? expectedInCommit(run.faultFile, n, reference.operations) : expected(p, run.faultOperation, run.faultFile);
        EXPECT_TRUE(e.exitCodes.count(run.exitCode) != 0) << where.str() << " ended with exit code " << run.exitCode
                                                          << ":\n" << run.screen;
        if (run.exitCode != 0 || e.reported) {
            EXPECT_NE(upperCase(run.screen).find(withoutTemporarySuffix(run.faultFile)), std::string::npos)
                << where.str() << " without a report:\n" << run.screen;
        }
        expectNothingLeftOver(dir, where.str());
        if (run.exitCode != 0) {
            // Nothing of the failed run reached the files, and running it again does all of it.
            EXPECT_EQ(differences(before, withoutRunLog(readDirectoryState(dir))), "") << where.str() << ":\n" << run.screen;
            const ChildRun again = runInChild(p, dir);
            EXPECT_EQ(again.exitCode, 0) << where.str() << ", run again:\n" << again.screen;
            EXPECT_EQ(differences(whole, withoutRunLog(readDirectoryState(dir))), "") << where.str() << ", run again";
        } else if (inCommit) {
            // A commit that went on past the fault (removing its redo log) made every change the
            // run without one made.
            DirectoryState after = withoutRunLog(readDirectoryState(dir));
            if (const auto log = after.find("RAVUVADU.RDO"); log != after.end() && log->second.empty()) after.erase(log);
            EXPECT_EQ(differences(whole, after), "") << where.str() << ":\n" << run.screen;
        }
        if (HasFailure()) break;   // one failing operation is enough to show
    }
    fs::remove_all(dir);
    // What was failed, for the record of a run.
    std::string failed;
    for (const auto& [what, count] : failedOperations) failed += " " + what + " x" + std::to_string(count) + ";";
    std::printf("%s: %lld operations (the commit from %lld), every %dth failed from %d:%s\n", programName(p),
                static_cast<long long>(reference.operations), static_cast<long long>(reference.commitStart + 1),
                kChunks, GetParam().chunk + 1, failed.c_str());
}

std::vector<Sweep> allSweeps() {
    std::vector<Sweep> sweeps;
    for (RaceProgram p : {RaceProgram::Install, RaceProgram::Engine, RaceProgram::Uninstall})
        for (int c = 0; c < kChunks; ++c) sweeps.push_back({p, c});
    return sweeps;
}

INSTANTIATE_TEST_SUITE_P(Programs, EveryOperationFailed, ::testing::ValuesIn(allSweeps()), sweepName);

}  // namespace
}  // namespace rv::test
