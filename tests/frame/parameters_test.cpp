/*
 * Checks how readParameters turns a command line, or a text file named on it, into a table of name
 * and value entries. readFrom builds an argv for one call, and entriesText flattens the table into
 * one string, so that a whole table is compared at once. The file tests write their input first.
 * The last test runs the reader in a child process, because there the program itself ends, and
 * reads what it printed from a file.
 */
#include "frame/parameters.h"
#include "frame/program.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

namespace rv {
namespace {

// The program name must go in before the pointers are taken: inserting moves the strings, and
// pointers into them would dangle. args is a copy that lives until the return, so the table must
// not point into it.
ParameterTable readFrom(std::vector<std::string> args) {
    args.insert(args.begin(), "VELKRSET");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return readParameters(static_cast<int>(args.size()), argv.data());
}

// Brackets and "=" keep empty parts visible: an entry with neither name nor value shows as [=].
std::string entriesText(const ParameterTable& table) {
    std::string text;
    for (const auto& e : table.entries) text += "[" + e.name + "=" + e.value + "]";
    return text;
}

std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Parameters, CommandLineEntries) {
    // Names and values are cut at 40 characters after the leading "-" has gone: "-" and 41 letters
    // still give 40 letters, not 39.
    const std::string forty(40, 'N');
    struct Case { std::vector<std::string> args; std::string expected; };
    const Case cases[] = {
        {{"-path:c:\\tw2"}, "[PATH=C:\\TW2]"},
        {{"/K"}, "[K=]"},
        {{"name:a:b", "x"}, "[NAME=A:B][X=]"},  // the first ":" separates
        {{"--two"}, "[-TWO=]"},                  // only one leading "-" goes
        {{"-/x"}, "[/X=]"},
        {{"p:v", "-"}, "[P=V][=]"},
        {{"\x84sz:\x84"}, "[\x84SZ=\x84]"},      // the letters a to z only are upper-cased
        {{std::string(45, 'n') + ":" + std::string(45, 'n')}, "[" + forty + "=" + forty + "]"},
        {{"-" + std::string(41, 'n')}, "[" + forty + "=]"},
    };
    for (const auto& c : cases) {
        const ParameterTable table = readFrom(c.args);
        EXPECT_EQ(entriesText(table), c.expected) << c.args.front();
        EXPECT_TRUE(table.parametersGiven);
        EXPECT_FALSE(table.parameterFileUsed);
    }

    const ParameterTable none = readFrom({});
    EXPECT_FALSE(none.parametersGiven);
    EXPECT_TRUE(none.entries.empty());
}

TEST(Parameters, TableHoldsTwentyEntries) {
    std::vector<std::string> args;
    for (int i = 1; i <= 25; ++i) args.push_back("p" + std::to_string(i));
    const ParameterTable table = readFrom(args);
    ASSERT_EQ(table.entries.size(), 20u);
    EXPECT_EQ(table.entries.back().name, "P20");
}

// Each test has a directory of its own, so that tests run in parallel never share the file.
class ParameterFile : public testing::Test {
protected:
    void write(const std::string& content) { std::ofstream(path, std::ios::binary) << content; }
    test::TempDir dir;
    const std::string path = (dir.path / "rv_params.txt").string();
};

TEST_F(ParameterFile, LinesBecomeEntries) {
    write("one:1\r\ntwo   \n\n-Three:x y  \nlast:no newline");
    // The arguments around the marker leave no entries once the file is read. The blank third line
    // still counts and gives [=], and blanks at the end of a line go.
    const ParameterTable table = readFrom({"path:ignored", "@" + path, "more"});
    EXPECT_TRUE(table.parametersGiven);
    EXPECT_TRUE(table.parameterFileUsed);
    EXPECT_EQ(entriesText(table), "[ONE=1][TWO=][=][THREE=X Y][LAST=NO NEWLINE]");
}

TEST_F(ParameterFile, NamedAfterTheFirstMarkerAndReadForTwentyLines) {
    std::string content;
    for (int i = 1; i <= 30; ++i) content += "line" + std::to_string(i) + "\n";
    write(content);
    // The marker may stand inside an argument: what follows "@" is the file name, and neither
    // "file" nor x:1 leaves an entry.
    const ParameterTable table = readFrom({"x:1", "file@" + path});
    EXPECT_TRUE(table.parameterFileUsed);
    ASSERT_EQ(table.entries.size(), 20u);
    EXPECT_EQ(table.entries.front().name, "LINE1");
    EXPECT_EQ(table.entries.back().name, "LINE20");
}

// A parameter file that cannot be opened: one line on standard output, exit code 0.
TEST(ParametersDeathTest, UnopenableFileEndsTheProgram) {
    // The threadsafe style starts the test program afresh for the child, which works out these
    // paths again. Fixed names under TempDir make parent and child agree on them.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string dir = testing::TempDir();
    const std::string screen = dir + "rv_params_screen.txt";
    const std::string missing = dir + "rv_no_such_dir/missing.txt";
    struct Case { std::string parameter; std::string line; };
    const Case cases[] = {
        {"@" + missing, "Error opening parameter file: " + missing + ".\n"},
        {"@" + dir, "Error opening parameter file: " + dir + ".\n"},  // a directory is no text file
        {"@", "Error opening parameter file: .\n"},
    };
    for (const auto& c : cases) {
        std::remove(screen.c_str());
        EXPECT_EXIT(
            {
                if (std::freopen(screen.c_str(), "wb", stdout) == nullptr) std::abort();
                std::exit(runProgram([&] {
                    // The reader must not return here: if it did, the exit code would be 3 and not
                    // 0.
                    readFrom({c.parameter});
                    return 3;
                }));
            },
            testing::ExitedWithCode(0), "");
        EXPECT_EQ(contentOf(screen), c.line);
    }
    std::remove(screen.c_str());
}

}  // namespace
}  // namespace rv
