// twdump on a small universe: one record of each kind shown line by line, and its refusals.
#include <gtest/gtest.h>

#include "hostfiles/corprecord.h"
#include "hostfiles/messagerecord.h"
#include "hostfiles/planetrecord.h"
#include "hostfiles/sectorrecord.h"
#include "hostfiles/shiprecord.h"
#include "hostfiles/userrecord.h"
#include "support/fixture.h"

namespace rv {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Gives the hex text the dump prints for a run of n zero bytes: pairs with one space between them
// and none at the end. zeros(3) is "00 00 00", and zeros(0) is empty. The expected lines use it so
// that the length of each run can be checked against the byte range in its label.
std::string zeros(std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += i == 0 ? "00" : " 00";
    return out;
}

// Each test gets its own temporary game directory. The expected lines in the tests repeat the
// values set here, so changing a field means changing the matching line too.
struct TwdumpTest : ::testing::Test {
    test::TempDir dir;
    test::HostFixture fixture;

    // gtest runs this before each test body. The records are built in memory first, and the
    // programs see them only once writeHostDirectory at the end has put them on disk.
    void SetUp() override {
        ConfigRecord& c = fixture.config;   // all zero but the fields the dump shows
        c.setStartDay(100);
        c.setSectorCount(1);
        c.setUserCount(1);
        c.setShipCount(1);
        c.setPortCount(1);
        c.setPlanetCount(1);
        c.setGameTurnsPerDay(250);
        c.setCurrentDay(1000);
        c.setMaxPlanetsPerSector(5);
        c.setMaxCorpMembers(6);
        c.setSpecialSector1(700);
        c.setSpecialSector2(800);
        c.setSpecialSector3(-1);
        c.setDeathDelayDays(2);

        UserRecord u;
        u.setRealName("Kaltor");
        u.setAlias("VELKARI1");
        u.setLastOnDay(999);
        u.setKilledBy(-2);
        u.setTurnsLeft(100);
        // The explored sectors are a bit map that starts at byte 93, highest bit first: sector n
        // is in byte 93 + (n - 1) / 8 under the mask 0x80 >> (n - 1) % 8. For sector 5000 that is
        // 4999 / 8 = 624 with 7 left over, so byte 717 and mask 0x01. The three sectors chosen
        // test both ends of the map and the step from its first byte to its second.
        u.bytes[93] = 0x80;          // sector 1
        u.bytes[94] = 0x80;          // sector 9
        u.bytes[717] = 0x01;         // sector 5000
        u.setCredits(1234.5);
        u.setSectorNumber(1);
        u.setTimesKilled(3);
        u.setCorpNumber(1);
        u.setInUse(1);
        u.setAlignment(-500);
        u.setExperience(70000);
        u.setShipNumber(1);
        // A blank record 0 goes in front, so the filled record is number 1, which is the number
        // the tests ask for. The sector, port, planet, ship and corporation files are laid out the
        // same way.
        fixture.users = {UserRecord{}, u};

        SectorRecord s;
        s.setNebula("Morvath Drift");
        s.setBeacon("< VELKARI SPACE >");
        // Slots 1 and 3 are filled and slot 2 is left at zero, so the dump has to show an empty
        // slot in its place and not close the gap.
        s.setWarp(1, 2);
        s.setWarp(3, 7);
        s.setPortNumber(-2);
        s.setNavHazard(25);
        s.setFighters(1000000);
        s.setFightersOwner(-11);
        s.setArmidMines(250);
        s.setLimpetMines(10);
        // Bytes 107 to 112 get the values 1 to 6. As they all differ, a dump that swapped or
        // shifted bytes would not match the expected "01 02 03 04 05 06".
        for (std::size_t k = 0; k < 6; ++k) s.bytes[107 + k] = static_cast<std::uint8_t>(k + 1);
        s.setMinesOwner(-11);
        s.setFighterMode(2);
        // A byte with its top bit set has to come out as the two digits "FF", in capitals and
        // without a sign.
        s.bytes[122] = 0xFF;
        fixture.sectors = {SectorRecord{}, s};

        PortRecord p;
        p.setName("Sol");
        p.setInUse(1);
        fixture.ports = {PortRecord{}, p};

        PlanetRecord pl;
        pl.setName("Mirax");
        pl.setCreatorName("THE VELKARI PROVISIONAL GOVERNMENT");
        pl.setCreatedDay(1000);
        pl.setLastUpdateDay(1000);
        pl.setFuelOreColonists(10);
        pl.setOrganicsColonists(20);
        pl.setEquipmentColonists(30);
        pl.setFuelOre(40);
        pl.setOrganics(50);
        pl.setEquipment(60);
        pl.setMilitaryReaction(70);
        pl.setQCannonAtmosphere(80);
        pl.setQCannonSector(90);
        pl.setPlanetClass(6);
        pl.setFighters(10000);
        pl.setCitadelLevel(7);
        pl.setSectorNumber(1);
        pl.setInUse(1);
        pl.setCitadelBuildDays(2);
        pl.setOwnerId(-11);
        pl.setShields(50000);
        // The quarter is exact in binary, so the expected text is exact too. It needs eight
        // significant digits; the six a C++ stream prints by default would drop the fraction.
        pl.setCitadelCredits(100000.25);
        pl.setInterdictorOn(1);
        fixture.planets = {PlanetRecord{}, pl};

        ShipRecord sh;
        sh.setName("Sorvek-1");
        sh.setCreatedStamp("07/04/96 09:05:00 PM");
        sh.setPassword("RAVU");
        sh.setInUse(1);
        sh.setShields(3000);
        sh.setFighters(10000);
        sh.setHolds(50);
        sh.setEmptyHolds(50);
        sh.setSectorNumber(1);
        sh.setOwnerId(-11);
        sh.setShipClass(10);
        sh.setUnnamed113(6);
        sh.setUnnamed114(1);
        sh.setUnnamed115(5);
        sh.setScannerType(2);
        sh.setUnnamed118(1);
        sh.setArmidMines(5);
        sh.setLimpetMines(10);
        sh.setKills(4);
        // This value takes two bytes, low byte first, so the dump shows it as "05 00", while the
        // one-byte value at 132 shows as "05".
        sh.setUnnamed129(5);
        sh.setUnnamed132(5);
        sh.setCorbomite(1000);
        sh.setMineDisruptors(5);
        sh.setUnnamed139(1);
        // A different owner from the -11 above, so a dump that showed the ship's owner in place of
        // the limpet's would be caught.
        sh.setLimpetOwner(-12);
        fixture.ships = {ShipRecord{}, sh};

        CorpRecord co;
        co.setName("THE VELKARI PROVISIONAL GOVERNMENT");
        co.setCeoName("Kaltor");
        co.setCreatedDate("07/04/96");
        co.setPassword("RAVU");
        co.bytes[102] = 0xAB;
        fixture.corps = {CorpRecord{}, co};

        // Messages and journal entries get no blank record in front, so the first real one is
        // record 0. The byte 0xAF is the closing double angle quote in the DOS character set, put
        // here to test its conversion on output.
        fixture.messages = {test::makeMessage(1, 0, ""), test::makeMessage(2, -2, "~c\xAF ~GBlown ~Bup")};
        fixture.journal = {test::makeJournalEntry("~B~iTraders Beware...")};
        test::writeHostDirectory(fixture, dir.path);
    }

    // The tool runs with the game directory as its working directory, so the tests can pass bare
    // file names.
    test::RunResult twdump(const std::vector<std::string>& args) {
        return test::runProgram(test::programPath("tools/twdump"), dir.path, args);
    }
    // Compares the whole dump line by line, so a missing, extra or reordered line fails as well as
    // a wrong value. args must not be empty, because its first entry labels the failures.
    void expectDump(const std::vector<std::string>& args, const Lines& expected) {
        SCOPED_TRACE(args.front());
        const test::RunResult r = twdump(args);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        const Lines lines = test::splitLines(r.output);
        // The counts must agree before the loop, which indexes both lists by the same i. A failure
        // here leaves only this helper, so a test with several dumps still goes on to the next
        // one.
        ASSERT_EQ(lines.size(), expected.size()) << r.output;
        for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
    }
};

// Bytes without a name are listed by their first and last offset, both included: 1371-1396 is 26
// bytes. Neighbouring unnamed runs keep separate lines, as 1343-1350 and 1351-1352 do.
TEST_F(TwdumpTest, ShowsAPlayerWithItsExploredSectors) {
    expectDump({"TWUSER.DAT", "1"},
               {"record 1", "realName: Kaltor", "alias: VELKARI1", "lastOnDay: 999", "killedBy: -2", "turnsLeft: 100",
                "unnamed 90-92: " + zeros(3), "exploredSectors: 1 9 5000", "unnamed 718-1342: " + zeros(625),
                "unnamed 1343-1350: " + zeros(8), "unnamed 1351-1352: " + zeros(2), "unnamed 1353-1360: " + zeros(8),
                "unnamed 1361-1362: " + zeros(2), "credits: 1234.5", "unnamed 1371-1396: " + zeros(26),
                "unnamed 1397-1400: " + zeros(4), "sectorNumber: 1", "timesKilled: 3", "corpNumber: 1", "inUse: 1",
                "unnamed 1406-1407: " + zeros(2), "unnamed 1408-1409: " + zeros(2), "alignment: -500",
                "experience: 70000", "shipNumber: 1", "unnamed 1420-1421: " + zeros(2),
                "unnamed 1422-1423: " + zeros(2), "unnamed 1424-1425: " + zeros(2)});
}

// No record number is passed, and the file's single record shows as record 0. The ranges also pin
// the field positions: startDay must fill bytes 61 and 62, between 0-60 and 63-123.
TEST_F(TwdumpTest, ShowsTheConfigurationWithTheBytesBetweenItsFields) {
    expectDump({"TWCFIG.DAT"},
               {"record 0", "unnamed 0-60: " + zeros(61), "startDay: 100", "unnamed 63-123: " + zeros(61),
                "sectorCount: 1", "unnamed 126: 00", "userCount: 1", "shipCount: 1", "portCount: 1", "planetCount: 1",
                "unnamed 135: 00", "gameTurnsPerDay: 250", "unnamed 138-147: " + zeros(10), "currentDay: 1000",
                "unnamed 150-160: " + zeros(11), "maxPlanetsPerSector: 5", "maxCorpMembers: 6",
                "unnamed 163-200: " + zeros(38), "specialSector1: 700", "specialSector2: 800", "specialSector3: -1",
                "unnamed 207-307: " + zeros(101), "deathDelayDays: 2", "unnamed 310-353: " + zeros(44)});
}

TEST_F(TwdumpTest, ShowsASectorAndAPort) {
    expectDump({"TWSECT.DAT", "1"},
               {"record 1", "nebula: Morvath Drift", "beacon: < VELKARI SPACE >", "warps[1]: 2", "warps[2]: 0",
                "warps[3]: 7", "warps[4]: 0", "warps[5]: 0", "warps[6]: 0", "portNumber: -2", "navHazard: 25",
                "fighters: 1000000", "fightersOwner: -11", "armidMines: 250", "limpetMines: 10",
                "unnamed 107-112: 01 02 03 04 05 06", "minesOwner: -11", "fighterMode: 2",
                "unnamed 116-121: " + zeros(6), "unnamed 122-127: FF 00 00 00 00 00"});
    expectDump({"TWPORT.DAT", "1"},
               {"record 1", "name: Sol", "unnamed 42-104: " + zeros(63), "inUse: 1", "unnamed 106-119: " + zeros(14)});
}

TEST_F(TwdumpTest, ShowsAPlanetAShipAndACorporation) {
    expectDump({"TWPLAN.DAT", "1"},
               {"record 1", "name: Mirax", "creatorName: THE VELKARI PROVISIONAL GOVERNMENT", "createdDay: 1000",
                "lastUpdateDay: 1000", "fuelOreColonists: 10", "organicsColonists: 20", "equipmentColonists: 30",
                "fuelOre: 40", "organics: 50", "equipment: 60", "militaryReaction: 70", "qCannonAtmosphere: 80",
                "qCannonSector: 90", "planetClass: 6", "fighters: 10000", "citadelLevel: 7", "sectorNumber: 1",
                "inUse: 1", "citadelBuildDays: 2", "ownerId: -11", "shields: 50000", "citadelCredits: 100000.25",
                "unnamed 138-139: 00 00", "interdictorOn: 1", "unnamed 141-171: " + zeros(31)});
    // An unnamed run of one byte is labelled with a single offset, as in "unnamed 113: 06", and a
    // longer one with a range. Fields left unset, such as photons, still get a line with 0.
    expectDump({"TWSHIP.DAT", "1"},
               {"record 1", "name: Sorvek-1", "createdStamp: 07/04/96 09:05:00 PM", "password: RAVU", "inUse: 1",
                "shields: 3000", "fighters: 10000", "holds: 50", "emptyHolds: 50", "fuelOreHolds: 0",
                "organicsHolds: 0", "equipmentHolds: 0", "sectorNumber: 1", "shelterCode: 0", "ownerId: -11",
                "unnamed 108-109: 00 00", "unnamed 110-111: 00 00", "shipClass: 10", "unnamed 113: 06",
                "unnamed 114: 01", "unnamed 115: 05", "cloaked: 0", "scannerType: 2", "unnamed 118: 01",
                "armidMines: 5", "limpetMines: 10", "unnamed 121-126: " + zeros(6), "kills: 4",
                "unnamed 129-130: 05 00", "photons: 0", "unnamed 132: 05", "corbomite: 1000",
                "unnamed 135-136: 00 00", "mineDisruptors: 5", "unnamed 139: 01", "unnamed 140: 00",
                "unnamed 141: 00", "limpetOwner: -12", "unnamed 144-151: " + zeros(8), "unnamed 152: 00",
                "unnamed 153-155: " + zeros(3)});
    expectDump({"TWCORP.DAT", "1"},
               {"record 1", "name: THE VELKARI PROVISIONAL GOVERNMENT", "ceoName: Kaltor", "createdDate: 07/04/96",
                "password: RAVU", "unnamed 102-105: AB 00 00 00", "unnamed 106-109: " + zeros(4)});
}

TEST_F(TwdumpTest, ShowsMessagesAndJournalEntriesWithTheirColourCodes) {
    // The tilde colour codes come out as they are stored, while the stored byte 0xAF comes out as
    // the two UTF-8 bytes C2 BB.
    expectDump({"TWSMF.DAT", "1"},
               {"record 1", "text: ~c\xC2\xBB ~GBlown ~Bup", "toUser: 2", "fromUser: -2", "sentTime: 09:05:00 PM",
                "sentDate: 07/04/96"});
    expectDump({"twopeng.dat"},   // any case, and every record when no number is given
               {"record 0", "text: ~B~iTraders Beware...", "entryTime: 09:05:00 PM", "entryDate: 07/04/96"});
}

TEST_F(TwdumpTest, ARangeShowsEachRecordUnderItsNumber) {
    const test::RunResult r = twdump({"TWSMF.DAT", "0", "1"});
    EXPECT_EQ(r.exitCode, 0);
    const Lines lines = test::splitLines(r.output);
    // A message takes six lines: the heading, text, toUser, fromUser, sentTime and sentDate. Two
    // make 12, and the second heading is at index 6. The empty text of record 0 still has its
    // line, which puts toUser at index 2.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "record 0");
    EXPECT_EQ(lines[2], "toUser: 1");
    EXPECT_EQ(lines[6], "record 1");
}

TEST_F(TwdumpTest, RefusesAnUnknownFileARecordPastTheEndAndWrongUse) {
    // The file really exists, so the refusal has to come from its name and not from a failed open.
    test::writeFileText(dir.path / "NOTES.DAT", "hello");
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string message;   // part of what it says
    };
    // Exit code 1 is for a well-formed request that the file cannot meet, and 2 is for a command
    // line that is itself wrong: a reversed range, a number that is not plain digits, or no file
    // at all.
    const Case cases[] = {
        {{"NOTES.DAT"}, 1, "NOTES.DAT is not a game file this tool knows (TWUSER, TWCFIG, TWSECT, TWPORT, TWPLAN, "
                           "TWSHIP, TWCORP, TWSMF, TWOPENG)"},
        {{"TWSECT.DAT", "2"}, 1, "record 2 is past the end of TWSECT.DAT, which holds 2 records (0 to 1)"},
        {{"TWSHIP.DAT", "0", "9"}, 1, "record 9 is past the end of TWSHIP.DAT"},
        {{"TWPORT.DAT", "1", "0"}, 2, "FIRST 1 is after LAST 0"},
        {{"TWPLAN.DAT", "x"}, 2, "Usage: twdump FILE [FIRST [LAST]]"},
        {{"TWPLAN.DAT", "-1"}, 2, "Usage: twdump FILE [FIRST [LAST]]"},
        {{}, 2, "Usage: twdump FILE [FIRST [LAST]]"},
    };
    for (const Case& c : cases) {
        const test::RunResult r = twdump(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        // Nothing may be shown before a refusal. This matters for the range 0 to 9 of the ship
        // file: record 0 exists, but it must not be printed when the end of the range is out of
        // reach.
        EXPECT_EQ(r.output.find("record 0"), std::string::npos) << r.output;
    }
}

}  // namespace
}  // namespace rv
