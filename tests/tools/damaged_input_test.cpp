// twdump on damaged game files: empty, cut short, or not a file at all.
#include <gtest/gtest.h>

#include "hostfiles/messagerecord.h"
#include "support/fixture.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

test::RunResult twdump(const fs::path& dir, const std::vector<std::string>& args) {
    return test::runProgram(test::programPath("tools/twdump"), dir, args);
}

TEST(TwdumpDamagedFiles, EmptyTornAndUnreadableFiles) {
    test::TempDir dir;
    // A journal the programs have just created is empty: there is nothing to show.
    test::writeFileText(dir.path / "TWOPENG.DAT", "");
    test::RunResult r = twdump(dir.path, {"TWOPENG.DAT"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output, "");

    // A torn last record is reported and left out; the whole records are shown.
    const MessageRecord m = test::makeMessage(1, 0, "");
    test::writeFileText(dir.path / "TWSMF.DAT", std::string(m.bytes.begin(), m.bytes.end()) + "torn");
    r = twdump(dir.path, {"TWSMF.DAT"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("twdump: TWSMF.DAT ends in 4 bytes that are not a whole record\n"), std::string::npos);
    EXPECT_NE(r.output.find("record 0\n"), std::string::npos);
    EXPECT_EQ(r.output.find("record 1\n"), std::string::npos);

    // A directory under a game file's name opens but cannot be read (or, on Windows, does not
    // open at all).
    fs::create_directory(dir.path / "TWUSER.DAT");
    for (const std::vector<std::string>& args : {std::vector<std::string>{"TWUSER.DAT"}, {"TWUSER.DAT", "0"}}) {
        r = twdump(dir.path, args);
        EXPECT_EQ(r.exitCode, 1) << r.output;
#ifdef _WIN32
        EXPECT_EQ(r.output, "twdump: cannot open TWUSER.DAT\n");
#else
        EXPECT_EQ(r.output, "twdump: cannot read TWUSER.DAT\n");
#endif
    }
}

}  // namespace
}  // namespace rv
