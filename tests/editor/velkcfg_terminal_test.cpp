// The real VELKCFG in a terminal (tmux): open a form, change a value, save, and look at the
// file and its backup; and the refusal of a terminal that is too small. Pointed at the Windows
// build under Wine (RV_VELKCFG_COMMAND), the same runs its console backend.
#include <gtest/gtest.h>

#include <string>

#include "fixture.h"
#include "frame/console.h"
#include "frame/cp437.h"
#include "support/fixture.h"
#include "settings/settings.h"
#include "settings/settingstable.h"
#include "support/terminal.h"

namespace rv {
namespace {

using test::present;
using test::readWhole;
using test::ScratchDir;

// The build's own VELKCFG, or the command RV_VELKCFG_COMMAND gives (the Windows build's
// VELKCFG.exe under Wine, for its console backend).
std::string velkcfgCommand() { return test::programCommand("RV_VELKCFG_COMMAND", RV_BINARY_DIR "/editor/VELKCFG"); }

TEST(VelkcfgTerminal, ChangesAValueInAFormAndSavesWithABackup) {
    if (!test::tmuxPresent()) GTEST_SKIP() << "tmux is not installed";
    ScratchDir dir;
    std::vector<std::string> values = editorDefaultValues();
    values[static_cast<std::size_t>(settingIndex("InitialHomeSectorArmids"))] = "200";
    values[static_cast<std::size_t>(settingIndex("TurnsPerDay"))] = "300";
    ASSERT_TRUE(writeSettingsFile(dir.path + "RAVUVADU.INI", values));
    const std::string original = readWhole(dir.path + "RAVUVADU.INI");

    test::Terminal t;
    t.start(80, 25, dir.path, velkcfgCommand());
    ASSERT_TRUE(t.waitForText("CONFIGURATION MENU")) << t.screen();
    EXPECT_NE(t.screen().find("THE RAVUVADU CONFIGURATION UTILITY"), std::string::npos);
    t.keys("Down Down Enter");
    ASSERT_TRUE(t.waitForText("[HOME SECTOR DEFENSE SETTINGS]")) << t.screen();
    ASSERT_TRUE(t.waitForText("Initial Home Sector Armids:       [200]")) << t.screen();
    t.keys("Down 3 0 0 Down");   // out of range: refused, the cursor stays
    ASSERT_TRUE(t.waitForText("Error: Value must be in the range 0 to 250 - Press Any Key")) << t.screen();
    t.keys("Space");
    t.keys("BSpace BSpace BSpace 1 2 3 F10");
    ASSERT_TRUE(t.waitForText("CONFIGURATION MENU")) << t.screen();
    // Save Settings & Exit, below the last entry reached with PgDn (End does the same, but
    // Wine's console reads no End from tmux).
    t.keys("NPage Up Enter");
    ASSERT_TRUE(t.waitFor([&] { return present(dir.path + "exit-code"); })) << t.screen();
    ASSERT_TRUE(t.waitFor([&] { return !readWhole(dir.path + "exit-code").empty(); }));
    EXPECT_EQ(readWhole(dir.path + "exit-code"), "0\n");

    EXPECT_EQ(readWhole(dir.path + "RAVUVADU.000"), original);
    Settings read;
    ASSERT_TRUE(test::loadSettingsQuietly(read, dir.path + "RAVUVADU.INI"));
    EXPECT_EQ(read.InitialHomeSectorArmids, 123);
    EXPECT_EQ(read.TurnsPerDay, 300);
    EXPECT_EQ(read.InitialHomeSectorLimpets, 250);
}

// PathToTW is saved as it is typed; the installer then finds the game, in lower-case
// directories as typed or from a path typed in capitals as on DOS.
TEST(VelkcfgTerminal, APathIsSavedAsTypedAndTheInstallerFindsTheGame) {
    if (!test::tmuxPresent()) GTEST_SKIP() << "tmux is not installed";
    ScratchDir dir;
    struct Case {
        std::string game;    // made in lower case
        std::string typed;
    };
    for (const Case& c : {Case{dir.path + "bbs/tw2", dir.path + "bbs/tw2"},
                          Case{dir.path + "bbs/tw3", upperCase(dir.path + "bbs/tw3")}}) {
        const std::string work = dir.path + "work-" + c.game.substr(c.game.size() - 3) + "/";
        std::filesystem::create_directories(work);
        ASSERT_TRUE(writeSettingsFile(work + "RAVUVADU.INI", editorDefaultValues()));
        ASSERT_EQ(test::runProgram(test::programPath("tools/twmkuniverse"), dir.path, {c.game, "--sectors", "200"}).exitCode,
                  0);

        test::Terminal t;
        t.start(80, 25, work, velkcfgCommand());
        ASSERT_TRUE(t.waitForText("CONFIGURATION MENU")) << t.screen();
        t.keys("Enter");   // Global Settings
        ASSERT_TRUE(t.waitForText("[GLOBAL SETTINGS]")) << t.screen();
        t.type(c.typed);
        ASSERT_TRUE(t.waitForText(c.typed)) << t.screen();
        t.keys("F10");
        ASSERT_TRUE(t.waitForText("CONFIGURATION MENU")) << t.screen();
        t.keys("NPage Up Enter");   // Save Settings & Exit
        ASSERT_TRUE(t.waitFor([&] { return !readWhole(work + "exit-code").empty(); })) << t.screen();
        EXPECT_EQ(readWhole(work + "exit-code"), "0\n");
        EXPECT_NE(readWhole(work + "RAVUVADU.INI").find("\r\nPathToTW=" + c.typed + "\r\n"), std::string::npos)
            << readWhole(work + "RAVUVADU.INI");

        const test::RunResult installed = test::runProgram(test::programPath("installer/VELKINST"), work);
        EXPECT_EQ(installed.exitCode, 0) << installed.output;
        EXPECT_NE(installed.output.find("INSTALATION COMPLETE"), std::string::npos) << installed.output;
        EXPECT_TRUE(present(work + "RAVUVADU.DAT"));
    }
}

TEST(VelkcfgTerminal, RefusesATerminalSmallerThan80By25) {
    if (!test::tmuxPresent()) GTEST_SKIP() << "tmux is not installed";
    ScratchDir dir;
    test::Terminal t;
    t.start(79, 25, dir.path, velkcfgCommand());
    ASSERT_TRUE(t.waitFor([&] { return !readWhole(dir.path + "exit-code").empty(); })) << t.screen();
    EXPECT_EQ(readWhole(dir.path + "exit-code"), "1\n");
    EXPECT_NE(t.screen().find("at least 80 columns by 25 rows"), std::string::npos) << t.screen();
    EXPECT_FALSE(present(dir.path + "RAVUVADU.INI"));
}

}  // namespace
}  // namespace rv
