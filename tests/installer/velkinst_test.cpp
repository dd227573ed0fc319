// VELKINST run for real on a small universe: the records it makes, byte for byte, the module
// and lane files, the journal, the screen, and the runs it refuses.

#include <regex>

#include "race/planettables.h"
#include "hostfiles/config.h"
#include "installfixture.h"

namespace rv {
namespace {

using test::kMark;
namespace fs = std::filesystem;

// The clock value comes back in the installed ships' created stamps, where 21:05:00 is expected as
// 09:05:00 PM, so a change here must be carried into that check.
const std::map<std::string, std::string> kEnv{{"RAVUVADU_CLOCK", "2026-12-22T21:05:00"}, {"RAVUVADU_SEED", "5"}};

// Thirty sectors. FedSpace is 1 to 10 with the special sectors 2 and 3; the third special
// sector, 20, is reached through 11, which makes 11 the one lane sector outside FedSpace.
// Vesta (11 to 14) is the largest nebula but holds the lane; Aurelia (21 to 23) is the race's:
// 23, with one warp, is home.
test::HostFixture smallUniverse() {
    // As linked, the way from sector 1 to Aurelia is 1, 11, 20, 21, 22, 23, so 22 is the one
    // sector that leads into home. Sectors 24 and 25 are joined only to each other, and 17 to 19
    // and 26 to 30 have no link at all.
    std::vector<std::pair<std::int16_t, std::int16_t>> links = {{1, 2}, {2, 3}, {3, 1}, {1, 11}, {11, 20},
                                                                {11, 12}, {12, 13}, {13, 14}, {20, 21}, {21, 22},
                                                                {22, 23}, {14, 15}, {15, 16}, {24, 25}};
    // Sectors 4 to 10 hang directly on sector 1 and link to nothing outside 1 to 10, so they add
    // no further sector to the lane through 11.
    for (std::int16_t s = 4; s <= 10; ++s) links.emplace_back(1, s);
    test::HostFixture f;
    f.config = test::makeConfig(1000, 100, 30);
    f.config.setSpecialSector1(2);
    f.config.setSpecialSector2(3);
    f.config.setSpecialSector3(20);
    // Two is fewer than the race's six players, so the installer has to raise the limit. The
    // install test expects 6 here afterwards, both on the screen and in TWCFIG.DAT.
    f.config.setMaxCorpMembers(2);
    f.sectors = test::makeUniverse(30, links);
    test::nameSectors(f, 11, 14, "Vesta");
    test::nameSectors(f, 21, 23, "Aurelia");
    test::nameSectors(f, 25, 25, "Titus");
    test::setDefences(f.sectors[22], {40, 1, 2, 3, 1, 1});  // a human's, next to home
    // Slot 0 of these vectors is a blank record, so a vector index is also the record number: Ann
    // is player 1 and her ship is ship 1.
    f.users = {UserRecord{}, test::makePlayer("Ann", "Ann", 999, 10, 4)};
    f.ships = {ShipRecord{}, test::makeShip("Ann's Ship", 1, 5, 1, 5)};
    // Adds players 2 to 7 and ships 2 to 7 as free records, exactly the six the race needs of
    // each. One fewer would turn the install into a refusal, which the test with too few records
    // relies on.
    for (std::uint32_t i = 0; i < 6; ++i) {
        f.users.push_back(test::makePlayer("Gone", "Gone", 1, 0, 20 + i));
        // The old name and numbers stay in the record; the cleared in-use mark is what lets the
        // installer take it. Ships and planets are freed the same way.
        f.users.back().setInUse(0);
        f.ships.push_back(test::makeShip("Wreck", 1, 0, 0, 30 + i));
        f.ships.back().setInUse(0);
    }
    f.planets = {PlanetRecord{}, test::makePlanet("Ann's Rock", "Ann", 5, 1, 6)};
    // Planets 2 to 4 are free, one for each of the three home planets the installer creates.
    for (std::uint32_t i = 0; i < 3; ++i) {
        f.planets.push_back(test::makePlanet("", "", 0, 0, 40 + i));
        f.planets.back().setInUse(0);
    }
    f.corps = {CorpRecord{}, test::makeCorp("Ann's Corp", "Ann", 7)};
    f.ports = {PortRecord{}, test::makePort("Sol", true, 8)};
    // Record 0 is a placeholder and record 1 a real message. The install must leave the file at
    // these two records.
    f.messages = {test::makeMessage(1, 0, "placeholder"), test::makeMessage(1, 0, "Hello Ann")};
    f.journal = {test::makeJournalEntry("Ann was here")};
    return f;
}

// No two numbers in this text are equal, so a setting written to the wrong checked field shows up
// as a mismatch. The planet, home sector and territory values that the test without settings
// checks also differ from the built-in ones, which keeps the two sources apart. The text
// `PathToTW=` is searched for and replaced by the test with several directories, so its spelling
// must stay.
const char* const kSettingsText =
    "[GLOBAL]\r\nPathToTW=\r\nRacePassword=SECRET\r\n"
    "[PLANETS]\r\nInitialPlanetFuelOre=1000\r\nInitialPlanetOrganics=1100\r\nInitialPlanetEquipment=1200\r\n"
    "InitialPlanetFighters=3000\r\nInitialPlanetColonists=4000\r\nInitialPlanetCitadel=2\r\n"
    "InitialCitadelCredits=5000\r\nInitialPlanetShieldLevel=6000\r\n"
    "[HOME SECTOR]\r\nInitialHomeSectorFighters=50000\r\nInitialHomeSectorArmids=60\r\nInitialHomeSectorLimpets=70\r\n"
    "[TERRITORIAL]\r\nInitialTerritorialFighters=2000\r\nInitialTerritorialArmids=30\r\n"
    "InitialTerritorialLimpets=40\r\n"
    "[SHIPS]\r\nInitialShipClass=10\r\n"
    "[LOGGING]\r\nEnableLogging=Y\r\nANSIInLog=N\r\n"
    "[MISCELLANEOUS]\r\nAllowAllToPlay=6\r\n";

// Each test gets its own directory and its own copy of the universe. A test changes f first, then
// calls writeHostDirectory, and only then run(): changes made to f after the write never reach the
// disk, although f still serves as the expected state.
struct VelkinstTest : ::testing::Test {
    test::TempDir dir;
    test::HostFixture f = smallUniverse();

    // Writes only the module's own files. The host files are left to each test, because several
    // tests alter f before it is written.
    void SetUp() override {
        test::writeFileText(dir.path / "RAVUVADU.INI", kSettingsText);
        // The install test expects these exact bytes afterwards, leading blank included, so an
        // existing MAXHOPS.DAT is kept and not rewritten.
        test::writeFileText(dir.path / "MAXHOPS.DAT", " 45\r\n");
        // Tells a replaced log from a continued one: a completed install drops this line, while
        // the refusal over leftover race records must still have it at the start of the log.
        test::writeFileText(dir.path / "RAVUVADU.LOG", "an old log\r\n");
    }
    test::RunResult run() { return test::runProgram(test::programPath("installer/VELKINST"), dir.path, {}, kEnv); }
    // Maps each file name, exactly as the directory spells it, to its bytes. Comparing two
    // snapshots therefore catches a created, deleted or renamed file as well as a changed one. The
    // log is left out by default because even a refused run writes to it.
    std::map<std::string, std::vector<std::uint8_t>> snapshot(bool withLog = false) {
        std::map<std::string, std::vector<std::uint8_t>> files;
        for (const auto& entry : fs::directory_iterator(dir.path)) {
            const std::string name = entry.path().filename().string();
            if (withLog || name != "RAVUVADU.LOG") files[name] = test::readFileBytes(entry.path());
        }
        return files;
    }
    // Reads a whole host file as records of one type, slot 0 included, so the index in the result
    // is the record number and the size is one more than the highest number.
    template <typename Record>
    std::vector<Record> records(const char* file) {
        return test::readRecords<Record>(dir.path / file);
    }
};

// Returns the lines from first to last, both included. If either is missing, the result is a
// single line naming the two, so the caller's comparison fails with a readable message instead of
// running past the end.
std::vector<std::string> between(const std::vector<std::string>& lines, const std::string& first,
                                 const std::string& last) {
    const auto from = std::find(lines.begin(), lines.end(), first);
    // The search starts at the first match, so an earlier copy of the last line is not taken. When
    // the first line was not found, the range is empty and this gives the end too.
    const auto to = std::find(from, lines.end(), last);
    if (from == lines.end() || to == lines.end()) return {"<" + first + " ... " + last + " not found>"};
    return {from, to + 1};
}

// Runs one install and compares its results with expectations built from the fixture. Records the
// race does not use are compared as raw bytes, so a stray write into a field without an accessor
// check is caught as well.
TEST_F(VelkinstTest, InstallsTheRaceAndLeavesEveryOtherByte) {
    test::writeHostDirectory(f, dir.path);
    const test::RunResult r = run();
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<std::string> screen = test::splitLines(r.output);

    EXPECT_EQ(between(screen, kMark + " BEGINNING INSTALATION...", kMark + " Calculating Nebulae Sizes..."),
              (std::vector<std::string>{kMark + " BEGINNING INSTALATION...",
                                        kMark + " Checking for sufficient empty records...",
                                        "  " + kMark + " Sufficient empty records found, beginning installation...",
                                        kMark + " Calculating Nebulae Sizes..."}));
    // Builds the expected screen lines in the order they must appear. The slice is compared as a
    // whole, so an extra, missing or reordered line between the corporation and the completion
    // message fails the test.
    std::vector<std::string> population = {
        kMark + " Creating THE VELKARI PROVISIONAL GOVERNMENT Corporation...",
        "  " + kMark + " Updating Configuration - Allowing 6 members on each corporation...",
        ""};
    const char* leaders[] = {"Ta Morev", "Ilmar Tost", "Paro Venik", "Yana Corve", "Orrin", "Dessa Vyl"};
    for (int i = 0; i < 6; ++i) {
        population.push_back(kMark + " Creating User " + leaders[i]);
        // Ship 1 is Ann's, so the race's ships start at 2: the first leader (i = 0) gets Sorvek-2
        // and the last (i = 5) gets Sorvek-7.
        population.push_back("  " + kMark + " Creating " + leaders[i] + "'s Current Ship, Sorvek-" +
                             std::to_string(i + 2) + "...");
    }
    population.push_back("");
    for (const char* planet : {"Mirax", "Mirax VIII", "Oskaven"})
        population.push_back(kMark + " Creating Home Planet " + planet + " in sector 23...");
    for (const char* line : {" Setting up default Morvath Drift defenses...", " Setting up default Home Sector Defenses...",
                             " Beefing Up Defenses in Warps leading into Home Sector...", " INSTALATION COMPLETE..."})
        population.push_back(kMark + line);
    EXPECT_EQ(between(screen, population.front(), population.back()), population);
    // Vesta has four sectors against Aurelia's three, but it contains lane sector 11, so it must
    // be reported as failed before the smaller nebula is used.
    EXPECT_NE(std::find(screen.begin(), screen.end(), "    " + kMark + " Vesta failed because it either contains existing planets,"),
              screen.end());

    // The module and lane files.
    EXPECT_EQ(test::readFileText(dir.path / "RAVUVADU.DAT"), "23\r\n2\r\n");
    // Each line is a converted sector number in four columns, followed by the nebula name it had
    // before. Home sector 23 comes first, then 21 and 22.
    EXPECT_EQ(test::readFileText(dir.path / "RAVUVADU.UI"), "  23Aurelia\r\n  21Aurelia\r\n  22Aurelia\r\n");
    // The lane file lists only sector 11, because the other lane sectors lie in 1 to 10 or are
    // special sectors themselves.
    EXPECT_EQ(test::readFileText(dir.path / "FEDSPACE.DAT"), "11\r\n");
    // These are the three special sectors from the configuration, right-aligned in four columns.
    EXPECT_EQ(test::readFileText(dir.path / "0&9PORTS.DAT"), "   2\r\n   3\r\n  20\r\n");
    EXPECT_EQ(test::readFileText(dir.path / "MAXHOPS.DAT"), " 45\r\n");
    const std::string log = test::readFileText(dir.path / "RAVUVADU.LOG");
    EXPECT_EQ(log.find("an old log"), std::string::npos);
    EXPECT_NE(log.find(kMark + " INSTALATION COMPLETE..."), std::string::npos);

    // The race's records.
    const auto users = records<UserRecord>("TWUSER.DAT");
    const auto ships = records<ShipRecord>("TWSHIP.DAT");
    // Seven records plus slot 0. The files did not grow, so the race went into the freed records 2
    // to 7.
    ASSERT_EQ(users.size(), 8u);
    ASSERT_EQ(ships.size(), 8u);
    EXPECT_EQ(users[1].bytes, f.users[1].bytes);
    EXPECT_EQ(ships[1].bytes, f.ships[1].bytes);
    // One index ties a leader's player and ship together. For k = 2 that is Ta Morev with alias
    // VELKARI1, flying ship 2 named Sorvek-2; for k = 7 it is Dessa Vyl with VELKARI6 and
    // Sorvek-7.
    for (std::size_t k = 2; k <= 7; ++k) {
        EXPECT_EQ(users[k].realName(), leaders[k - 2]);
        EXPECT_EQ(users[k].alias(), "VELKARI" + std::to_string(k - 1));
        EXPECT_EQ(users[k].corpNumber(), 2);
        EXPECT_EQ(users[k].sectorNumber(), 23);
        EXPECT_EQ(users[k].shipNumber(), static_cast<std::int16_t>(k));
        EXPECT_EQ(users[k].turnsLeft(), f.config.gameTurnsPerDay());
        EXPECT_EQ(ships[k].name(), "Sorvek-" + std::to_string(k));
        EXPECT_EQ(ships[k].shipClass(), 10);
        // The same -12 must stand as owner in the race's ships, planets and sector defences, while
        // the players carry the plain corporation number 2.
        EXPECT_EQ(ships[k].ownerId(), -12);
        EXPECT_EQ(ships[k].password(), "SECRET");
        EXPECT_EQ(ships[k].createdStamp(), gameDateText(f.config) + " 09:05:00 PM");
    }
    const auto planets = records<PlanetRecord>("TWPLAN.DAT");
    ASSERT_EQ(planets.size(), 5u);
    EXPECT_EQ(planets[1].bytes, f.planets[1].bytes);
    // The planet file holds the names in capitals, whereas the screen lines above show them in
    // mixed case.
    const char* planetNames[] = {"MIRAX", "MIRAX VIII", "OSKAVEN"};
    for (std::size_t k = 2; k <= 4; ++k) {
        EXPECT_EQ(planets[k].name(), planetNames[k - 2]);
        EXPECT_EQ(planets[k].sectorNumber(), 23);
        EXPECT_EQ(planets[k].ownerId(), -12);
        EXPECT_EQ(planets[k].inUse(), 1);
        EXPECT_EQ(planets[k].fighters(), 3000);
        EXPECT_EQ(planets[k].equipmentColonists(), 4000);
        EXPECT_EQ(planets[k].citadelLevel(), 2);
        // The expected days depend on each planet's own class as well as on level 2 from the
        // settings, so they are computed per planet and not written as one number.
        EXPECT_EQ(planets[k].citadelBuildDays(), citadelBuildDays(planets[k].planetClass(), 2));
        EXPECT_EQ(planets[k].shields(), 6000);
    }
    const auto corps = records<CorpRecord>("TWCORP.DAT");
    // Slot 0 plus corporations 1 to 50. Ann's is 1 and the race takes 2; the loop below requires
    // the remaining 48 to be blank records.
    ASSERT_EQ(corps.size(), 51u);
    EXPECT_EQ(corps[1].bytes, f.corps[1].bytes);
    EXPECT_EQ(corps[2].name(), "THE VELKARI PROVISIONAL GOVERNMENT");
    EXPECT_EQ(corps[2].password(), "SECRET");
    for (std::size_t k = 3; k <= 50; ++k) EXPECT_EQ(corps[k].bytes, CorpRecord{}.bytes);

    // Sectors: the territory, home and the warp leading in; nothing else.
    std::vector<SectorRecord> expected = f.sectors;
    // Applies to a copied sector what the install is expected to do to it. The defences are set
    // outright and not added to, with -12 as owner of both the fighters and the limpets.
    auto race = [](SectorRecord& s, const char* beacon, std::int32_t fighters, std::uint8_t armids,
                   std::uint8_t limpets) {
        s.setNebula("Morvath Drift");
        s.setBeacon(beacon);
        test::setDefences(s, {fighters, -12, armids, limpets, -12, 0});
    };
    race(expected[21], "< VELKARI SPACE >", 2000, 30, 40);
    // The sector before home gets the territorial 2000 fighters plus 1000, with the home sector's
    // 60 armids and 70 limpets. The human's 40 fighters and mines that stood here are gone, not
    // summed in.
    race(expected[22], "< VELKARI SPACE >", 2000 + 1000, 60, 70);
    race(expected[23], "< VELKARI HOME SECTOR >", 50000, 60, 70);
    const auto sectors = records<SectorRecord>("TWSECT.DAT");
    ASSERT_EQ(sectors.size(), expected.size());
    // Comparing whole records also proves that Vesta, the lane and the remaining sectors kept
    // their bytes. The index in the message names the sector that differs.
    for (std::size_t s = 0; s < sectors.size(); ++s) EXPECT_EQ(sectors[s].bytes, expected[s].bytes) << "sector " << s;

    // Starts from the fixture's configuration and changes only the counts and the member limit, so
    // any other byte the install alters makes the comparison fail. The counts leave out slot 0:
    // eight player records give 7.
    ConfigRecord config = f.config;
    config.setUserCount(7);
    config.setShipCount(7);
    config.setPlanetCount(4);
    config.setSectorCount(30);
    config.setPortCount(1);
    config.setMaxCorpMembers(6);
    EXPECT_EQ(test::readFileBytes(dir.path / "TWCFIG.DAT"), std::vector<std::uint8_t>(config.bytes.begin(), config.bytes.end()));
    EXPECT_EQ(records<PortRecord>("TWPORT.DAT").at(1).bytes, f.ports[1].bytes);
    EXPECT_EQ(records<MessageRecord>("TWSMF.DAT").size(), 2u);

    // The two announcements are appended after Ann's entry, which must keep its place and its
    // bytes.
    const auto journal = records<JournalRecord>("TWOPENG.DAT");
    ASSERT_EQ(journal.size(), 3u);
    EXPECT_EQ(journal[0].bytes, f.journal[0].bytes);
    EXPECT_EQ(journal[1].text(), "~B~iTHE RAVUVADU~b~i have been unleashed in this universe...");
    EXPECT_EQ(journal[2].text(), "~B~iTraders Beware...");
}

TEST_F(VelkinstTest, ASecondInstallIsRefusedAndTouchesNothing) {
    test::writeHostDirectory(f, dir.path);
    ASSERT_EQ(run().exitCode, 0);
    // The guard finds the uninstall file whatever the case of its name.
    test::renameChangingCase(dir.path / "RAVUVADU.UI", dir.path / "ravuvadu.ui");
    // Taken after the rename, so the comparison at the end also proves that the refused run left
    // the lower-case name alone.
    const auto before = snapshot();

    const test::RunResult r = run();
    EXPECT_EQ(r.exitCode, 1) << r.output;
    const std::vector<std::string> screen = test::splitLines(r.output);
    const std::vector<std::string> refusal = {
        "Uninstall file: RAVUVADU.UI found.  Use VELKUNIN.EXE to remove",
        "the current installation of THE RAVUVADU first.  If it is not",
        "currently installed, then simply delete the uninstall file."};
    EXPECT_EQ(between(screen, refusal.front(), refusal.back()), refusal);
    EXPECT_EQ(snapshot(), before);
}

// Every file of a directory but the run log, which keeps what it held and gains the run's lines.
std::map<std::string, std::vector<std::uint8_t>> filesBesideTheLog(const fs::path& directory) {
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& entry : fs::directory_iterator(directory))
        if (entry.path().filename() != "RAVUVADU.LOG") files[entry.path().filename().string()] = test::readFileBytes(entry.path());
    return files;
}

// The game itself tells that the race is in it: VELKINST from a second working directory, or
// from the game directory (which holds no settings), refuses with one line and exit code 1,
// and leaves every file of the game and of both working directories as it was.
TEST_F(VelkinstTest, AGameThatHoldsTheRaceIsRefusedFromAnotherDirectory) {
    // Three directories are in play: dir is where the race is installed from, game holds the host
    // files, and other gets only a settings file that points at the same game.
    test::TempDir game, other;
    test::writeHostDirectory(f, game.path);
    const std::string settings = std::regex_replace(kSettingsText, std::regex("PathToTW="), "PathToTW=" + game.path.string());
    test::writeFileText(dir.path / "RAVUVADU.INI", settings);
    test::writeFileText(other.path / "RAVUVADU.INI", settings);
    ASSERT_EQ(run().exitCode, 0);
    const std::string line = kMark + " THE RAVUVADU are in this game already (corporation 2): use the working "
                                     "directory that installed them, or remove them there with VELKUNIN.";
    // Both are taken after the successful install, so they hold the installed state that neither
    // refused run may change.
    const auto gameBefore = filesBesideTheLog(game.path), installedBefore = filesBesideTheLog(dir.path);
    const std::string logBefore = test::readFileText(dir.path / "RAVUVADU.LOG");
    for (const fs::path& from : {other.path, game.path}) {
        SCOPED_TRACE(from == game.path ? "from the game directory" : "from another working directory");
        const auto before = filesBesideTheLog(from);
        const test::RunResult r = test::runProgram(test::programPath("installer/VELKINST"), from, {}, kEnv);
        EXPECT_EQ(r.exitCode, 1) << r.output;
        const std::vector<std::string> screen = test::splitLines(r.output);
        const auto at = std::find(screen.begin(), screen.end(), line);
        ASSERT_NE(at, screen.end()) << r.output;
        // A distance of 1 from the end means that the refusal is the last line, with nothing
        // printed after it.
        EXPECT_EQ(screen.end() - at, 1) << "the run's last line:\n" << r.output;
        EXPECT_EQ(filesBesideTheLog(from), before);
        EXPECT_EQ(filesBesideTheLog(game.path), gameBefore);
        EXPECT_EQ(filesBesideTheLog(dir.path), installedBefore);
        EXPECT_EQ(test::readFileText(dir.path / "RAVUVADU.LOG"), logBefore);
        // The refusal goes to the log of the directory the run started in, while the installing
        // directory's log stays as it was. Only the text after the mark is looked for.
        EXPECT_NE(test::readFileText(from / "RAVUVADU.LOG").find(line.substr(kMark.size())), std::string::npos);
    }
}

// What a removal cut short long ago left, without the race's corporation, is named.
TEST_F(VelkinstTest, RaceShipsAndSectorsWithoutACorporationAreRefusedAndNamed) {
    // This replaces the name Titus on sector 25. Together with the ship below it gives the counts
    // in the expected message: 1 race ship and 2 race sectors, with no race corporation in the
    // game.
    test::nameSectors(f, 24, 25, "Morvath Drift");
    f.ships[2].setName("Sorvek-2");
    f.ships[2].setInUse(1);
    f.ships[2].setSectorNumber(24);
    test::writeHostDirectory(f, dir.path);
    const auto before = snapshot();
    const test::RunResult r = run();
    EXPECT_EQ(r.exitCode, 1) << r.output;
    const std::vector<std::string> screen = test::splitLines(r.output);
    EXPECT_NE(std::find(screen.begin(), screen.end(),
                        kMark + " THE RAVUVADU are in this game already without a corporation (1 race ship and 2 race "
                                "sectors), from a removal cut short: finish it with VELKUNIN in the working directory "
                                "that installed them."),
              screen.end())
        << r.output;
    EXPECT_EQ(snapshot(), before);
    // rfind with position 0 can match only at the very start, so this checks that the old log line
    // is still the first one and the run's lines come after it.
    EXPECT_EQ(test::readFileText(dir.path / "RAVUVADU.LOG").rfind("an old log\r\n", 0), 0u) << "the log is kept";
}

TEST_F(VelkinstTest, TheGuardStopsBeforeAnyHostFileIsOpened) {
    f.omit = {"TWSMF.DAT"};  // opening the host files would create it
    test::writeHostDirectory(f, dir.path);
    // The file is empty and its name is in mixed case, so it is the presence of the file that
    // stops the run, not its contents.
    test::writeFileText(dir.path / "Ravuvadu.Ui", "");
    const auto before = snapshot();
    EXPECT_EQ(run().exitCode, 1);
    EXPECT_FALSE(fs::exists(dir.path / "TWSMF.DAT"));
    EXPECT_EQ(snapshot(), before);
}

TEST_F(VelkinstTest, TooFewFreeRecordsRefusesBeforeAnyHostRecordChanges) {
    // Slots 0 to 4 remain: the blank one, Ann, and free players 2 to 4. The refusal therefore
    // reports 3 available. Ships and planets still have enough free records.
    f.users.resize(5);  // three free player records for six players
    test::writeHostDirectory(f, dir.path);
    const auto hostBefore = test::gameFileBytes(dir.path);

    const test::RunResult r = run();
    // Running out of room or failing to create a file ends with 99, while finding the race already
    // installed ends with 1.
    EXPECT_EQ(r.exitCode, 99) << r.output;
    const std::vector<std::string> screen = test::splitLines(r.output);
    const std::vector<std::string> refusal = {
        "Insufficient Empty User Records:  3 available,  6 required.",
        "",
        "SORRY- CANNOT INSTALL!",
        "",
        "THE RAVUVADU could not be installed, due to an insufficient number of empty",
        "records available.  Try deleting some old users that do not play often,",
        "or do a BIGBANG and specify a larger number of records for either Players,",
        "Ships, Planets or Corporations."};
    EXPECT_EQ(between(screen, refusal.front(), refusal.back()), refusal);
    EXPECT_EQ(test::gameFileBytes(dir.path), hostBefore);
    // No module file stays behind to block the next attempt.
    EXPECT_FALSE(fs::exists(dir.path / "RAVUVADU.UI"));
    EXPECT_FALSE(fs::exists(dir.path / "RAVUVADU.DAT"));
    EXPECT_EQ(screen.back(), "Nothing was written: the game is as it was before this run.");
}

TEST_F(VelkinstTest, AHomeDataFileThatCannotBeCreatedRefusesBeforeAnyHostRecordChanges) {
    test::writeHostDirectory(f, dir.path);
    // A directory of that name makes creating the file fail. The host files are then compared
    // through gameFileBytes, because snapshot() would try to read this directory as a file.
    fs::create_directory(dir.path / "RAVUVADU.DAT");  // in the way of the file
    const auto hostBefore = test::gameFileBytes(dir.path);

    const test::RunResult r = run();
    EXPECT_EQ(r.exitCode, 99) << r.output;
    EXPECT_NE(r.output.find("This error occurred: creating: RAVUVADU.DAT"), std::string::npos) << r.output;
    const std::vector<std::string> screen = test::splitLines(r.output);
    const std::vector<std::string> refusal = {
        "SORRY- CANNOT INSTALL!",
        "",
        "THE RAVUVADU could not be installed, due to the inability to create the data",
        "file RAVUVADU.DAT."};
    EXPECT_EQ(between(screen, refusal.front(), refusal.back()), refusal);
    EXPECT_EQ(test::gameFileBytes(dir.path), hostBefore);
}

TEST_F(VelkinstTest, WithoutTheSettingsFileItInstallsWithTheBuiltInValues) {
    // SetUp has already written the settings, so they must be removed before the run. The missing
    // file is reported on the screen, but the install still goes through.
    fs::remove(dir.path / "RAVUVADU.INI");
    test::writeHostDirectory(f, dir.path);
    const test::RunResult r = run();
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Error reading RAVUVADU.INI"), std::string::npos);

    const auto users = records<UserRecord>("TWUSER.DAT");
    for (std::size_t k = 2; k <= 7; ++k) EXPECT_EQ(users[k].alias(), "VELKARI" + std::to_string(k - 1));  // AllowAllToPlay 6
    const auto ships = records<ShipRecord>("TWSHIP.DAT");
    EXPECT_EQ(ships[2].shipClass(), 10);
    EXPECT_EQ(ships[2].password(), "");
    const auto planets = records<PlanetRecord>("TWPLAN.DAT");
    EXPECT_EQ(planets[2].fighters(), 10000);
    EXPECT_EQ(planets[2].shields(), 50000);
    EXPECT_EQ(planets[2].citadelLevel(), 7);
    // A planet at level 7 has no build days left, unlike the level 2 planets of the other install,
    // whose days come from their class.
    EXPECT_EQ(planets[2].citadelBuildDays(), 0);
    EXPECT_EQ(planets[2].citadelCredits(), 100000.0);
    const auto sectors = records<SectorRecord>("TWSECT.DAT");
    EXPECT_EQ(sectors[23].fighters(), 100000);
    EXPECT_EQ(sectors[21].fighters(), 1000);
    EXPECT_TRUE(fs::exists(dir.path / "RAVUVADU.LOG"));  // EnableLogging is on by default
}

// Uses no fixture, so the directory starts empty. The last check can then show that asking for
// help creates nothing, not even a log.
TEST(VelkinstHelp, ListsItsFilesAndExitCodes) {
    test::TempDir dir;
    const test::RunResult r = test::runProgram(test::programPath("installer/VELKINST"), dir.path, {"--help"});
    EXPECT_EQ(r.exitCode, 0);
    for (const char* text : {"RAVUVADU.UI", "RAVUVADU.DAT", "FEDSPACE.DAT", "TWOPENG.DAT", "99", "no nebula"})
        EXPECT_NE(r.output.find(text), std::string::npos) << text;
    for (const std::string& line : test::splitLines(r.output)) EXPECT_LE(line.size(), 80u) << line;  // one screen wide
    EXPECT_TRUE(fs::is_empty(dir.path));
}

}  // namespace
}  // namespace rv
