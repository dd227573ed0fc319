// The race's records as the installer writes them, byte for byte, over free records of random
// bytes: every byte it is not told to set keeps its old value.
#include "race/planettables.h"
#include "frame/clock.h"
#include "frame/failure.h"
#include "frame/random.h"
#include "hostfiles/planetfile.h"
#include "hostfiles/shipclass.h"
#include "installer/population.h"
#include "installfixture.h"
#include "support/failure.h"

namespace rv {
namespace {

using test::kMark;

// Stores at a raw byte offset, so the expected records can name bytes directly. Offsets such as
// 121, 127 and 129 are odd, which is why the value goes through storeLE and not through an int16
// pointer.
void putInt16(std::uint8_t* bytes, std::size_t offset, std::int16_t v) { storeLE<std::int16_t>(bytes + offset, v); }

// A free record of random bytes: not in use, but with stale names and numbers.
UserRecord freeUser(std::uint32_t seed) {
    // Both names are longer than the ones the installer writes ("Ta Morev", "VELKARI1"), so old
    // characters remain past the new length and the byte comparison covers them too.
    UserRecord u = test::makePlayer("Long Gone Trader Name", "Some Old Alias Here", 3, 7, seed);
    u.setInUse(0);
    return u;
}
ShipRecord freeShip(std::uint32_t seed) {
    ShipRecord s;
    // The random fill covers the whole record, so it has to come before the setters. After them it
    // would wipe out the names and the cleared in-use mark.
    test::fillRandom(s.bytes, seed);
    s.setName("An Old Wreck With A Long Name");
    s.setCreatedStamp("01/01/90 01:01:01 AM and more text");
    s.setPassword("OLDPASSWORD");
    // The fill leaves a random value here. Without the zero the record might not count as free,
    // and the expected record numbers would shift.
    s.setInUse(0);
    return s;
}
PlanetRecord freePlanet(std::uint32_t seed) {
    PlanetRecord p;
    test::fillRandom(p.bytes, seed);
    p.setName("A Dead World Of Old Times");
    p.setCreatorName("Somebody Who Left Long Ago");
    p.setInUse(0);
    return p;
}
CorpRecord freeCorp(std::uint32_t seed) {
    CorpRecord c = test::makeCorp("", "An Old Chief Executive", seed);  // no name: free
    // One letter longer than "SECRET", so the new password does not cover the whole of the old
    // one.
    c.setPassword("OLDPASS");
    return c;
}

// A game with one human, Ann, at record 1 of each file and free records from 2 on, which is why
// the tests expect the race at number 2. GoogleTest builds a new fixture for each test, so changes
// to f do not leak between tests. Tests that loop over cases open a session of their own for each
// pass and leave run alone.
struct PopulationTest : ::testing::Test {
    test::HostFixture f = test::chainUniverse(45);
    test::InstallerSession run;
    static constexpr std::int16_t kHome = 20;

    void SetUp() override {
        // The fixed time makes the ship's stamp predictable: 21:05 here is the "09:05:00 PM" in
        // expectedShip.
        setWallClockForTest(LocalTime{2026, 12, 22, 21, 5, 0, 0});
        f.config.setMaxCorpMembers(2);
        // Element 0 only fills the place of record 0, so that an index in the vector is also the
        // record number in the file.
        f.users = {UserRecord{}, test::makePlayer("Ann", "Ann", 999, 0, 4), freeUser(41), freeUser(42)};
        f.ships = {ShipRecord{}, test::makeShip("Ann's", 1, 5, 1, 5), freeShip(51), freeShip(52)};
        f.planets = {PlanetRecord{}, test::makePlanet("Home", "Ann", 5, 1, 3), freePlanet(61)};
        f.corps = {CorpRecord{}, test::makeCorp("Ann's Corp", "Ann", 70), freeCorp(71)};
        // Sectors 20, 21 and 40 form the race's territory. Sector 40 is also a warp of the home
        // sector, so it takes part in two steps of placeDefences.
        test::nameSectors(f, 20, 21, "Morvath Drift");
        test::nameSectors(f, 40, 40, "Morvath Drift");
        // Home's warps: 12, 40, a damaged one past the universe, 12 again, then an empty
        // slot before 33.
        SectorRecord& home = f.sectors[kHome];
        const std::int16_t warps[6] = {12, 40, 999, 12, 0, 33};
        // Warp slots count from 1 and the array from 0, hence slot - 1.
        for (int slot = 1; slot <= 6; ++slot) home.setWarp(slot, warps[slot - 1]);
        test::setDefences(f.sectors[12], {500, 1, 3, 4, 1, 2});      // a human's fighters and mines
        // A sector of the territory with fighters already in it: the test of the defences expects
        // these 77 to be replaced, not added to.
        test::setDefences(f.sectors[21], {77, 1, 9, 9, 1, 1});
        test::setDefences(f.sectors[33], {5, 1, 1, 1, 1, 1});        // past the empty slot
        run.settings.RacePassword = "SECRET";
    }
    // The clock setting is global and outlives the fixture. Left in place, it would give later
    // tests in the same process the fixed time.
    void TearDown() override { setWallClockForTest(std::nullopt); }

    template <typename Record>
    Record record(const char* file, std::size_t k) {
        return test::readRecords<Record>(run.file(file)).at(k);
    }
};

// One member limit in the configuration, and whether creating a corporation for three players
// should rewrite it.
struct CorpCase {
    const char* label;
    std::uint8_t maxCorpMembers;
    bool raised;
};

TEST_F(PopulationTest, CorporationOverTheFirstFreeRecordAndTheMemberLimit) {
    for (const CorpCase c : {CorpCase{"limit below: raised", 2, true}, CorpCase{"limit equal: left", 3, false},
                             CorpCase{"limit above: left", 9, false}}) {
        SCOPED_TRACE(c.label);
        // A new session brings a new directory written from f. In a shared one the second pass
        // would find corporation 2 already taken by the first.
        test::InstallerSession session;
        f.config.setMaxCorpMembers(c.maxCorpMembers);
        session.open(f);
        session.settings.AllowAllToPlay = 3;
        session.settings.RacePassword = "SECRET";
        // Taken after opening and before the call, so the comparison of the whole file shows any
        // byte the call changed besides the limit.
        const auto configBefore = test::readFileBytes(session.file("TWCFIG.DAT"));

        EXPECT_EQ(createRaceCorporation(session.game, session.settings), 2);
        // The files are closed before they are read back from disk, so the checks see what was
        // really stored and not what the session holds in memory.
        CloseHostFiles(session.game);

        // The expectation starts from the old free record, so a byte that is not set below must
        // still hold its old random value.
        CorpRecord expected = f.corps[2];
        expected.setName("THE VELKARI PROVISIONAL GOVERNMENT");
        expected.setCeoName("Ta Morev");
        expected.setCreatedDate(gameDateText(f.config));
        expected.setPassword("SECRET");
        std::fill(expected.bytes.begin() + 102, expected.bytes.end(), 0);
        const auto corps = test::readRecords<CorpRecord>(session.file("TWCORP.DAT"));
        EXPECT_EQ(corps.at(2).bytes, expected.bytes);
        EXPECT_EQ(corps.at(1).bytes, f.corps[1].bytes);

        auto configExpected = configBefore;
        // Byte 162 holds the member limit. With three players a limit of 2 becomes 3, while 3 and
        // 9 stay, and then the file must be identical to the earlier copy.
        if (c.raised) configExpected[162] = 3;
        EXPECT_EQ(test::readFileBytes(session.file("TWCFIG.DAT")), configExpected);

        std::vector<std::string> lines = {kMark + " Creating THE VELKARI PROVISIONAL GOVERNMENT Corporation..."};
        if (c.raised) lines.push_back("  " + kMark + " Updating Configuration - Allowing 3 members on each corporation...");
        lines.push_back("");
        EXPECT_EQ(session.lines(), lines);
    }
}

// The player as its leader's record: every byte set from the list, except the characters
// past the new length of its two names.
UserRecord expectedPlayer(const UserRecord& old, const ConfigRecord& config, std::int32_t alignR,
                          std::int32_t experienceR) {
    // Works on a copy of the old record. alignR and experienceR are the two random draws the
    // installer is expected to make for this player, passed in by the caller.
    UserRecord u = old;
    u.setRealName("Ta Morev");
    u.setAlias("VELKARI1");
    // The day before the current game day, not the day of the installation.
    u.setLastOnDay(static_cast<std::int16_t>(config.currentDay() - 1));
    u.setKilledBy(0);
    u.setTurnsLeft(config.gameTurnsPerDay());
    std::fill(u.bytes.begin() + 90, u.bytes.begin() + 1363, 0);   // 90..92, both maps, 1343..1362
    // The credits go into the gap between the two zero fills, bytes 1363 to 1370.
    u.setCredits(500000.0);
    std::fill(u.bytes.begin() + 1371, u.bytes.begin() + 1397, 0);
    u.bytes[1397] = u.bytes[1398] = u.bytes[1399] = 1;
    u.bytes[1400] = 0;
    u.setSectorNumber(20);
    u.setTimesKilled(0);
    u.setCorpNumber(2);
    u.setInUse(1);
    putInt16(u.bytes.data(), 1406, 0);
    putInt16(u.bytes.data(), 1408, 20);
    // With draws from 0 to 1023 the alignment lies between -511 and 512, and the experience below
    // between 512 and 1535.
    u.setAlignment(512 - alignR);
    u.setExperience(512 + experienceR);
    u.setShipNumber(2);
    putInt16(u.bytes.data(), 1420, 145);
    putInt16(u.bytes.data(), 1422, 0);
    putInt16(u.bytes.data(), 1424, 17232);
    return u;
}

// Much of the ship follows from its class, so those values are read from the same class table the
// program uses; the rest is fixed. The caller passes the class that it put into InitialShipClass.
ShipRecord expectedShip(const ShipRecord& old, const ConfigRecord& config, int shipClass) {
    const ShipClass& c = shipClassEntry(shipClass);
    ShipRecord s = old;
    s.setName("Sorvek-2");
    s.setCreatedStamp(gameDateText(config) + " 09:05:00 PM");
    s.setPassword("SECRET");
    s.bytes[88] = 1;
    storeLE<std::int32_t>(s.bytes.data() + 89, c.maxShields);
    storeLE<std::int32_t>(s.bytes.data() + 93, c.maxFighters);
    // Two neighbouring bytes both take the class's hold count.
    s.bytes[97] = s.bytes[98] = static_cast<std::uint8_t>(c.holds);
    s.bytes[99] = s.bytes[100] = s.bytes[101] = 0;
    putInt16(s.bytes.data(), 102, 20);                      // the home sector
    putInt16(s.bytes.data(), 104, 0);
    // The negative number marks a corporation as the owner. The same -12 appears in the planet
    // record and in the sector defences.
    putInt16(s.bytes.data(), 106, -12);                     // corporation 2
    putInt16(s.bytes.data(), 108, 0);
    putInt16(s.bytes.data(), 110, 0);
    s.bytes[112] = static_cast<std::uint8_t>(shipClass);
    s.bytes[113] = 6;
    s.bytes[114] = c.hostFlag114;
    s.bytes[115] = 5;
    s.bytes[116] = 0;
    // There is no else branch on purpose: for a class without a scanner the copied old byte is the
    // expected value.
    if (c.scannerFlag != 0) s.bytes[117] = 2;
    s.bytes[118] = c.hostValue118;
    s.bytes[119] = static_cast<std::uint8_t>(c.maxMines);
    s.bytes[120] = 10;
    std::fill(s.bytes.begin() + 121, s.bytes.begin() + 127, 0);
    putInt16(s.bytes.data(), 127, 0);
    putInt16(s.bytes.data(), 129, c.hostValue129);
    s.bytes[131] = c.maxPhotons;
    s.bytes[132] = 5;
    putInt16(s.bytes.data(), 133, 1000);
    putInt16(s.bytes.data(), 135, 0);
    putInt16(s.bytes.data(), 137, 5);
    s.bytes[139] = 1;
    s.bytes[140] = c.hostFlag140;
    s.bytes[141] = 0;
    std::fill(s.bytes.begin() + 142, s.bytes.end(), 0);    // limpetOwner and 144..155
    return s;
}

TEST_F(PopulationTest, OnePlayerAndItsShipOverFreeRecords) {
    // Class 10 has a scanner; class 3 has none and keeps the record's old scanner byte.
    for (const int shipClass : {10, 3}) {
        SCOPED_TRACE(shipClass);
        test::InstallerSession session;
        session.open(f);
        session.settings.AllowAllToPlay = 1;
        session.settings.RacePassword = "SECRET";
        session.settings.InitialShipClass = static_cast<std::uint8_t>(shipClass);
        // The test draws the two numbers itself and then seeds again with 77, so createRacePlayers
        // repeats the same draws. This holds only while alignment and experience are its first two
        // draws, in that order; another draw before them would break the expectation.
        seedRandomWith(77);
        const std::int32_t alignR = randomBelow(1024), experienceR = randomBelow(1024);
        seedRandomWith(77);

        createRacePlayers(session.game, session.settings, 2, kHome);
        CloseHostFiles(session.game);

        const auto users = test::readRecords<UserRecord>(session.file("TWUSER.DAT"));
        // Still four records, counting record 0: the player was written over a free record and the
        // file did not grow.
        ASSERT_EQ(users.size(), 4u);
        EXPECT_EQ(users[2].bytes, expectedPlayer(f.users[2], f.config, alignR, experienceR).bytes);
        EXPECT_EQ(users[1].bytes, f.users[1].bytes);
        EXPECT_EQ(users[3].bytes, f.users[3].bytes);
        const auto ships = test::readRecords<ShipRecord>(session.file("TWSHIP.DAT"));
        ASSERT_EQ(ships.size(), 4u);
        EXPECT_EQ(ships[2].bytes, expectedShip(f.ships[2], f.config, shipClass).bytes);
        EXPECT_EQ(ships[3].bytes, f.ships[3].bytes);
        EXPECT_EQ(session.lines(), (std::vector<std::string>{kMark + " Creating User Ta Morev",
                                                              "  " + kMark + " Creating Ta Morev's Current Ship, Sorvek-2...",
                                                              ""}));
    }
}

TEST_F(PopulationTest, ThreePlayersEachWithTheNextFreeRecords) {
    // SetUp leaves two free users and two free ships. One more user makes exactly three, while two
    // more ships leave one over, record 5.
    f.users.push_back(freeUser(43));
    f.ships.push_back(freeShip(53));
    f.ships.push_back(freeShip(54));
    run.open(f);
    run.settings.AllowAllToPlay = 3;
    createRacePlayers(run.game, run.settings, 2, kHome);
    CloseHostFiles(run.game);
    const auto users = test::readRecords<UserRecord>(run.file("TWUSER.DAT"));
    const auto ships = test::readRecords<ShipRecord>(run.file("TWSHIP.DAT"));
    const std::vector<std::pair<std::string, std::string>> players = {
        {"Ta Morev", "VELKARI1"}, {"Ilmar Tost", "VELKARI2"}, {"Paro Venik", "VELKARI3"}};
    for (std::size_t i = 0; i < players.size(); ++i) {
        // The race starts at record 2, so player i is in record i + 2, flies the ship of that same
        // number, and the ship's name carries it: "Sorvek-2" to "Sorvek-4".
        EXPECT_EQ(users[i + 2].realName(), players[i].first);
        EXPECT_EQ(users[i + 2].alias(), players[i].second);
        EXPECT_EQ(users[i + 2].shipNumber(), static_cast<std::int16_t>(i + 2));
        EXPECT_EQ(ships[i + 2].name(), "Sorvek-" + std::to_string(i + 2));
        EXPECT_EQ(ships[i + 2].ownerId(), -12);
    }
    EXPECT_EQ(ships[5].bytes, f.ships[5].bytes);  // a free ship left over stays as it was
}

// AllowAllToPlay is read without a range test: a value past the six leaders makes the six.
TEST_F(PopulationTest, MoreThanSixPlayersAskedForMakesTheSixLeaders) {
    // Five more of each give seven free records, 2 to 8. Six leaders fill 2 to 7, and record 8
    // shows that no seventh player was made.
    for (std::uint32_t seed = 43; seed <= 47; ++seed) {
        f.users.push_back(freeUser(seed));
        f.ships.push_back(freeShip(seed + 10));
    }
    run.open(f);
    run.settings.AllowAllToPlay = 9;
    createRacePlayers(run.game, run.settings, 2, kHome);
    CloseHostFiles(run.game);
    const auto users = test::readRecords<UserRecord>(run.file("TWUSER.DAT"));
    const auto ships = test::readRecords<ShipRecord>(run.file("TWSHIP.DAT"));
    ASSERT_EQ(users.size(), 9u);
    ASSERT_EQ(ships.size(), 9u);
    for (std::size_t k = 2; k <= 7; ++k) {
        // Record 2 holds leader 0 with the alias "VELKARI1", and record 7 holds leader 5 with
        // "VELKARI6".
        EXPECT_EQ(users[k].realName(), kRaceLeaders[k - 2]);
        EXPECT_EQ(users[k].alias(), "VELKARI" + std::to_string(k - 1));
    }
    EXPECT_EQ(users[8].bytes, f.users[8].bytes);
    EXPECT_EQ(ships[8].bytes, f.ships[8].bytes);
}

// A seed whose first draw of a planet class is the class wanted.
std::uint64_t seedForPlanetClass(int planetClass) {
    // Tries seeds upward from 1 and has no upper bound, so planetClass must be 0 to 6, or the loop
    // does not end. The generator is left one draw past the seed, so the caller has to seed again
    // with the result.
    for (std::uint64_t seed = 1;; ++seed) {
        seedRandomWith(seed);
        if (randomBelow(7) == planetClass) return seed;
    }
}

// The settings of one case and the values expected from them. shieldSetting is wider than shields
// because the setting can exceed what the record holds: 70000 ends as 65535.
struct PlanetCase {
    const char* label;
    std::uint8_t citadel;
    int planetClass;
    std::int32_t shieldSetting;
    std::int16_t buildDays;
    std::uint16_t shields;
};

TEST_F(PopulationTest, HomePlanetOverTheFirstFreeRecord) {
    const PlanetCase cases[] = {
        {"level 6 on class V", 6, 5, 70000, 18, 65535},   // the 16-bit field holds no more
        {"level 0", 0, 2, 65535, 0, 65535},
        {"level 7", 7, 0, 1234, 0, 1234},
    };
    for (const PlanetCase& c : cases) {
        SCOPED_TRACE(c.label);
        test::InstallerSession session;
        session.open(f);
        Settings& s = session.settings;
        s.InitialPlanetCitadel = c.citadel;
        s.InitialPlanetShieldLevel = c.shieldSetting;
        // A different number for each setting, so that two amounts stored in each other's place
        // would show up in the comparison.
        s.InitialPlanetColonists = 1111;
        s.InitialPlanetFuelOre = 2222;
        s.InitialPlanetOrganics = 3333;
        s.InitialPlanetEquipment = 4444;
        s.InitialPlanetFighters = 5555;
        s.InitialCitadelCredits = 6666;
        // Relies on the planet class being the first draw createHomePlanet makes, out of seven
        // classes.
        seedRandomWith(seedForPlanetClass(c.planetClass));

        const std::int32_t p = createHomePlanet(session.game, s, "Mirax VIII", 2, kHome);
        ASSERT_EQ(p, 2);
        // createHomePlanet returns the record number and leaves the planet in session.game.planet.
        // The caller writes it to the file, as the test does here.
        WritePlanet(session.game, p, session.game.planet);
        CloseHostFiles(session.game);

        PlanetRecord e = f.planets[2];
        // The record holds the name in capitals, while the progress line checked below shows it as
        // it was given.
        e.setName("MIRAX VIII");
        e.setCreatorName("THE VELKARI PROVISIONAL GOVERNMENT");
        putInt16(e.bytes.data(), 84, f.config.currentDay());
        putInt16(e.bytes.data(), 86, f.config.currentDay());
        // The colonist setting is not divided: each of the three fields gets the full 1111.
        for (std::size_t at : {88u, 92u, 96u}) storeLE<std::int32_t>(e.bytes.data() + at, 1111);
        storeLE<std::int32_t>(e.bytes.data() + 100, 2222);
        storeLE<std::int32_t>(e.bytes.data() + 104, 3333);
        storeLE<std::int32_t>(e.bytes.data() + 108, 4444);
        e.bytes[112] = 0;
        e.bytes[113] = 100;
        e.bytes[114] = 0;
        e.bytes[115] = static_cast<std::uint8_t>(c.planetClass);
        storeLE<std::int32_t>(e.bytes.data() + 116, 5555);
        e.bytes[120] = c.citadel;
        putInt16(e.bytes.data(), 121, kHome);
        e.bytes[123] = 1;
        putInt16(e.bytes.data(), 124, c.buildDays);
        putInt16(e.bytes.data(), 126, -12);
        // The only unsigned 16-bit store here, since 65535 does not fit a signed one.
        storeLE<std::uint16_t>(e.bytes.data() + 128, c.shields);
        storeLE<double>(e.bytes.data() + 130, 6666.0);
        putInt16(e.bytes.data(), 138, 50);
        e.bytes[140] = 1;
        std::fill(e.bytes.begin() + 141, e.bytes.end(), 0);
        const auto planets = test::readRecords<PlanetRecord>(session.file("TWPLAN.DAT"));
        EXPECT_EQ(planets.at(2).bytes, e.bytes);
        EXPECT_EQ(planets.at(1).bytes, f.planets[1].bytes);
        EXPECT_EQ(session.lines(), (std::vector<std::string>{kMark + " Creating Home Planet Mirax VIII in sector 20..."}));
    }
}

// The result depends on the order of the steps: territory, home sector, then the warps. Sector 40
// gets 1001 from the first step and 500 from the last. The other way round, the territory step
// would set it back to 1001.
TEST_F(PopulationTest, DefencesInTheTerritoryHomeAndTheWarpsLeadingIn) {
    run.open(f);
    Settings& s = run.settings;
    s.InitialTerritorialFighters = 1001;   // half of it is 500
    s.InitialTerritorialArmids = 11;
    s.InitialTerritorialLimpets = 12;
    // More than 16 bits can hold, so the count must reach the sector record without being cut.
    s.InitialHomeSectorFighters = 90000;
    s.InitialHomeSectorArmids = 21;
    s.InitialHomeSectorLimpets = 22;
    placeDefences(run.game, s, 2, kHome);
    CloseHostFiles(run.game);

    // Takes the sector by value and returns the changed copy, so f.sectors stays as the starting
    // state for the other expectations.
    auto defended = [](SectorRecord r, std::int32_t fighters, std::uint8_t armids, std::uint8_t limpets) {
        test::setDefences(r, {fighters, -12, armids, limpets, -12, 0});
        return r;
    };
    // Starts from the whole universe, so sectors not listed below must be unchanged. Among them is
    // 33, which comes after the empty warp slot.
    std::vector<SectorRecord> expected = f.sectors;
    expected[21] = defended(f.sectors[21], 1001, 11, 12);
    // The home sector is part of the territory as well, but ends with its own 90000 and not with
    // 1001 added to it.
    expected[20] = defended(f.sectors[20], 90000, 21, 22);
    // Outside the territory the fighters already there count: 500 of the human's plus 500 for each
    // listing make 1500. They pass to the race, and the mines become those of the home sector.
    expected[12] = defended(f.sectors[12], 500 + 500 + 500, 21, 22);   // listed twice: the bonus twice
    expected[40] = defended(f.sectors[40], 1001 + 500, 21, 22);
    const auto sectors = test::readRecords<SectorRecord>(run.file("TWSECT.DAT"));
    ASSERT_EQ(sectors.size(), expected.size());
    for (std::size_t k = 0; k < sectors.size(); ++k) EXPECT_EQ(sectors[k].bytes, expected[k].bytes) << "sector " << k;
    EXPECT_EQ(run.lines(), (std::vector<std::string>{
                               kMark + " Setting up default Morvath Drift defenses...",
                               kMark + " Setting up default Home Sector Defenses...",
                               kMark + " Beefing Up Defenses in Warps leading into Home Sector...",
                           }));
}

// The files changed after the count: the search finds no free record, and the installation
// stops with the shortage lines before anything is written at record 0.
TEST_F(PopulationTest, NoFreeRecordFoundStopsWithTheShortageLines) {
    // Only the users run out. Two ships are still free, so the stop comes from the search for a
    // user record.
    f.users[2].setInUse(1);
    f.users[3].setInUse(1);
    run.open(f);
    run.settings.AllowAllToPlay = 2;
    const auto usersBefore = test::readFileBytes(run.file("TWUSER.DAT"));
    const auto shipsBefore = test::readFileBytes(run.file("TWSHIP.DAT"));
    // catchFailure hands the program's ending back as a value, so the test can go on to look at
    // the exit code, the files and the screen.
    const ProgramFailure failure = test::catchFailure([&] { createRacePlayers(run.game, run.settings, 2, kHome); });
    EXPECT_EQ(failure.exitCode, 99);
    // The test does not call CloseHostFiles here: the failing run must have closed the user file
    // itself.
    EXPECT_FALSE(hostFile(run.game, GameFile::User).fd.isOpen());
    EXPECT_EQ(test::readFileBytes(run.file("TWUSER.DAT")), usersBefore);
    EXPECT_EQ(test::readFileBytes(run.file("TWSHIP.DAT")), shipsBefore);
    // The required number is the 2 set in AllowAllToPlay, and 0 available matches the two records
    // marked as in use above.
    EXPECT_EQ(run.lines(), (std::vector<std::string>{
                               "Insufficient Empty User Records:  0 available,  2 required.",
                               "",
                               "SORRY- CANNOT INSTALL!",
                               "",
                               "THE RAVUVADU could not be installed, due to an insufficient number of empty",
                               "records available.  Try deleting some old users that do not play often,",
                               "or do a BIGBANG and specify a larger number of records for either Players,",
                               "Ships, Planets or Corporations.",
                           }));
}

}  // namespace
}  // namespace rv
