// The shared line reader of the text files: line ends, a last line without one, and bytes
// that must come through as they are.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "frame/textlines.h"
#include "support/fixture.h"
#include "support/platform.h"

namespace rv {
namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::FILE* file = rv::test::scratchStream();
    std::fwrite(text.data(), 1, text.size(), file);
    std::rewind(file);
    std::vector<std::string> lines;
    std::string line = "left over";
    while (readTextLine(file, line)) lines.push_back(line);
    EXPECT_EQ(line, "");   // the end of the file leaves nothing behind
    std::fclose(file);
    return lines;
}

TEST(TextLines, LineEndsAndTheBytesOfEachLine) {
    using Lines = std::vector<std::string>;
    struct Case {
        std::string text;
        Lines lines;
    };
    const Case cases[] = {
        {"", {}},
        {"one", {"one"}},                                 // a last line without an end counts
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\ntwo", {"one", "two"}},
        {"\n\r\n", {"", ""}},                             // empty lines are lines
        {"a\rb\r\n", {"a\rb"}},                           // a CR inside a line is kept
        {"a\r\r\n", {"a\r"}},                             // only the CR before the LF goes
        {"a\r", {"a"}},                                   // and before the end of the file
        {std::string("x\0y\r\n\0", 6), {std::string("x\0y", 3), std::string(1, '\0')}},
        {std::string(300, 'n') + "\n", {std::string(300, 'n')}},   // nothing is cut
        {"\xFF\x80\x1A\n", {"\xFF\x80\x1A"}},             // nor any byte ending a DOS text
    };
    for (const Case& c : cases) EXPECT_EQ(linesOf(c.text), c.lines) << testing::PrintToString(c.text);
}

TEST(TextLines, AFileThatCannotBeReadHasNoLines) {
    test::TempDir dir;
    std::FILE* writeOnly = std::fopen((dir.path / "out.txt").string().c_str(), "wb");   // every read fails
    ASSERT_NE(writeOnly, nullptr);
    std::string line = "left over";
    EXPECT_FALSE(readTextLine(writeOnly, line));
    EXPECT_EQ(line, "");
    std::fclose(writeOnly);
}

}  // namespace
}  // namespace rv
