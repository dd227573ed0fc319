// The tools answer alike: --help and --version on standard output with exit code 0, every
// help text listing the exit codes; a wrong command line the usage on standard error and 2.
#include <gtest/gtest.h>

#include "frame/program.h"
#include "support/fixture.h"
#include "tools/toolrun.h"

namespace rv {
namespace {

// Each name here goes through both the help and the version checks, so a tool added to the list
// must meet them all.
const char* const kTools[] = {"twmkuniverse", "twnextday", "twreport", "twdump", "twcourse"};

TEST(ToolCommandLines, HelpAndVersionGoToStandardOutput) {
    // One directory serves the whole loop and is checked after it, so a leftover file fails the
    // test without telling which tool made it.
    test::TempDir dir;
    for (const char* tool : kTools) {
        test::ToolRun help = test::runTool(tool, dir.path, {"--help"});
        EXPECT_EQ(help.exitCode, 0) << tool;
        // Searching backwards from position 0 can match only at the very start, so the result 0
        // means that the help text opens with the usage line.
        EXPECT_EQ(help.out.rfind("Usage: " + std::string(tool), 0), 0u) << tool << ": " << help.out;
        EXPECT_NE(help.out.find("Exit codes:\n  0  "), std::string::npos) << tool << ": " << help.out;
        EXPECT_NE(help.out.find("\n  2  wrong use"), std::string::npos) << tool << ": " << help.out;
        EXPECT_EQ(help.err, "") << tool;

        test::ToolRun version = test::runTool(tool, dir.path, {"--version"});
        EXPECT_EQ(version.exitCode, 0) << tool;
        EXPECT_EQ(version.out, std::string(tool) + " 2.0\n" + rv::kLicence + "\n");
        EXPECT_EQ(version.err, "") << tool;
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path));   // neither touched a file
}

TEST(ToolCommandLines, WrongUseShowsTheUsageOnStandardErrorWithExitCodeTwo) {
    struct Case {
        const char* tool;
        std::vector<std::string> args;
    };
    // Besides missing, surplus and unknown arguments, the cases hold numbers out of range and
    // values that conflict, such as 5 players with 4 ships, or records 5 to 2. A sector count is
    // given both as a separate argument and after an equals sign, to cover the two spellings.
    const Case cases[] = {
        {"twmkuniverse", {}},
        {"twmkuniverse", {"a", "b"}},
        {"twmkuniverse", {"game", "--bogus"}},
        {"twmkuniverse", {"game", "--sectors", "99"}},
        {"twmkuniverse", {"game", "--sectors=5001"}},
        {"twmkuniverse", {"game", "--sectors"}},
        {"twmkuniverse", {"game", "--seed", "x"}},
        {"twmkuniverse", {"game", "--players", "0"}},
        {"twmkuniverse", {"game", "--players", "5", "--ships", "4"}},
        {"twmkuniverse", {"game", "--players", "3", "--corps", "4"}},
        {"twmkuniverse", {"game", "--free", "1001"}},
        {"twnextday", {}},
        {"twnextday", {"a", "b"}},
        {"twnextday", {"--bogus"}},
        {"twreport", {}},
        {"twreport", {"a", "b"}},
        {"twreport", {"--bogus"}},
        {"twdump", {}},
        {"twdump", {"TWUSER.DAT", "5", "2"}},
        {"twdump", {"TWUSER.DAT", "x"}},
        {"twdump", {"--bogus"}},
        {"twcourse", {}},
        {"twcourse", {".", "1", "x"}},
        {"twcourse", {".", "1", "2", "0"}},
    };
    // TWUSER.DAT does not exist in this empty directory, so the expected 2 has to come from
    // checking the command line before the file is opened.
    test::TempDir dir;
    for (const Case& c : cases) {
        const test::ToolRun run = test::runTool(c.tool, dir.path, c.args);
        // The loop goes on after a failed EXPECT, so the rebuilt command line is what names the
        // failing case.
        std::string line = c.tool;
        for (const std::string& a : c.args) line += " " + a;
        EXPECT_EQ(run.exitCode, 2) << line << "\n" << run.err;
        // The usage may stand anywhere in the error text here, which leaves room for a message
        // before it.
        EXPECT_NE(run.err.find("Usage: " + std::string(c.tool)), std::string::npos) << line << "\n" << run.err;
        EXPECT_EQ(run.out, "") << line;
    }
    // An entry called game, made before the options were checked, would show up here.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path));   // nothing was written
}

}  // namespace
}  // namespace rv
