// Every file operation of an install, an engine day and an uninstall failed in turn, on a small
// generated universe: the program ends with its report and the exit code for that file, every
// record is whole, no file grows or shrinks but by appended records, and the next run of the
// program (or of the next program) finishes on what is left.
#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <sstream>

#include "race/racenames.h"
#include "gamestate.h"
#include "hostfiles/sectorrecord.h"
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

bool isGameFile(const std::string& f) { return f.rfind("TW", 0) == 0 && f != "TWCFIG.DAT"; }

int gameFileExitCode(const std::string& f) {
    static const std::map<std::string, int> codes{{"TWCORP.DAT", 2}, {"TWSMF.DAT", 4},  {"TWPLAN.DAT", 5},
                                                  {"TWPORT.DAT", 6}, {"TWSECT.DAT", 7}, {"TWSHIP.DAT", 8},
                                                  {"TWUSER.DAT", 9}, {"TWOPENG.DAT", 11}};
    return codes.at(f);
}

// What the program must do when `op` on `file` fails.
Expectation expected(RaceProgram p, const std::string& op, const std::string& file) {
    const bool install = p == RaceProgram::Install;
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
        if (op == "write") return {{0}};           // a failed save is reported only
        return {{1}};
    }
    if (op == "delete") return {{0}, false};   // a module file that cannot be deleted is passed over
    if (file == "RAVUVADU.DAT") {
        if (install) return {{99}};
        if (op == "close") return {{0}, false};
        return {{1}};
    }
    if (file == "RAVUVADU.UI") {
        if (op == "close" && p != RaceProgram::Engine) return {{0}, false};   // every line is on disk already
        // The installer goes on without a file it could not create (and says so), and stops
        // before a sector whose line it could not write; the uninstaller removes nothing while
        // the names it would give back cannot be read; the engine leaves a sector it could not
        // record unconverted and goes on.
        if (install) return {op == "open" ? std::set<int>{0} : std::set<int>{99}};
        if (p == RaceProgram::Uninstall) return {{1}};   // open or read
        return {{0}};
    }
    if (file == "FEDSPACE.DAT") return {install ? std::set<int>{1, 99} : std::set<int>{99}};
    if (file == "0&9PORTS.DAT") return {install ? std::set<int>{99} : std::set<int>{0, 99}};
    if (file == "MAXHOPS.DAT") return {{0, 99}, false};   // unreadable: the longest course length is taken
    return {{-2}};
}

std::string sectorNebula(const std::vector<std::uint8_t>& file, std::size_t k) {
    SectorRecord s;
    std::copy_n(file.begin() + static_cast<long>(k * SectorRecord::size), SectorRecord::size, s.bytes.begin());
    return s.nebula();
}

// After a finished uninstallation no sector keeps the race's nebula name.
void expectTerritoryGone(const fs::path& dir, const std::string& where) {
    const DirectoryState state = readDirectoryState(dir);
    const std::vector<std::uint8_t>& sectors = state.at("TWSECT.DAT");
    for (std::size_t k = 1; k < sectors.size() / SectorRecord::size; ++k)
        EXPECT_NE(sectorNebula(sectors, k), kRaceNebulaName) << where << ": sector " << k << " keeps the race's name";
}

void expectNoDamage(const DirectoryState& before, const fs::path& dir, const ChildRun& run, const std::string& where) {
    for (const std::string& d : damageFound(before, readDirectoryState(dir), run.writes)) ADD_FAILURE() << where << ": " << d;
}

void expectFinished(const ChildRun& run, const std::string& where) {
    EXPECT_FALSE(run.hung) << where << " hung";
    EXPECT_EQ(run.exitCode, 0) << where << " did not finish:\n" << run.screen;
}

bool homeDataComplete(const fs::path& dir) {
    const DirectoryState state = readDirectoryState(dir);
    const auto it = state.find("RAVUVADU.DAT");
    if (it == state.end()) return false;
    return std::count(it->second.begin(), it->second.end(), '\n') == 2;
}

// The runs after a failed one: the same program again, then the next one.
void checkRecovery(RaceProgram p, const fs::path& dir, const ChildRun& failed, const std::string& where) {
    if (p == RaceProgram::Install) {
        // A failed installation is not run again on its own leftovers (a fresh install on a
        // copy of the game is the way back, and the reference run is one); when it got as far
        // as RAVUVADU.DAT, the uninstaller takes out what it did.
        if (failed.exitCode == 0) {
            expectFinished(runInChild(RaceProgram::Engine, dir), where + ", then VELKEVNT");
        } else if (homeDataComplete(dir)) {
            expectFinished(runInChild(RaceProgram::Uninstall, dir), where + ", then VELKUNIN");
            expectTerritoryGone(dir, where + ", then VELKUNIN");
        }
        return;
    }
    if (p == RaceProgram::Engine) {
        if (failed.exitCode != 0) {
            const DirectoryState left = readDirectoryState(dir);
            const ChildRun again = runInChild(RaceProgram::Engine, dir);
            expectFinished(again, where + ", VELKEVNT again");
            expectNoDamage(left, dir, again, where + ", VELKEVNT again");
        }
        expectFinished(runInChild(RaceProgram::Uninstall, dir), where + ", then VELKUNIN");
        expectTerritoryGone(dir, where + ", then VELKUNIN");
        return;
    }
    if (failed.exitCode != 0) {
        expectFinished(runInChild(RaceProgram::Uninstall, dir), where + ", VELKUNIN again");
    }
    expectTerritoryGone(dir, where + ", VELKUNIN done");
    const ChildRun next = runInChild(RaceProgram::Install, dir);
    if (failed.faultOperation == "delete" && failed.faultFile == "RAVUVADU.UI") {
        // The file left behind stops a new installation, with the lines that say how to go on.
        EXPECT_EQ(next.exitCode, 1) << where << ", then VELKINST:\n" << next.screen;
        EXPECT_NE(next.screen.find("simply delete the uninstall file"), std::string::npos) << next.screen;
    } else {
        expectFinished(next, where + ", then VELKINST");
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

TEST_P(EveryOperationFailed, EndsWithItsReportAndLeavesWholeRecords) {
    const UniverseLadder& ladder = universeLadder();
    const RaceProgram p = GetParam().program;
    const fs::path from = p == RaceProgram::Install ? ladder.generated
                          : p == RaceProgram::Engine ? ladder.installed
                                                     : ladder.played;
    const fs::path dir = from.string() + "-fault-" + std::to_string(GetParam().chunk);
    const DirectoryState before = readDirectoryState(from);

    copyDirectory(from, dir);
    const ChildRun reference = runInChild(p, dir);
    ASSERT_EQ(reference.exitCode, 0) << reference.screen;
    ASSERT_GT(reference.operations, kChunks);
    expectNoDamage(before, dir, reference, "the run without a fault");

    std::map<std::string, int> failedOperations;
    for (std::int64_t n = GetParam().chunk + 1; n <= reference.operations; n += kChunks) {
        copyDirectory(from, dir);
        const ChildRun run = runInChild(p, dir, n, kInjectedError);
        ++failedOperations[run.faultOperation + " " + run.faultFile];
        std::ostringstream where;
        where << programName(p) << " with operation " << n << " (" << run.faultOperation << " " << run.faultFile
              << ") failed";
        ASSERT_TRUE(run.faultHappened) << where.str() << ": the run took another way than the one counted";
        EXPECT_FALSE(run.hung) << where.str() << " hung";
        EXPECT_EQ(run.signal, 0) << where.str() << " ended by signal " << run.signal << ":\n" << run.screen;
        const Expectation e = expected(p, run.faultOperation, run.faultFile);
        EXPECT_TRUE(e.exitCodes.count(run.exitCode) != 0) << where.str() << " ended with exit code " << run.exitCode
                                                          << ":\n" << run.screen;
        if (run.exitCode != 0 || e.reported) {
            EXPECT_NE(run.screen.find(run.faultFile), std::string::npos) << where.str() << " without a report:\n" << run.screen;
        }
        if (run.exitCode != 0 && isGameFile(run.faultFile) && run.faultFile != "TWOPENG.DAT") {
            EXPECT_NE(run.screen.find("**ERROR** ["), std::string::npos) << where.str() << ":\n" << run.screen;
            EXPECT_NE(run.screen.find("This error occurred: "), std::string::npos) << where.str() << ":\n" << run.screen;
        }
        expectNoDamage(before, dir, run, where.str());
        checkRecovery(p, dir, run, where.str());
        if (HasFailure()) break;   // one failing operation is enough to show
    }
    fs::remove_all(dir);
    // What was failed, for the record of a run.
    std::string failed;
    for (const auto& [what, count] : failedOperations) failed += " " + what + " x" + std::to_string(count) + ";";
    std::printf("%s: %lld operations, every %dth failed from %d:%s\n", programName(p),
                static_cast<long long>(reference.operations), kChunks, GetParam().chunk + 1, failed.c_str());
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
