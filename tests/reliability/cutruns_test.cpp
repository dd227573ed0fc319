// A run cut short leaves its redo log with the game: whichever program next opens the game, from
// whatever working directory, copy or moved directory, finishes it or refuses with nothing
// applied, and never applies it to files that are no longer as the cut run left them. Another
// program that changes the game's files before or during a run keeps its changes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <strings.h>
#include <unistd.h>

#include <cstdlib>
#include <regex>

#include "gamestate.h"
#include "hostfiles/messagerecord.h"
#include "hostfiles/userrecord.h"
#include "programrun.h"
#include "support/fixture.h"
#include "universe.h"

namespace rv::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLog = "RAVUVADU.RDO";

bool holdsLog(const fs::path& dir) { return fs::exists(dir / kLog); }

// The installed game with the module's files and settings moved into a working directory of
// their own, whose settings name the game; a second working directory as a copy of the first.
struct TwoWorkingDirectories {
    fs::path game, w1, w2;
    void setUp(const fs::path& from) const {
        copyDirectory(from, game);
        copyDirectory(from, w1);
        for (const auto& entry : fs::directory_iterator(w1)) {
            const std::string name = entry.path().filename().string();
            const bool module = strncasecmp(name.c_str(), "RAVUVADU.", 9) == 0 || strcasecmp(name.c_str(), "FEDSPACE.DAT") == 0 ||
                                strcasecmp(name.c_str(), "0&9PORTS.DAT") == 0 || strcasecmp(name.c_str(), "MAXHOPS.DAT") == 0;
            if (module)
                fs::remove(game / name);
            else
                fs::remove(entry.path());
        }
        std::string settings = readFileText(w1 / "RAVUVADU.INI");
        settings = std::regex_replace(settings, std::regex("PathToTW=[^\r\n]*"), "PathToTW=" + game.string());
        writeFileText(w1 / "RAVUVADU.INI", settings);
        copyDirectory(w1, w2);
    }
};

struct Both {
    DirectoryState game, w1;
    bool operator==(const Both&) const = default;
};

Both stateOf(const TwoWorkingDirectories& t) {
    return {withoutRunLog(readDirectoryState(t.game)), withoutRunLog(readDirectoryState(t.w1))};
}

// W1's day cut at every operation of its commit, then a day from W2, then W1 again: W2 finds the
// cut run's log in the game and finishes or undoes it first, so the game is W2's day alone or
// W1's day and then W2's, with W1's module files to match, and W1 finds nothing left to apply.
// A working directory moved after its run was cut still finishes it; one gone is said to be.
TEST(CutRuns, AGameCutFromOneWorkingDirectoryAndPlayedFromAnotherIsASequenceOfWholeRuns) {
    const UniverseLadder& ladder = universeLadder();
    test::TempDir work;
    const TwoWorkingDirectories t{work.path / "game", work.path / "w1", work.path / "w2"};

    t.setUp(ladder.installed);
    ASSERT_EQ(runInChild(RaceProgram::Engine, t.w2).exitCode, 0);
    const Both w2Only = stateOf(t);
    t.setUp(ladder.installed);
    const ChildRun w1Day = runInChild(RaceProgram::Engine, t.w1);
    ASSERT_EQ(w1Day.exitCode, 0) << w1Day.screen;
    ASSERT_GT(w1Day.commitStart, 0);
    const Both w1Only = stateOf(t);
    ASSERT_EQ(runInChild(RaceProgram::Engine, t.w2).exitCode, 0);
    const Both w1ThenW2 = stateOf(t);
    ASSERT_NE(w2Only, w1ThenW2);

    int withLog = 0;
    bool movedTried = false;
    for (std::int64_t k = w1Day.commitStart + 1; k <= w1Day.operations; ++k) {
        const std::string where = "W1 cut at operation " + std::to_string(k) + " of " + std::to_string(w1Day.operations);
        t.setUp(ladder.installed);
        ASSERT_EQ(runInChild(RaceProgram::Engine, t.w1, {.at = k, .kill = true}).signal, SIGKILL) << where;
        EXPECT_FALSE(holdsLog(t.w1)) << where << ": the log belongs to the game";
        const bool logLeft = holdsLog(t.game);
        withLog += logLeft ? 1 : 0;

        if (logLeft && !movedTried) {
            movedTried = true;
            const Both cut = stateOf(t);
            const DirectoryState cutGame = readDirectoryState(t.game);
            // Its working directory gone: nothing applied, and the line says where it was.
            const fs::path away = work.path / "w1-moved";
            fs::rename(t.w1, away);
            const ChildRun refused = runInChild(RaceProgram::Engine, t.w2);
            EXPECT_EQ(refused.exitCode, 1) << where << ":\n" << refused.screen;
            EXPECT_NE(refused.screen.find("cut short with the working directory " + t.w1.string()), std::string::npos)
                << refused.screen;
            EXPECT_EQ(differences(cutGame, readDirectoryState(t.game)), "") << where;
            // Moved, it is still the cut run's working directory.
            const ChildRun moved = runInChild(RaceProgram::Engine, away);
            EXPECT_EQ(moved.exitCode, 0) << where << ", from the moved W1:\n" << moved.screen;
            EXPECT_NE(moved.screen.find("An interrupted run was finished"), std::string::npos) << moved.screen;
            fs::rename(away, t.w1);
            EXPECT_FALSE(holdsLog(t.game));
            (void)cut;
            t.setUp(ladder.installed);
            ASSERT_EQ(runInChild(RaceProgram::Engine, t.w1, {.at = k, .kill = true}).signal, SIGKILL) << where;
        }

        const ChildRun w2 = runInChild(RaceProgram::Engine, t.w2);
        EXPECT_EQ(w2.signal, 0) << where;
        EXPECT_EQ(w2.exitCode, 0) << where << ", then W2's day:\n" << w2.screen;
        if (logLeft) {
            EXPECT_NE(w2.screen.find("An interrupted run was "), std::string::npos) << where << ":\n" << w2.screen;
        }
        EXPECT_FALSE(holdsLog(t.game)) << where;
        const Both after = stateOf(t);
        EXPECT_TRUE(after == w2Only || after == w1ThenW2)
            << where << ", then W2's day:\n" << differences(w1ThenW2.game, after.game) << differences(w1ThenW2.w1, after.w1);

        const ChildRun again = runInChild(RaceProgram::Engine, t.w1);
        EXPECT_EQ(again.signal, 0) << where;
        EXPECT_EQ(again.screen.find("An interrupted run was "), std::string::npos) << where << ", W1 again:\n" << again.screen;
        if (HasFailure()) break;
    }
    EXPECT_GT(withLog, 0) << "no cut left the redo log";
    EXPECT_TRUE(movedTried);
    (void)w1Only;
}

// A game that is its own working directory, cut at every operation of its commit and copied
// with cp -a: a run in the copy never writes the original, and leaves the copy as one whole run
// (or two) leave it, or refuses with nothing written.
TEST(CutRuns, ACopyOfACutGameNeverWritesTheOriginal) {
    const UniverseLadder& ladder = universeLadder();
    test::TempDir work;
    const fs::path dir = work.path / "game", copy = work.path / "copy";
    copyDirectory(ladder.installed, dir);
    const ChildRun whole = runInChild(RaceProgram::Engine, dir);
    ASSERT_EQ(whole.exitCode, 0) << whole.screen;
    const DirectoryState once = withoutRunLog(readDirectoryState(dir));
    runInChild(RaceProgram::Engine, dir);
    const DirectoryState twice = withoutRunLog(readDirectoryState(dir));

    int withLog = 0;
    for (std::int64_t k = whole.commitStart + 1; k <= whole.operations; ++k) {
        const std::string where = "cut at operation " + std::to_string(k);
        copyDirectory(ladder.installed, dir);
        ASSERT_EQ(runInChild(RaceProgram::Engine, dir, {.at = k, .kill = true}).signal, SIGKILL) << where;
        if (!holdsLog(dir)) continue;
        ++withLog;
        const DirectoryState original = readDirectoryState(dir);
        fs::remove_all(copy);
        ASSERT_EQ(std::system(("cp -a '" + dir.string() + "' '" + copy.string() + "'").c_str()), 0);
        const ChildRun run = runInChild(RaceProgram::Engine, copy);
        EXPECT_EQ(run.signal, 0) << where;
        EXPECT_EQ(differences(original, readDirectoryState(dir)), "") << where << ": the original was written";
        const DirectoryState left = withoutRunLog(readDirectoryState(copy));
        if (run.exitCode == 0) {
            EXPECT_TRUE(left == once || left == twice) << where << ":\n" << differences(once, left);
        } else {
            EXPECT_EQ(differences(withoutRunLog(original), left), "") << where << ":\n" << run.screen;
        }
        if (HasFailure()) break;
    }
    EXPECT_GT(withLog, 0);
}

// A cut run's log that is damaged, or that meets files no longer as the cut run left them, is
// applied to nothing and kept, with the line that says what is known and what to do and exit
// code 1; --discard-cut-run then drops it.
TEST(CutRuns, ADamagedLogOrAChangedGameIsRefusedWithNothingApplied) {
    const UniverseLadder& ladder = universeLadder();
    test::TempDir work;
    const fs::path dir = work.path / "game", cut = work.path / "cut";
    copyDirectory(ladder.installed, dir);
    const ChildRun whole = runInChild(RaceProgram::Engine, dir);
    ASSERT_EQ(whole.exitCode, 0);
    // The last cut of the commit that leaves a whole log: some files changed, some not yet.
    bool found = false;
    for (std::int64_t k = whole.operations; k > whole.commitStart && !found; --k) {
        copyDirectory(ladder.installed, cut);
        ASSERT_EQ(runInChild(RaceProgram::Engine, cut, {.at = k, .kill = true}).signal, SIGKILL);
        found = holdsLog(cut) && fs::file_size(cut / kLog) > 0;
    }
    ASSERT_TRUE(found);

    const std::string damagedLine = "is damaged or not one of these programs': nothing of it was applied, and the game may be part changed.";
    const std::string changedLine = "The game changed since a run that was cut short: ";
    using Damage = void (*)(const fs::path&);
    const std::vector<std::pair<const char*, Damage>> damages{
        {"a byte flipped", [](const fs::path& d) {
             std::string log = readFileText(d / kLog);
             log[log.size() / 2] = static_cast<char>(log[log.size() / 2] ^ 0x20);
             writeFileText(d / kLog, log);
         }},
        {"cut", [](const fs::path& d) { fs::resize_file(d / kLog, fs::file_size(d / kLog) / 2); }},
        {"zeroed", [](const fs::path& d) { writeFileText(d / kLog, std::string(fs::file_size(d / kLog), '\0')); }},
        {"foreign", [](const fs::path& d) { writeFileText(d / kLog, "a note of the sysop's\r\n"); }},
        {"the game changed", [](const fs::path& d) {
             for (const char* name : {"TWUSER.DAT", "TWSHIP.DAT", "TWSECT.DAT", "TWPLAN.DAT", "TWPORT.DAT", "TWSMF.DAT", "TWOPENG.DAT"}) {
                 std::string bytes = readFileText(d / name);
                 writeFileText(d / name, bytes + "!");
             }
         }},
    };
    for (const auto& [what, damage] : damages) {
        copyDirectory(cut, dir);
        damage(dir);
        const DirectoryState before = withoutRunLog(readDirectoryState(dir));
        const ChildRun refused = runInChild(RaceProgram::Engine, dir);
        EXPECT_EQ(refused.exitCode, 1) << what << ":\n" << refused.screen;
        const bool changed = std::string(what) == "the game changed";
        EXPECT_NE(refused.screen.find(changed ? changedLine : damagedLine), std::string::npos) << what << ":\n" << refused.screen;
        EXPECT_NE(refused.screen.find("--discard-cut-run"), std::string::npos) << what;
        EXPECT_EQ(differences(before, withoutRunLog(readDirectoryState(dir))), "") << what << ": something was applied";

        const ChildRun dropped = runInChild(RaceProgram::Engine, dir, {.discardCutRun = true});
        EXPECT_EQ(dropped.signal, 0) << what;
        EXPECT_NE(dropped.screen.find("RAVUVADU.RDO) was dropped unapplied"), std::string::npos) << what << ":\n" << dropped.screen;
        EXPECT_FALSE(holdsLog(dir)) << what;
    }
}

// A log an earlier version left in a working directory of its own is never applied nor passed
// over: the run refuses with the damaged log's line, and --discard-cut-run drops it.
TEST(CutRuns, ALogLeftInTheWorkingDirectoryIsRefusedUntilDropped) {
    const UniverseLadder& ladder = universeLadder();
    test::TempDir work;
    const TwoWorkingDirectories t{work.path / "game", work.path / "w1", work.path / "w2"};
    t.setUp(ladder.installed);
    writeFileText(t.w1 / kLog, "RAVUVADU REDO 1\n and what followed");
    const Both before = stateOf(t);
    const ChildRun refused = runInChild(RaceProgram::Engine, t.w1);
    EXPECT_EQ(refused.exitCode, 1) << refused.screen;
    EXPECT_NE(refused.screen.find("is damaged or not one of these programs'"), std::string::npos) << refused.screen;
    EXPECT_EQ(stateOf(t), before);
    const ChildRun dropped = runInChild(RaceProgram::Engine, t.w1, {.discardCutRun = true});
    EXPECT_EQ(dropped.exitCode, 0) << dropped.screen;
    EXPECT_FALSE(holdsLog(t.w1));
}

// What another program does to a game file while a run is under way, done from inside the run's
// process at one of its file operations.
struct OtherWriter {
    const char* name;
    const char* file;
    enum { Append, Change, Cut } action;
    std::size_t size;   // the bytes appended or changed, or cut off the end
};

fs::path otherDir;
OtherWriter other;

std::string otherBytes() { return std::string(other.size, '\x5A'); }

void actAsAnotherProgram() {
    const fs::path path = otherDir / other.file;
    const auto size = static_cast<off_t>(fs::file_size(path));
    const int fd = ::open(path.c_str(), O_WRONLY);
    if (fd < 0) std::abort();
    const std::string bytes = otherBytes();
    bool ok = true;
    switch (other.action) {
    case OtherWriter::Append: ok = ::pwrite(fd, bytes.data(), bytes.size(), size) == static_cast<ssize_t>(bytes.size()); break;
    case OtherWriter::Change: ok = ::pwrite(fd, bytes.data(), bytes.size(), size / 2) == static_cast<ssize_t>(bytes.size()); break;
    case OtherWriter::Cut: ok = ::ftruncate(fd, size - static_cast<off_t>(other.size)) == 0; break;
    }
    ::close(fd);
    if (!ok) std::abort();
}

// Another program's change, before the run and at points during it: its bytes are there after,
// and the run either went through around them or wrote nothing and ended with 75; no run dies of
// a signal.
TEST(OtherWriters, TheirChangesAreKeptAndARunTheyOverlapWritesNothing) {
    const UniverseLadder& ladder = universeLadder();
    test::TempDir work;
    otherDir = work.path / "game";
    const fs::path acted = work.path / "acted";
    copyDirectory(ladder.installed, otherDir);
    const ChildRun whole = runInChild(RaceProgram::Engine, otherDir);
    ASSERT_EQ(whole.exitCode, 0);
    const std::vector<OtherWriter> writers{
        {"a player appended", "TWUSER.DAT", OtherWriter::Append, UserRecord::size},
        {"a message appended", "TWSMF.DAT", OtherWriter::Append, MessageRecord::size},
        {"a journal entry appended", "TWOPENG.DAT", OtherWriter::Append, JournalRecord::size},
        {"a record the run reads changed", "TWSECT.DAT", OtherWriter::Change, 16},
        {"the ships cut short", "TWSHIP.DAT", OtherWriter::Cut, 156},
    };
    int refused = 0, around = 0;
    for (const OtherWriter& w : writers) {
        for (const std::int64_t at : {std::int64_t{1}, whole.commitStart / 2, whole.commitStart}) {
            const std::string where = std::string(w.name) + " before operation " + std::to_string(at);
            other = w;
            // The files as the other program leaves them, without the run.
            otherDir = acted;
            copyDirectory(ladder.installed, acted);
            actAsAnotherProgram();
            const DirectoryState theirs = withoutRunLog(readDirectoryState(acted));
            otherDir = work.path / "game";
            copyDirectory(ladder.installed, otherDir);
            const std::size_t sizeBefore = fs::file_size(otherDir / w.file);

            const ChildRun run = runInChild(RaceProgram::Engine, otherDir, {.hookAt = at, .hook = actAsAnotherProgram});
            EXPECT_EQ(run.signal, 0) << where << ":\n" << run.screen;
            const DirectoryState after = withoutRunLog(readDirectoryState(otherDir));
            if (run.exitCode != 0 && at == 1) {
                // Before the run, the change is the game the run finds: a file cut short may be
                // one it cannot play, which it says as it says any failure, writing nothing.
                EXPECT_EQ(differences(theirs, after), "") << where;
            } else if (run.exitCode != 0) {
                ++refused;
                EXPECT_EQ(run.exitCode, 75) << where << ":\n" << run.screen;
                EXPECT_NE(run.screen.find(std::string(w.file) + " was changed by another program during this run: nothing was written."),
                          std::string::npos)
                    << where << ":\n" << run.screen;
                EXPECT_EQ(differences(theirs, after), "") << where;
            } else {
                ++around;
                EXPECT_TRUE(at == 1 || w.action != OtherWriter::Cut) << where << ": a cut file went unnoticed";
                const std::string bytes = readFileText(otherDir / w.file);
                if (w.action != OtherWriter::Cut) {
                    const std::size_t at = w.action == OtherWriter::Append ? sizeBefore : sizeBefore / 2;
                    EXPECT_EQ(bytes.substr(at, w.size), otherBytes()) << where;
                }
            }
            if (HasFailure()) return;
        }
    }
    std::printf("other writers: %d runs went through around their changes, %d wrote nothing (75)\n", around, refused);
    EXPECT_GT(refused, 0);
    EXPECT_GT(around, 0);
}

}  // namespace
}  // namespace rv::test
