// The programs as a sysop meets them on a generated game: wrong use refused before anything is
// touched, help that fits the screen, quiet runs for cron, and the lines that say what to fix
// when the race is not installed or the game is not where the settings point.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "hostfiles/messagerecord.h"
#include "support/fixture.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

const std::map<std::string, std::string> kEnv = {{"RAVUVADU_CLOCK", "2026-12-23T03:00:00"}, {"RAVUVADU_SEED", "77"}};

// Every file of a directory, by name, as its bytes.
using Files = std::map<std::string, std::string>;
Files filesIn(const fs::path& dir) {
    Files files;
    for (const auto& e : fs::directory_iterator(dir)) files[e.path().filename().string()] = test::readFileText(e.path());
    return files;
}

// The elapsed time differs from run to run (in colour, its number has a sequence of its own).
std::string maskElapsed(const std::string& text) {
    return std::regex_replace(text, std::regex("Elapsed Time: (\x1B\\[[0-9;]*m)?[0-9,.]+"), "Elapsed Time: N");
}

// A generated game whose settings name the current directory, so that a copy runs on itself.
void makeGame(const fs::path& dir) {
    const test::RunResult made = test::runProgram(test::programPath("tools/twmkuniverse"), dir.parent_path(),
                                                  {dir.filename().string(), "--sectors", "200", "--seed", "3"});
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const std::string ini = test::readFileText(dir / "RAVUVADU.INI");
    test::writeFileText(dir / "RAVUVADU.INI", std::regex_replace(ini, std::regex("PathToTW=[^\r\n]*"), "PathToTW="));
}

test::RunResult run(const std::string& program, const fs::path& dir, const std::vector<std::string>& args = {}) {
    return test::runProgram(test::programPath(program), dir, args, kEnv);
}

struct SysopTest : ::testing::Test {
    test::TempDir root;
    fs::path game = root.path / "game";

    void install() {
        makeGame(game);
        const test::RunResult installed = run("installer/VELKINST", game);
        ASSERT_EQ(installed.exitCode, 0) << installed.output;
    }
};

struct Use {
    const char* program;   // inside the build tree
    std::vector<std::string> args;
};

const char* nameOf(const Use& u) { return std::strrchr(u.program, '/') + 1; }

TEST_F(SysopTest, AnUnknownOptionIsRefusedBeforeAnythingIsTouched) {
    install();
    const Files before = filesIn(game);
    std::vector<Use> uses = {
        {"installer/VELKINST", {"--dry-runn"}},
        {"turnreset/VELKRSET", {"/K", "--bogus"}},
        {"turnreset/VELKRSET", {"@missing.txt", "--quiett"}},   // refused before the parameter file
        {"engine/VELKEVNT", {"--check"}},
        {"engine/VELKEVNT", {"-q", "--Quiet"}},
        {"uninstaller/VELKUNIN", {"--dry-run=yes"}},
        {"uninstaller/VELKUNIN", {"USER:3", "--help-me"}},
        {"tools/twdump", {"TWUSER.DAT", "--all"}},
        {"tools/twcourse", {".", "1", "2", "--hops=3"}},
        {"tools/twnextday", {"--today"}},
        {"tools/twreport", {".", "--verbose"}},
        {"tools/twdiff", {".", ".", "--brief"}},
        {"tools/twmkuniverse", {"new", "--size", "100"}},
    };
    if (fs::exists(test::programPath("editor/VELKCFG"))) uses.push_back({"editor/VELKCFG", {"--quiet"}});
    for (const Use& u : uses) {
        const test::SplitRun r = test::runProgramSplit(test::programPath(u.program), game, u.args, kEnv);
        const std::string& named = u.args.back();
        EXPECT_EQ(r.exitCode, 2) << u.program << " " << named << "\n" << r.out << r.err;
        EXPECT_NE(r.err.find(named), std::string::npos) << u.program << "\n" << r.err;
        EXPECT_NE(r.err.find(std::string("Usage: ") + nameOf(u)), std::string::npos) << u.program << "\n" << r.err;
        EXPECT_EQ(r.out, "") << u.program;
        EXPECT_EQ(filesIn(game), before) << u.program << " " << named;
    }
}

// A single-dash argument a program does not know is refused as an unknown "--" option is: the
// one that stands for an option of the program names it.
TEST_F(SysopTest, ASingleDashArgumentItDoesNotKnowIsRefusedBeforeAnythingIsTouched) {
    install();
    const Files before = filesIn(game);
    struct Case {
        Use use;
        const char* meant;   // the "--" option named, or nothing
    };
    std::vector<Case> cases = {
        {{"uninstaller/VELKUNIN", {"-dry-run"}}, "--dry-run"},
        {{"installer/VELKINST", {"-quiet"}}, "--quiet"},
        {{"engine/VELKEVNT", {"-help"}}, "--help"},
        {{"turnreset/VELKRSET", {"-version"}}, "--version"},
        {{"engine/VELKEVNT", {"-again"}}, "--again"},
        {{"turnreset/VELKRSET", {"-again"}}, ""},   // an option of VELKEVNT only
        {{"installer/VELKINST", {"-discard-cut-run"}}, "--discard-cut-run"},
        {{"turnreset/VELKRSET", {"-DRY-RUN"}}, ""},   // options are written in lower case
        {{"engine/VELKEVNT", {"-check"}}, ""},        // an option of VELKCFG only
        {{"uninstaller/VELKUNIN", {"USER:3", "-H"}}, ""},
        {{"installer/VELKINST", {"/K", "-Q"}}, ""},
        {{"installer/VELKINST", {"-path:c:\\tw2"}}, ""},   // VELKINST takes no parameters
        {{"engine/VELKEVNT", {"-K", "-x"}}, ""},
        {{"turnreset/VELKRSET", {"-"}}, ""},
    };
    if (fs::exists(test::programPath("editor/VELKCFG"))) {
        cases.push_back({{"editor/VELKCFG", {"-check"}}, "--check"});
        cases.push_back({{"editor/VELKCFG", {"-NOIDLE", "-q"}}, ""});
    }
    for (const Case& c : cases) {
        const test::SplitRun r = test::runProgramSplit(test::programPath(c.use.program), game, c.use.args, kEnv);
        const std::string& named = c.use.args.back();
        const std::string meant = *c.meant == '\0' ? "" : std::string(" (did you mean ") + c.meant + "?)";
        EXPECT_EQ(r.exitCode, 2) << c.use.program << " " << named << "\n" << r.out << r.err;
        EXPECT_EQ(test::splitLines(r.err).front(), std::string(nameOf(c.use)) + ": unknown option " + named + meant);
        EXPECT_NE(r.err.find(std::string("Usage: ") + nameOf(c.use)), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << c.use.program;
        EXPECT_EQ(filesIn(game), before) << c.use.program << " " << named;
    }
    // The DOS switches after "-" in any case, and a parameter written with one, still run.
    const test::RunResult reset = run("turnreset/VELKRSET", game, {"-k", "-NoIdle", "-path:c:\\tw2", "--quiet"});
    EXPECT_EQ(reset.exitCode, 0) << reset.output;
}

TEST_F(SysopTest, HelpStartsWithTheUsageAndFitsEightyColumns) {
    std::vector<Use> uses;
    for (const char* p : {"installer/VELKINST", "turnreset/VELKRSET", "engine/VELKEVNT", "uninstaller/VELKUNIN",
                          "tools/twdump", "tools/twcourse", "tools/twnextday", "tools/twreport", "tools/twdiff",
                          "tools/twmkuniverse", "editor/VELKCFG"})
        if (fs::exists(test::programPath(p))) uses.push_back({p, {"-h"}});
    fs::create_directories(game);
    for (const Use& u : uses) {
        const test::SplitRun r = test::runProgramSplit(test::programPath(u.program), game, u.args);
        EXPECT_EQ(r.exitCode, 0) << u.program;
        EXPECT_EQ(r.out.rfind(std::string("Usage: ") + nameOf(u), 0), 0u) << r.out;
        for (const std::string& line : test::splitLines(r.out)) EXPECT_LE(line.size(), 80u) << u.program << ": " << line;
        EXPECT_EQ(r.err, "") << u.program;
    }
    EXPECT_TRUE(fs::is_empty(game));
}

// What the programs answer without a run and what the tools show are the same bytes on every
// system: each line ends in LF alone, never in the CR LF of Windows' text-mode streams.
TEST_F(SysopTest, EveryLineOfTheAnswersAndTheToolsEndsInLfAlone) {
    makeGame(game);
    std::vector<Use> uses;
    for (const char* p : {"installer/VELKINST", "turnreset/VELKRSET", "engine/VELKEVNT", "uninstaller/VELKUNIN",
                          "tools/twdump", "tools/twcourse", "tools/twnextday", "tools/twreport", "tools/twdiff",
                          "tools/twmkuniverse", "editor/VELKCFG"})
        if (fs::exists(test::programPath(p)))
            for (const char* answer : {"--help", "--version", "--bogus"}) uses.push_back({p, {answer}});
    uses.push_back({"tools/twdump", {"TWSECT.DAT", "1", "2"}});
    uses.push_back({"tools/twcourse", {".", "1", "5"}});
    uses.push_back({"tools/twreport", {"."}});
    uses.push_back({"tools/twdiff", {".", "."}});
    for (const Use& u : uses) {
        const test::SplitRun r = test::runProgramSplit(test::programPath(u.program), game, u.args, kEnv);
        const std::string shown = std::string(u.program) + " " + u.args.front();
        EXPECT_NE(r.out + r.err, "") << shown;
        EXPECT_EQ(r.out.find('\r'), std::string::npos) << shown << "\n" << r.out;
        EXPECT_EQ(r.err.find('\r'), std::string::npos) << shown << "\n" << r.err;
    }
}

// A game day with --quiet leaves every file as the same day without it, the run log included,
// and says on one line what it did.
TEST_F(SysopTest, AQuietDayWritesWhatAPlainDayWritesAndOneLine) {
    install();
    const fs::path plain = root.path / "plain";
    fs::copy(game, plain);
    const std::size_t journalBefore = test::readFileBytes(game / "TWOPENG.DAT").size() / JournalRecord::size;

    ASSERT_EQ(run("turnreset/VELKRSET", plain).exitCode, 0);
    ASSERT_EQ(run("engine/VELKEVNT", plain).exitCode, 0);
    const test::SplitRun reset = test::runProgramSplit(test::programPath("turnreset/VELKRSET"), game, {"-q"}, kEnv);
    const test::SplitRun day = test::runProgramSplit(test::programPath("engine/VELKEVNT"), game, {"--quiet"}, kEnv);
    ASSERT_EQ(reset.exitCode, 0) << reset.out;
    ASSERT_EQ(day.exitCode, 0) << day.out;

    Files quietFiles = filesIn(game), plainFiles = filesIn(plain);
    for (Files* f : {&quietFiles, &plainFiles}) (*f)["RAVUVADU.LOG"] = maskElapsed((*f)["RAVUVADU.LOG"]);
    EXPECT_EQ(quietFiles, plainFiles);

    EXPECT_EQ(reset.out, "VELKRSET: game day 05/19/27: 6 race players given the day's turns; exit code 0\n");
    EXPECT_EQ(reset.err, "");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(day.out, m,
                                 std::regex("VELKEVNT: game day 05/19/27: 6 race players played [0-9]+ turns: [^;]+; "
                                            "[0-9]+ messages?, ([0-9]+) journal entr(y|ies); exit code 0\n")))
        << day.out;
    const std::size_t journalAfter = test::readFileBytes(game / "TWOPENG.DAT").size() / JournalRecord::size;
    EXPECT_EQ(std::stoul(m[1].str()), journalAfter - journalBefore);
    EXPECT_EQ(day.err, "");
}

// Without RAVUVADU.DAT the engine and the uninstaller say the race is not installed, after the
// report of the failed open, and write nothing: no lane file, no game file.
TEST_F(SysopTest, WithoutAnInstallationNothingIsWrittenAndTheLineSaysSo) {
    makeGame(game);
    const Files before = filesIn(game);
    struct Case {
        const char* program;
        const char* remedy;
        std::vector<std::string> args;
    };
    for (const Case& c : {Case{"engine/VELKEVNT", "run VELKINST first", {}},
                          Case{"uninstaller/VELKUNIN", "nothing to remove", {}},
                          Case{"engine/VELKEVNT", "run VELKINST first", {"--quiet"}}}) {
        const test::RunResult r = run(c.program, game, c.args);
        EXPECT_EQ(r.exitCode, 1) << r.output;
        const std::size_t report = r.output.find("Unable to open RAVUVADU.DAT.  Unable to continue...");
        const std::size_t line =
            r.output.find("The race is not installed in " + fs::canonical(game).string() + ": " + c.remedy);
        ASSERT_NE(report, std::string::npos) << r.output;
        ASSERT_NE(line, std::string::npos) << r.output;
        EXPECT_LT(report, line);
        Files after = filesIn(game);
        after.erase("RAVUVADU.LOG");   // the run's lines, and nothing else
        EXPECT_EQ(after, before) << c.program;
        EXPECT_NE(test::readFileText(game / "RAVUVADU.LOG").find("The race is not installed"), std::string::npos);
        fs::remove(game / "RAVUVADU.LOG");
    }
    // The installer then still finds MAXHOPS.DAT missing and asks for the course length.
    EXPECT_NE(run("installer/VELKINST", game).output.find("Maximum Course Length"), std::string::npos);
}

TEST_F(SysopTest, ARefusedSecondInstallationKeepsTheRunLog) {
    install();
    const std::string log = test::readFileText(game / "RAVUVADU.LOG");
    ASSERT_NE(log.find("INSTALATION COMPLETE"), std::string::npos);
    const test::RunResult again = run("installer/VELKINST", game);
    EXPECT_EQ(again.exitCode, 1);
    const std::string after = test::readFileText(game / "RAVUVADU.LOG");
    ASSERT_GT(after.size(), log.size());
    EXPECT_EQ(after.substr(0, log.size()), log);
    EXPECT_NE(after.find("simply delete the uninstall file", log.size()), std::string::npos) << after.substr(log.size());
}

// A game that is not where PathToTW points: after the report a line names the setting and the
// file to fix it in, or says that there is no settings file.
TEST_F(SysopTest, AMissingGameConfigurationNamesTheSettingToFix) {
    fs::create_directories(game);
    test::writeFileText(game / "RAVUVADU.INI", "[GLOBAL]\r\nPathToTW=/nonexistent/tw2\r\n");
    test::RunResult r = run("turnreset/VELKRSET", game);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("This error occurred: Opening /nonexistent/tw2/TWCFIG.DAT"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("Check PathToTW in " + (fs::canonical(game) / "RAVUVADU.INI").string() + "."), std::string::npos)
        << r.output;

    fs::remove(game / "RAVUVADU.INI");
    r = run("engine/VELKEVNT", game);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("No settings file RAVUVADU.INI was found in " + fs::canonical(game).string()),
              std::string::npos)
        << r.output;
}

}  // namespace
}  // namespace rv
