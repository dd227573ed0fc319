// VELKUNIN run for real on an installed game: every record it must change and every byte it
// must leave, the module files it deletes, the journal entry and the run log line by line.
#include <gtest/gtest.h>

#include <regex>

#include "frame/console.h"
#include "hostfiles/corpfile.h"
#include "hostfiles/planetfile.h"
#include "hostfiles/shipfile.h"
#include "hostfiles/userfile.h"
#include "uninstaller/installedgame.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

// The rule line of the log: 79 characters that begin and end with a dash, 40 dashes and 39 equals
// signs.
const std::string kSeparator = [] {
    std::string s;
    for (int i = 0; i < 79; ++i) s += (i % 2 == 0) ? '-' : '=';
    return s;
}();

std::string maskElapsed(const std::string& line) {
    return std::regex_replace(line, std::regex("Elapsed Time: [0-9,]+\\.[0-9]{2} "), "Elapsed Time: N ");
}

// Each test starts in its own directory with the module files written, while the host files follow
// only in run(). A test can therefore alter `installed` or the module files first and have the run
// see the change.
struct UninstallTest : ::testing::Test {
    test::TempDir dir;
    test::HostFixture installed = test::installedGame();
    std::vector<std::uint8_t> configBytes;   // TWCFIG.DAT as written, with its counts

    void SetUp() override { test::writeModuleFiles(dir.path); }

    // Writes the host files afresh from `installed` on each call, so damage done to a TW file
    // beforehand would be undone; tests that need such damage call runProgram themselves. Module
    // files removed or renamed before the call stay that way.
    test::RunResult run(const std::vector<std::string>& args = {}) {
        test::writeHostDirectory(installed, dir.path);
        // Taken before the program starts, as the reference for expectGame: the removal must not
        // alter the configuration at all.
        configBytes = test::readFileBytes(dir.path / "TWCFIG.DAT");
        return test::runProgram(test::programPath("uninstaller/VELKUNIN"), dir.path, args, test::kRunEnv);
    }
    // The log of the last run with the elapsed time masked, so that it can be compared whole.
    std::vector<std::string> logLines() {
        std::vector<std::string> lines = test::splitLines(test::readFileText(dir.path / "RAVUVADU.LOG"));
        for (auto& line : lines) line = maskElapsed(line);
        return lines;
    }
    // Needs an earlier run(), which fills configBytes; without one the configuration would be
    // compared with an empty vector.
    void expectGame(const test::HostFixture& f) {
        test::expectGameRecords(dir.path, f);
        EXPECT_EQ(test::readFileBytes(dir.path / "TWCFIG.DAT"), configBytes);
    }
    // The files that are not the host's, judged by the prefix "TW". They are sorted because a
    // directory iterator gives no fixed order.
    std::vector<std::string> leftInDirectory() {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.path))
            if (e.path().filename().string().rfind("TW", 0) != 0) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

const std::string kArrowText = "\xC2\xBB";

// Lets the expected lines be written in plain ASCII: each ">>" becomes the UTF-8 arrow that the
// programs print.
std::vector<std::string> arrowed(std::vector<std::string> lines) {
    for (auto& line : lines) line = std::regex_replace(line, std::regex(">>"), kArrowText);
    return lines;
}

TEST_F(UninstallTest, RemovesTheRaceRestoresTheNamesAndLeavesEveryOtherByte) {
    const test::RunResult r = run();
    ASSERT_EQ(r.exitCode, 0) << r.output;
    expectGame(test::uninstalledGame(installed, true));
    EXPECT_EQ(leftInDirectory(), (std::vector<std::string>{"RAVUVADU.INI", "RAVUVADU.LOG"}));

    // The order is part of the expectation: limpets, planets, the corporation, players with their
    // ships and messages, defences, then names. Each player's messages go before the player. In
    // the last pass sector 99 is skipped and sector 7, on the line after it, is still restored
    // with the placeholder name.
    const std::vector<std::string> body = arrowed({
        ">> Removing Limpets from Trader Ships...",
        "  >> Removing Limpet from ship: Liberator",
        ">> Deleting/Unclaiming Planets...",
        "  >> Deleting Planet: MIRAX",
        "  >> Deleting Planet: New Hope",
        ">> Deleting Corporation...",
        "  >> Deleting Corp: THE VELKARI PROVISIONAL GOVERNMENT",
        ">> Deleting Players & Ships...",
        "  >> Deleting Ship: Sorvek-2",
        "  >> Deleting Ship: Sorvek-4",
        "  >> Deleting Player: Ta Morev's Messages",
        "  >> Message To [2] From [1], Dated [07/04/96] at [09:05:00 PM] Deleted...",
        "You will pay",
        "  >> Deleting Player: Ta Morev",
        "  >> Deleting Ship: Stolen Hulk",
        "  >> Deleting Player: Ilmar Tost's Messages",
        "  >> Message To [4] From [3], Dated [07/04/96] at [09:05:00 PM] Deleted...",
        "Hello",
        "  >> Deleting Player: Ilmar Tost",
        ">> Deleting Deployed Fighters and Mines...",
        "  >> Deleting 1700 deployed fighters in sector 4",
        "  >> Deleting 250 deployed Armid Mines in sector 4",
        "  >> Deleting 100 deployed Limpet Mines in sector 4",
        "  >> Deleting 5000 deployed fighters in sector 5",
        "  >> Deleting 250 deployed Armid Mines in sector 5",
        "  >> Deleting 100 deployed Limpet Mines in sector 5",
        "  >> Deleting 50 deployed Armid Mines in sector 6",
        "  >> Deleting 20 deployed Limpet Mines in sector 6",
        "  >> Deleting 1000 deployed fighters in sector 7",
        "  >> Deleting 50 deployed Armid Mines in sector 7",
        "  >> Deleting 20 deployed Limpet Mines in sector 7",
        "  >> Deleting 300 deployed fighters in sector 8",
        ">> Restoring Sector Information...",
        "  >> Restoring Sector 5 in Nebulae Rovine Nebula",
        "  >> Restoring Sector 6 in Nebulae Rovine Nebula",
        "  >> Skipping Sector 99 of RAVUVADU.UI, which is not a sector of this universe...",
        "  >> Restoring Sector 7 in Nebulae *Unexplored Space*",
        ">> THE VELKARI PROVISIONAL GOVERNMENT has been removed from this universe...",
        ">> Elapsed Time: N milliseconds...",
    });
    // The log wraps the body in a dated heading of three lines and a closing rule. The date and
    // time are fixed because run() passes kRunEnv to the program.
    std::vector<std::string> expectedLog = {kSeparator, "09/27/02 - 09:05:00 PM", kSeparator};
    expectedLog.insert(expectedLog.end(), body.begin(), body.end());
    expectedLog.push_back(kSeparator);
    EXPECT_EQ(logLines(), expectedLog);

    // The screen shows the installer title, the navigation lines and the same progress lines.
    EXPECT_NE(r.output.find("THE RAVUVADU  v2.0.  INSTALLATION UTILITY"), std::string::npos);
    EXPECT_NE(r.output.find("Transmission complete, ready for warp calculations."), std::string::npos);
    std::vector<std::string> screen = test::splitLines(r.output);
    for (auto& line : screen) line = maskElapsed(line);
    // Guards the iterator arithmetic below: with fewer screen lines than body lines, the
    // subtraction would reach before the start of the vector.
    ASSERT_GE(screen.size(), body.size());
    // Only the tail is compared, since the title and the navigation lines come first on the
    // screen.
    EXPECT_EQ(std::vector<std::string>(screen.end() - static_cast<long>(body.size()), screen.end()), body);
}

// With ANSIInLog the defence lines keep their colours: red, the count in light red, red again
// up to the sector's number in light red, and no other sequence.
TEST_F(UninstallTest, DefenceLinesCarryTheirColoursIntoTheLog) {
    // Replaces the file SetUp wrote, whose log has no colour.
    test::writeFileText(dir.path / "RAVUVADU.INI",
                        "[GLOBAL]\r\nPathToTW=\r\n[LOGGING]\r\nEnableLogging=Y\r\nANSIInLog=Y\r\n");
    ASSERT_EQ(run().exitCode, 0);
    const std::string log = test::readFileText(dir.path / "RAVUVADU.LOG");
    // The part common to the three lines searched for. The remainder of each is matched up to its
    // line end, so an extra colour sequence inside the line or before its end would fail the
    // search.
    const std::string item = red() + "  " + kArrowText + " Deleting " + lightRed();
    for (const std::string& rest : {"1700" + red() + " deployed fighters in sector " + lightRed() + "4\r\n",
                                    "250" + red() + " deployed Armid Mines in sector " + lightRed() + "4\r\n",
                                    "100" + red() + " deployed Limpet Mines in sector " + lightRed() + "4\r\n"})
        EXPECT_NE(log.find(item + rest), std::string::npos) << rest << "\n" << log;
}

// The uninstall file is optional: the rest of the removal must go through without it, and the
// expected records then keep the names the race gave.
TEST_F(UninstallTest, WithoutTheUninstallFileTheRaceGoesAndTheNamesStay) {
    fs::remove(dir.path / "RAVUVADU.UI");
    const test::RunResult r = run();
    ASSERT_EQ(r.exitCode, 0) << r.output;
    expectGame(test::uninstalledGame(installed, false));
    EXPECT_EQ(leftInDirectory(), (std::vector<std::string>{"RAVUVADU.INI", "RAVUVADU.LOG"}));
    const std::vector<std::string> log = logLines();
    ASSERT_GE(log.size(), 5u);
    // Index 3 is the first line after the three lines of the heading, so the notice must come
    // before any progress line.
    EXPECT_EQ(log[3], "RAVUVADU.UI not found, Sector Nebulaes will not be restored.");
    EXPECT_EQ(std::count(log.begin(), log.end(), kArrowText + " Restoring Sector Information..."), 0);
}

// On a file system that tells case apart these are different names from the ones the program
// documents, so both reading and deleting have to find the file whatever its case.
TEST_F(UninstallTest, AnUninstallFileInLowerCaseIsReadAndDeleted) {
    test::renameChangingCase(dir.path / "RAVUVADU.UI", dir.path / "ravuvadu.ui");
    test::renameChangingCase(dir.path / "RAVUVADU.DAT", dir.path / "Ravuvadu.Dat");
    ASSERT_EQ(run().exitCode, 0);
    expectGame(test::uninstalledGame(installed, true));
    EXPECT_EQ(leftInDirectory(), (std::vector<std::string>{"RAVUVADU.INI", "RAVUVADU.LOG"}));
}

// Without a corporation of the race's name, the ships and defences of the corporation that
// RAVUVADU.DAT names are removed all the same.
TEST_F(UninstallTest, WithoutTheRaceCorporationTheHomeCorporationNumberIsUsed) {
    // Changed before run(), so the renamed corporation is what gets written to the directory.
    installed.corps[3].setName("Renamed by the sysop");
    const test::RunResult r = run();
    ASSERT_EQ(r.exitCode, 0) << r.output;
    test::HostFixture expected = test::uninstalledGame(installed, true);
    // The derived expectation has this corporation removed, but under its new name it is not
    // recognised as the race's, and its record must stay as written.
    expected.corps[3] = installed.corps[3];
    expectGame(expected);
    EXPECT_EQ(r.output.find("Deleting Corp:"), std::string::npos);
}

// Unlike RAVUVADU.UI this file is required. Its absence has to be noticed before any change, so
// the game, the uninstall file and the lane file are all checked to be in place.
TEST_F(UninstallTest, AnUnreadableHomeDataFileEndsWithCode1AndTouchesNothing) {
    fs::remove(dir.path / "RAVUVADU.DAT");
    const test::RunResult r = run();
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("Unable to open RAVUVADU.DAT.  Unable to continue..."), std::string::npos) << r.output;
    expectGame(installed);
    EXPECT_TRUE(fs::exists(dir.path / "RAVUVADU.UI"));
    EXPECT_TRUE(fs::exists(dir.path / "fedspace.dat"));
}

// A host file that fails ends the run with its code and nothing of the removal written; the
// module files are still there, so a second run can do the job and restore the names.
TEST_F(UninstallTest, AFailingCorporationFileStopsWithCode2AndChangesNothing) {
    test::writeHostDirectory(installed, dir.path);
    // Keeps records 0 to 2 and cuts the file just before record 3, the race's corporation, so the
    // search for it runs into the end of the file.
    fs::resize_file(dir.path / "TWCORP.DAT", 3 * CorpRecord::size);
    // Started directly, because run() would write TWCORP.DAT whole again.
    const test::RunResult r = test::runProgram(test::programPath("uninstaller/VELKUNIN"), dir.path, {}, test::kRunEnv);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    // The race's corporation is looked for before anything is removed.
    test::expectRecords(dir.path / "TWSHIP.DAT", installed.ships);
    test::expectRecords(dir.path / "TWPLAN.DAT", installed.planets);
    test::expectRecords(dir.path / "TWUSER.DAT", installed.users);
    // The module files have to outlive a failed run: RAVUVADU.UI holds the old names, and a second
    // run could not restore them without it.
    for (const char* name : {"RAVUVADU.UI", "RAVUVADU.DAT", "fedspace.dat", "MaxHops.dat", "0&9PORTS.DAT"})
        EXPECT_TRUE(fs::exists(dir.path / name)) << name;
    // A failed run still closes its log with the rule.
    EXPECT_EQ(logLines().back(), kSeparator);
}

// A player file cut short stops the removal at the first record it cannot read, after the
// planets, the corporation and players before it: none of that is written, and the removal
// runs whole once the file is whole again.
TEST_F(UninstallTest, APlayerFileCutShortStopsWithCode9AndChangesNothing) {
    test::writeHostDirectory(installed, dir.path);
    const fs::path users = dir.path / "TWUSER.DAT";
    // Cuts 50 bytes off the end, so the last player record can no longer be read in full while the
    // ones before it can.
    fs::resize_file(users, fs::file_size(users) - 50);
    const std::vector<std::uint8_t> cut = test::readFileBytes(users);
    const test::RunResult r = test::runProgram(test::programPath("uninstaller/VELKUNIN"), dir.path, {}, test::kRunEnv);
    EXPECT_EQ(r.exitCode, 9) << r.output;
    // The progress line shows that the removal was under way when it failed. The planet,
    // corporation and sector files must still match the installed game, so progress on the screen
    // does not mean that anything has been written.
    EXPECT_NE(r.output.find("Deleting Corp:"), std::string::npos) << r.output;
    EXPECT_EQ(test::splitLines(r.output).back(), "Nothing was written: the game is as it was before this run.");
    // Compared as raw bytes with the file after the cut, since the shortened file no longer holds
    // whole records only.
    EXPECT_EQ(test::readFileBytes(users), cut);
    test::expectRecords(dir.path / "TWPLAN.DAT", installed.planets);
    test::expectRecords(dir.path / "TWCORP.DAT", installed.corps);
    test::expectRecords(dir.path / "TWSECT.DAT", installed.sectors);
    for (const char* name : {"RAVUVADU.UI", "RAVUVADU.DAT", "fedspace.dat", "MaxHops.dat", "0&9PORTS.DAT"})
        EXPECT_TRUE(fs::exists(dir.path / name)) << name;
    // run() writes the host files whole again but leaves the module files as the failed run left
    // them, so restoring the names here proves that RAVUVADU.UI was kept.
    ASSERT_EQ(run().exitCode, 0);
    expectGame(test::uninstalledGame(installed, true));
}

// RAVUVADU.DAT naming a human corporation never makes that corporation's planets the race's:
// the removal says so and takes the corporation that bears the race's name.
TEST_F(UninstallTest, AHomeDataFileNamingAnotherCorporationRemovesTheRaceOnly) {
    // Keeps home sector 5 but names corporation 1 on the second line, where the race's corporation
    // is 3. The corporation's name decides, and corporation 1 must come out with its planets,
    // ships and defences as they were.
    test::writeFileText(dir.path / "RAVUVADU.DAT", "5\r\n1\r\n");
    const test::RunResult r = run();
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("RAVUVADU.DAT names corporation 1, which is not the race's: corporation 3 is removed."),
              std::string::npos)
        << r.output;
    expectGame(test::uninstalledGame(installed, true));
}

// A second installation's corporation after the one RAVUVADU.DAT names: both bear the race's
// name and both go, each with its players, ships, planets, limpets and defences; a human whose
// alias holds the race's word stays.
TEST_F(UninstallTest, TwoRaceCorporationsAreBothRemovedWithWhatEachHolds) {
    constexpr std::int16_t kSecondCode = -14;
    installed.corps[4] = test::makeCorp(test::kRaceName, "Paro Venik", 52);
    UserRecord second = test::makePlayer("Paro Venik", "VELKARI1", 999, 20, 26);
    second.setCorpNumber(4);
    second.setShipNumber(7);
    UserRecord hunter = test::makePlayer("Avon", "Velkari Hunter", 999, 20, 27);
    hunter.setCorpNumber(1);
    hunter.setShipNumber(0);
    installed.users.push_back(second);   // player 6
    installed.users.push_back(hunter);   // player 7
    installed.ships.push_back(test::makeShip("Sorvek-7", 5, 12, kSecondCode, 37));   // ship 7
    ShipRecord tagged = test::makeShip("Orac", 1, 11, 3, 38);                         // ship 8, Jenna's
    tagged.setLimpetOwner(kSecondCode);
    installed.ships.push_back(tagged);
    installed.planets.push_back(test::makePlanet("Second Home", "Paro Venik", 12, kSecondCode, 46));   // planet 6
    test::setDefences(installed.sectors[11], {900, kSecondCode, 40, 4, kSecondCode, 0});

    const test::RunResult r = run();
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("which is not the race's"), std::string::npos) << r.output;
    test::HostFixture expected = test::uninstalledGame(installed, true);
    expected.users[6] = emptiedUser(installed.users[6], installed.config.startDay());
    emptyCorp(expected.corps[4]);
    emptyShip(expected.ships[7]);
    expected.ships[8].setLimpetOwner(0);
    emptyPlanet(expected.planets[6]);
    test::setDefences(expected.sectors[11], {});
    expectGame(expected);
}

// The exit code is 0 although nothing was done, so a caller can tell this case only by the
// message. No log may appear either, since the program stops before it opens one.
TEST_F(UninstallTest, AMissingParameterFileEndsWithCode0BeforeAnythingIsRead) {
    const test::RunResult r = run({"@missing.txt"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.output.find("Error opening parameter file: missing.txt."), std::string::npos) << r.output;
    expectGame(installed);
    EXPECT_FALSE(fs::exists(dir.path / "RAVUVADU.LOG"));
}

// Parameters in this form are accepted without effect: the removal works on the directory it runs
// in, not on the path given here.
TEST_F(UninstallTest, NameValueParametersChangeNothing) {
    ASSERT_EQ(run({"-path:c:\\tw2", "/K"}).exitCode, 0);
    expectGame(test::uninstalledGame(installed, true));
}

// Runs in an empty directory, so the help must need no game file, and the last check proves that
// it creates none, not even a log.
TEST(UninstallHelp, ListsTheFilesAndExitCodes) {
    test::TempDir dir;
    const test::RunResult r = test::runProgram(test::programPath("uninstaller/VELKUNIN"), dir.path, {"--help"});
    EXPECT_EQ(r.exitCode, 0);
    for (const char* text : {"VELKUNIN", "RAVUVADU.UI", "RAVUVADU.DAT", "FEDSPACE.DAT", "MAXHOPS.DAT", "0&9PORTS.DAT",
                             "TWOPENG.DAT", "RAVUVADU.LOG", "\n1 ", "11 TWOPENG.DAT"})
        EXPECT_NE(r.output.find(text), std::string::npos) << text;
    for (const std::string& line : test::splitLines(r.output)) EXPECT_LE(line.size(), 80u) << line;  // one screen wide
    EXPECT_TRUE(fs::is_empty(dir.path));
}

}  // namespace
}  // namespace rv
