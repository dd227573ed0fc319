// VELKRSET with its standard output on a terminal (tmux) and then redirected to a file, from
// the same shell: colour sequences on the one, the same lines as plain text in the other,
// decided by what standard output is. Pointed at the Windows build under Wine
// (RV_VELKRSET_COMMAND), the same shows the console's side.
#include <gtest/gtest.h>

#include "hostfiles/userrecord.h"
#include "support/fixture.h"
#include "support/terminal.h"

namespace rv {
namespace {

TEST(VelkrsetTerminal, ColourOnATerminalPlainTextWhenRedirected) {
    if (!test::tmuxPresent()) GTEST_SKIP() << "tmux is not installed";
    test::TempDir dir;
    test::HostFixture f;
    f.config = test::makeConfig(1000);
    f.users = {UserRecord{}, test::makePlayer("Kerr Avon", "VELKARI1", 1000, 3, 11)};
    test::writeHostDirectory(f, dir.path);
    test::writeFileText(dir.path / "RAVUVADU.INI", "[GLOBAL]\r\nPathToTW=\r\n[LOGGING]\r\nEnableLogging=N\r\n");
    const std::string program = "env -u NO_COLOR RAVUVADU_CLOCK=2026-12-22T21:05:00 RAVUVADU_SEED=1 " +
                                test::programCommand("RV_VELKRSET_COMMAND", test::programPath("turnreset/VELKRSET").string());

    test::Terminal t;
    t.start(80, 25, dir.path.string(), program + " && " + program + " > redirected.txt");
    ASSERT_TRUE(t.waitFor([&] { return !test::readFileText(dir.path / "exit-code").empty(); })) << t.screen();
    EXPECT_EQ(test::readFileText(dir.path / "exit-code"), "0\n") << t.screen();

    const std::string line = "\xC2\xBB Resetting VELKARI Players Turns...";
    const std::string shown = t.screenWithAttributes();
    EXPECT_NE(shown.find(line), std::string::npos) << shown;
    EXPECT_NE(shown.find("\x1b[32m"), std::string::npos) << shown;   // the line's green
    const std::string redirected = test::readFileText(dir.path / "redirected.txt");
    EXPECT_NE(redirected.find(line + "\n"), std::string::npos) << redirected;
    EXPECT_EQ(redirected.find('\x1b'), std::string::npos) << redirected;
}

}  // namespace
}  // namespace rv
