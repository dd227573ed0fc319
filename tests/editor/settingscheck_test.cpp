// VELKCFG --check: a table of damaged settings files, each naming what is wrong with it, and a
// clean file with nothing to report; then the program itself and its exit codes.
#include <gtest/gtest.h>

#include <regex>

#include "settings/settingscheck.h"
#include "fixture.h"
#include "settings/settingstable.h"
#include "support/fixture.h"

namespace rv {
namespace {

using test::ScratchDir;

// Writes a clean settings file before each test, then feeds damaged copies of it to the settings
// check and compares the findings with those expected. The first two tests call checkSettingsFile
// in-process on the real disk; the last runs the VELKCFG program with --check and looks at its
// exit code and both output streams. Every damage is made by a regular expression on the clean
// text kept in memory, so no damage carries over into the next case.
struct CheckTest : ::testing::Test {
    ScratchDir dir;
    // Built from dir, so it must stay declared after it: members are initialised in declaration
    // order. The path of dir already ends in "/".
    std::string game = dir.path + "tw2";
    std::string clean;   // a file as the editor writes it, PathToTW naming a game

    void SetUp() override {
        std::filesystem::create_directories(game);
        // An empty TWCFIG.DAT is enough for the clean case to report nothing about PathToTW;
        // without the file that case would gain a finding.
        test::writeWhole(game + "/TWCFIG.DAT", "");
        std::vector<std::string> values = editorDefaultValues();
        values[static_cast<std::size_t>(settingIndex("PathToTW"))] = game;
        ASSERT_TRUE(writeSettingsFile(dir.path + "RAVUVADU.INI", values));
        // Read back in binary, so the CR LF line ends survive and patterns such as
        // "AllowPhotons=Y\r\n" can remove a whole line.
        clean = test::readWhole(dir.path + "RAVUVADU.INI");
    }
};

TEST_F(CheckTest, EachDamageIsNamedOnALineOfItsOwn) {
    Storage storage;   // the real disk
    struct Case {
        const char* what;
        // Brackets are escaped in the pattern but stand as they are in the replacement, as in the
        // misspelt section case.
        std::string from, to;                 // one change to the clean file (a regular expression)
        std::vector<std::string> findings;    // a part of each finding, in order
        // Left at 0, the findings listed are all there may be. The misspelt section lists three of
        // its findings but expects 15, since the keys under it go missing too.
        std::size_t count = 0;                // the findings expected, when more than those listed
    };
    // Some expected numbers are worked out: 6 warps kept for the way home and 1 to roam make 7, so
    // 3 turns a warp needs 21 and 15 needs 105. A mine count of 300 kept in 8 bits is 300 - 256 =
    // 44.
    const std::vector<Case> cases = {
        {"clean", "", "", {}},
        {"a typo'd key", "TurnsPerDay=250", "TurnsPerDya=250",
         {"line 75: unknown key TurnsPerDya (the nearest known key is TurnsPerDay)",
          "TurnsPerDay is missing from RAVUVADU.INI and reads as 0.",
          "TurnsPerDay=0: too few for a race ship of class 10, Havoc GunStar (3 turns a warp), to take a single "
          "roaming step; it needs at least 21",
          "TurnsPerDay=0: too few for a race ship of class 16"}},
        {"the Interdictor on the built-in turns", "TurnsPerDay=250", "TurnsPerDay=100",
         {"TurnsPerDay=100: too few for a race ship of class 16, Interdictor Cruisor (15 turns a warp), to take a "
          "single roaming step; it needs at least 105, as 6 warps' turns are kept for the way home"}},
        {"a day that is no weekday", "DaysToRun=1234567", "DaysToRun=12348",
         {"DaysToRun=12348: \"8\" is no weekday (1 Sunday to 7 Saturday, or R alone for an even chance)"}},
        {"a lower-case r", "DaysToRestock=1234567", "DaysToRestock=r", {"DaysToRestock=r: \"r\" is no weekday"}},
        {"R alone", "DaysToRestock=1234567", "DaysToRestock=R", {}},
        {"a mine count past 8 bits", "InitialHomeSectorArmids=250", "InitialHomeSectorArmids=300",
         {"InitialHomeSectorArmids=300: outside 0 to 250, the editor's range; wider than the 8 bits the batch "
          "programs keep; the batch programs read 44"}},
        {"more race players than leaders", "AllowAllToPlay=6", "AllowAllToPlay=9",
         {"AllowAllToPlay=9: outside 1 to 6, the editor's range; the batch programs read 6"}},
        {"a number with letters", "InitialPlanetFuelOre=1000000", "InitialPlanetFuelOre=1000k",
         {"InitialPlanetFuelOre=1000k: not a whole number; it reads as 0"}},
        {"a game that is not there", "PathToTW=[^\r]*", "PathToTW=/nonexistent/tw2",
         {"PathToTW=/nonexistent/tw2: there is no TWCFIG.DAT in /nonexistent/tw2/"}},
        {"a misspelt section", "\\[PLANETS\\]", "[PLANET]",
         {"line 6: unknown section [PLANET] (the nearest known section is [PLANETS])",
          "InitialPlanetFuelOre is missing from RAVUVADU.INI and reads as 0.", "RestockPlanetShields is missing"},
         15},
        {"a key without its value", "EnableLogging=Y", "EnableLogging",
         {"line 65: \"EnableLogging\" is neither a key=value line nor a comment",
          "EnableLogging is read from \"EnableLogging\", the first line after [LOGGING] that holds its name"}},
        {"a missing yes/no key", "AllowPhotons=Y\r\n", "", {"AllowPhotons is missing from RAVUVADU.INI and reads as no."}},
        {"a missing mode", "DroppedFighterMode=OFFENSIVE\r\n", "",
         {"DroppedFighterMode is missing from RAVUVADU.INI and the mode stays offensive."}},
        {"a note that holds a key's name", "TurnsPerDay=250", "note: TurnsPerDay\r\nTurnsPerDay=250",
         {"line 75: \"note: TurnsPerDay\" is neither a key=value line nor a comment",
          "TurnsPerDay is read from \"note: TurnsPerDay\", the first line after [MISCELLANEOUS] that holds its name",
          "TurnsPerDay=0: too few"},
         4},
        {"a missing ship class", "InitialShipClass=10\r\n", "",
         {"InitialShipClass is missing from RAVUVADU.INI and reads as 10."}},
        {"comments and blank lines", "\\[GLOBAL\\]", "; the game\r\n\r\n[GLOBAL]", {}},
    };
    for (const Case& c : cases) {
        const std::string text = c.from.empty() ? clean : std::regex_replace(clean, std::regex(c.from), c.to);
        // A pattern that matches nothing would leave the clean file and test no damage, so the
        // case stops here.
        ASSERT_TRUE(c.from.empty() || text != clean) << c.what;
        test::writeWhole(dir.path + "RAVUVADU.INI", text);
        const std::vector<std::string> found = checkSettingsFile(storage, dir.path + "RAVUVADU.INI");
        std::string all;
        for (const std::string& f : found) all += "\n  " + f;
        // The exact count catches surplus findings, which the search below would pass over.
        EXPECT_EQ(found.size(), std::max(c.count, c.findings.size())) << c.what << all;
        // The position only moves forward, which enforces the order while letting unlisted
        // findings lie between. It stays on a match, and once it reaches the end every later part
        // of the case fails as well.
        std::size_t at = 0;
        for (const std::string& part : c.findings) {
            while (at < found.size() && found[at].find(part) == std::string::npos) ++at;
            EXPECT_LT(at, found.size()) << c.what << ": no finding holds " << part << all;
        }
    }
}

TEST_F(CheckTest, AFileThatIsNotThereIsOneFinding) {
    Storage storage;   // the real disk
    const std::vector<std::string> found = checkSettingsFile(storage, dir.path + "MISSING.INI");
    // Stops the test before found[0] is read from an empty list. A missing file gives this single
    // finding, not one for each absent key.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find("cannot be read: the batch programs run on their built-in values"), std::string::npos);
}

TEST_F(CheckTest, TheProgramEndsWith0WhenCleanAnd1WithFindings) {
    // The report's bytes as they are, LF line ends on every system.
    const auto check = [&] { return test::runProgramSplit(test::programPath("editor/VELKCFG"), dir.path, {"--check"}); };
    // No file name is passed: the program finds the RAVUVADU.INI that SetUp wrote in the directory
    // it is run in.
    test::SplitRun r = check();
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_EQ(r.out, "RAVUVADU.INI: nothing to report\n");

    // One renamed key gives two findings, the unknown name and the absence of the real one, both
    // checked below.
    test::writeWhole(dir.path + "RAVUVADU.INI", std::regex_replace(clean, std::regex("DaysToRun="), "DaysToRnu="));
    r = check();
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.out.find("RAVUVADU.INI: line 73: unknown key DaysToRnu (the nearest known key is DaysToRun)\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("RAVUVADU.INI: DaysToRun is missing from RAVUVADU.INI and reads as empty: never.\n"),
              std::string::npos)
        << r.out;
    // Findings belong to standard output, so the error stream stays empty even when the exit code
    // is 1.
    EXPECT_EQ(r.err, "");
}

}  // namespace
}  // namespace rv
