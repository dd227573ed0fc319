// Sectors, ports, planets, ships and corporations on small game files: the in-use tests, the
// find and count scans, and the emptying operations that clear exactly what the game expects.
#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "frame/console.h"
#include "hostfiles/config.h"
#include "hostfiles/corpfile.h"
#include "hostfiles/hostfile.h"
#include "hostfiles/planetfile.h"
#include "hostfiles/sectorfile.h"
#include "hostfiles/shipfile.h"
#include "hostfiles/session.h"
#include "settings/settings.h"
#include "support/failure.h"
#include "support/fixture.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

// On the in-memory disk.
struct GameRecordsTest : ::testing::Test {
    test::MemoryGame files;   // before the session, which closes its files on it
    GameSession game;
    Settings settings;
    test::TempDir scratch;    // the screen's capture only
    test::HostFixture fixture;

    // The session must point at the in-memory disk before open() touches a file. The current day
    // of 1000 is nonzero, so OpenConfig has no reason to put the start day in its place and save
    // the configuration.
    void SetUp() override {
        game.storage.disk = &files.disk;
        fixture.config = test::makeConfig(1000);
    }
    void TearDown() override { CloseHostFiles(game); }

    // A test fills the fixture first and then calls this: the records reach the disk here, and the
    // session opens its files on them afterwards.
    void open() {
        files.write(fixture);
        settings.PathToTW = test::MemoryGame::kDirectory;
        ASSERT_TRUE(OpenConfig(game, settings));
        OpenHostFiles(game);
    }
    // Opening with "w" empties the file, so each capture starts afresh. The stream is unbuffered
    // so that a test can read the text back while the console still holds it open.
    static void captureScreen(const fs::path& file) {
        std::FILE* out = std::fopen(file.string().c_str(), "w");
        std::setvbuf(out, nullptr, _IONBF, 0);
        setConsoleTarget({out, false});
    }
    // The index in the result is the record number, as record 0 is included.
    template <typename Record>
    std::vector<Record> onDisk(const char* file) {
        return files.records<Record>(file);
    }
};

TEST(SectorOperations, CountWarpsCountsNonZeroSlotsWhereverTheyAre) {
    struct Case {
        std::vector<std::int16_t> warps;
        int expected;
    };
    // Gaps do not end the count, and a slot counts when it is nonzero rather than positive, so -4
    // counts as one warp.
    const Case cases[] = {
        {{12, 0, 7, 0, 0, 3}, 3}, {{}, 0}, {{1, 2, 3, 4, 5, 6}, 6}, {{0, 0, 0, 0, 0, 9}, 1}, {{-4}, 1}};
    for (const Case& c : cases) EXPECT_EQ(CountWarps(test::makeSector(c.warps)), c.expected);
}

TEST(SectorOperations, FedSpaceIsOneToTenAndTheThreeSpecialSectors) {
    GameSession game;
    game.config.setSpecialSector1(1000);
    game.config.setSpecialSector2(2000);
    game.config.setSpecialSector3(-3);
    struct Case {
        std::int32_t sector;
        bool fed;
    };
    // -3 is in only because special sector 3 holds that value; -1 matches nothing. 65536 + 1000
    // would become 1000 if the number were cut to 16 bits, and then wrongly match special sector
    // 1.
    const Case cases[] = {{1, true},     {10, true},     {11, false},    {1000, true}, {1001, false},
                          {2000, true},  {-3, true},     {3, true},      {-1, false},  {65536 + 1000, false}};
    for (const Case& c : cases) EXPECT_EQ(isFedSpaceSector(game.config, c.sector), c.fed) << c.sector;
}

TEST(SectorOperations, OnlyAStandingPortIsActiveAndOnlyANumberedPortIsThere) {
    EXPECT_TRUE(PortActive(test::makePort("Sol", true)));
    EXPECT_FALSE(PortActive(test::makePort("Sol", false)));
    // An in-use value of 2 shows that being nonzero is not enough for a port to be active.
    PortRecord odd = test::makePort("Sol");
    odd.setInUse(2);
    EXPECT_FALSE(PortActive(odd));

    GameSession game;
    game.config.setPortCount(5);
    struct Case {
        std::int16_t portNumber;
        std::int32_t port;
    };
    // With 5 ports, numbers 1 to 5 come back unchanged; zero, negative numbers and 6 all give 0,
    // meaning no port.
    const Case cases[] = {{0, 0}, {-2, 0}, {-7, 0}, {1, 1}, {5, 5}, {6, 0}};
    for (const Case& c : cases) EXPECT_EQ(sectorPortNumber(game.config, test::makeSector({}, "", "", c.portNumber)), c.port);
}

TEST_F(GameRecordsTest, SectorsAndPortsAreReadAndWrittenByNumber) {
    fixture.sectors = test::makeUniverse(3, {{1, 2}, {2, 3}});
    // The blank record takes the place of record 0, so that Sol is port 1.
    fixture.ports = {PortRecord{}, test::makePort("Sol")};
    open();
    SectorRecord s;
    ReadSector(game, 2, s);
    EXPECT_EQ(s.warps(), (std::array<std::int16_t, 6>{1, 3, 0, 0, 0, 0}));
    s.setNebula("Morvath Drift");
    WriteSector(game, 3, s);
    PortRecord p;
    ReadPort(game, 1, p);
    p.setInUse(0);
    WritePort(game, 1, p);
    // Sector 2 was changed in memory and written under number 3, so record 3 holds the changed
    // copy and record 2 is still as the fixture made it.
    EXPECT_EQ(onDisk<SectorRecord>("TWSECT.DAT").at(3).bytes, s.bytes);
    EXPECT_EQ(onDisk<SectorRecord>("TWSECT.DAT").at(2).bytes, fixture.sectors[2].bytes);
    EXPECT_EQ(onDisk<PortRecord>("TWPORT.DAT").at(1).bytes, p.bytes);
}

// Each scan over records 1..count: which record a find returns and how many a count finds.
TEST_F(GameRecordsTest, FindAndCountTakeInUseButSectorlessRecordsAsFree) {
    // The two ways for a planet to be free: this one has no sector, while the next has sector 4
    // but its in-use value is 0.
    PlanetRecord sectorless = test::makePlanet("Ghost", "Ann", 0, 1, 3);
    PlanetRecord unused = test::makePlanet("Old", "Ann", 4, 1, 4);
    unused.setInUse(0);
    fixture.planets = {PlanetRecord{}, test::makePlanet("Mirax", "Ann", 4, 1, 2), sectorless, unused,
                       test::makePlanet("Oskaven", "Bob", 5, 2, 5)};
    ShipRecord shipSectorless = test::makeShip("Drifter", 1, 0, 1, 3);
    fixture.ships = {ShipRecord{}, test::makeShip("Arrow", 1, 4, 1, 2), test::makeShip("Bolt", 2, 5, 2, 4),
                     shipSectorless};
    fixture.corps = {CorpRecord{}, test::makeCorp("Traders", "Ann"), test::makeCorp("Nameless CEO", ""),
                     test::makeCorp("", "Bob")};
    // The corporation scans run up to kCorpCount, so the remaining records are filled with a name
    // and a CEO, leaving just 2 and 3 free.
    for (int k = 4; k <= kCorpCount; ++k) fixture.corps.push_back(test::makeCorp("Corp", "Boss", k));
    open();

    // Of planets 1 to 4, Mirax and Oskaven are in use; 2 lacks a sector and 3 is not in use. The
    // find returns the lower number, 2, and the count is 2.
    EXPECT_EQ(FindEmptyPlanet(game), 2);
    EXPECT_EQ(CountEmptyPlanets(game), 2);
    EXPECT_EQ(FindEmptyShip(game), 3);
    EXPECT_EQ(CountEmptyShips(game), 1);
    EXPECT_EQ(FindEmptyCorp(game), 2);
    EXPECT_EQ(CountEmptyCorps(game), 2);   // a name but no CEO, and a CEO but no name
}

TEST_F(GameRecordsTest, FindReturnsZeroWhenEveryRecordIsInUseAndNothingIsReadForACountOfZero) {
    fixture.ships = {ShipRecord{}, test::makeShip("Arrow", 1, 4, 1), test::makeShip("Bolt", 2, 5, 2)};
    for (int k = 0; k <= kCorpCount; ++k) fixture.corps.push_back(test::makeCorp("Corp", "Boss", k));
    open();
    EXPECT_EQ(FindEmptyShip(game), 0);
    EXPECT_EQ(CountEmptyShips(game), 0);
    EXPECT_EQ(FindEmptyCorp(game), 0);
    EXPECT_EQ(CountEmptyCorps(game), 0);
    // planetCount is 0 and the planet file holds record 0 only: a read of record 1 would end the run.
    EXPECT_EQ(FindEmptyPlanet(game), 0);
    EXPECT_EQ(CountEmptyPlanets(game), 0);
}

// Byte k of `after` equals byte k of `before` except where `cleared` says what it must be.
template <std::size_t N>
void expectOnlyListedBytesChanged(const std::array<std::uint8_t, N>& before, const std::array<std::uint8_t, N>& after,
                                  const std::map<std::size_t, std::uint8_t>& cleared) {
    // A listed byte must hold its listed value and any other byte its old one. The assertion
    // leaves the function at the first mismatch, so one wrong offset gives one report.
    for (std::size_t k = 0; k < N; ++k) {
        auto it = cleared.find(k);
        ASSERT_EQ(after[k], it != cleared.end() ? it->second : before[k]) << "byte " << k;
    }
}

// Both ends of the range are included. The map is taken by value and returned, so calls can be
// nested, and a later range overwrites earlier entries.
std::map<std::size_t, std::uint8_t> fill(std::map<std::size_t, std::uint8_t> m, std::size_t first, std::size_t last,
                                         std::uint8_t value) {
    for (std::size_t k = first; k <= last; ++k) m[k] = value;
    return m;
}

TEST_F(GameRecordsTest, DeletePlanetKeepsTheNameCharactersAndClearsEverythingFromOffset84) {
    fixture.planets = {PlanetRecord{}, test::makePlanet("Mirax", "THE VELKARI PROVISIONAL GOVERNMENT", 4, -11, 1),
                       test::makePlanet("Oskaven", "Bob", 5, 2, 2)};
    // Random bytes make leftovers visible: in a record that was mostly zeros, a byte that should
    // have been cleared but was not could pass unnoticed. This comes before open() so that the
    // disk holds the same bytes.
    test::fillRandom(fixture.planets[1].bytes, 9);  // every byte, the names' characters included
    open();
    PlanetRecord p = fixture.planets[1];
    DeletePlanet(game, p, 1);
    // Bytes 0 and 42 are the lengths of the two texts. Setting them to 0 empties the texts while
    // their characters stay behind; 84 to 171 are 88 bytes of zeros.
    expectOnlyListedBytesChanged(fixture.planets[1].bytes, p.bytes, fill({{0, 0}, {42, 0}}, 84, 171, 0));
    EXPECT_EQ(onDisk<PlanetRecord>("TWPLAN.DAT").at(1).bytes, p.bytes);
    EXPECT_EQ(onDisk<PlanetRecord>("TWPLAN.DAT").at(2).bytes, fixture.planets[2].bytes);
    EXPECT_FALSE(PlanetInUse(p));
}

TEST_F(GameRecordsTest, ClearShipEmptiesTheThreeTextsAndEveryByteFromOffset88) {
    fixture.ships = {ShipRecord{}, test::makeShip("Sorvek-1", 16, 4, -11, 1), test::makeShip("Arrow", 1, 5, 2, 2)};
    test::fillRandom(fixture.ships[1].bytes, 9);
    open();
    ShipRecord s = fixture.ships[1];
    ClearShip(game, s, 1);
    // Here the length bytes are at 0, 46 and 77, and the zeros run from 88 to 155.
    expectOnlyListedBytesChanged(fixture.ships[1].bytes, s.bytes, fill({{0, 0}, {46, 0}, {77, 0}}, 88, 155, 0));
    EXPECT_EQ(onDisk<ShipRecord>("TWSHIP.DAT").at(1).bytes, s.bytes);
    EXPECT_EQ(onDisk<ShipRecord>("TWSHIP.DAT").at(2).bytes, fixture.ships[2].bytes);
}

TEST_F(GameRecordsTest, DeleteCorpLeavesACreationDateOfEightBlanks) {
    fixture.corps = {CorpRecord{}, test::makeCorp("Traders", "Ann", 1),
                     test::makeCorp("THE VELKARI PROVISIONAL GOVERNMENT", "Kaltor", 2)};
    test::fillRandom(fixture.corps[2].bytes, 9);
    open();
    CorpRecord c = fixture.corps[2];
    DeleteCorp(game, c, 2);
    // The date keeps length 8 at byte 84 with blanks in 85 to 92, so it reads back as eight blanks
    // and not as an empty text. Bytes 94 to 101 are not listed and must therefore survive.
    auto expected = fill(fill({{0, 0}, {42, 0}, {84, 8}, {93, 0}}, 85, 92, ' '), 102, 109, 0);
    expectOnlyListedBytesChanged(fixture.corps[2].bytes, c.bytes, expected);
    EXPECT_EQ(c.createdDate(), "        ");
    EXPECT_EQ(onDisk<CorpRecord>("TWCORP.DAT").at(2).bytes, c.bytes);
    EXPECT_EQ(onDisk<CorpRecord>("TWCORP.DAT").at(1).bytes, fixture.corps[1].bytes);
    EXPECT_FALSE(CorpInUse(c));
}

TEST_F(GameRecordsTest, EachRecordKindFailsWithItsOwnOperationNameAndExitCode) {
    open();
    struct Case {
        std::function<void()> call;
        int exitCode;
        std::string report;
    };
    SectorRecord s;
    PortRecord p;
    PlanetRecord pl;
    ShipRecord sh;
    CorpRecord c;
    // A negative number gives exit code 1 whatever the file, and the report names the operation. A
    // read past the end gives the file's own code instead: 7 for sectors, 6 ports, 5 planets, 8
    // ships, 2 corporations. The reports are regular expressions, hence the escaped brackets and
    // the ".*" that spans the directory.
    const std::vector<Case> cases = {
        {[&] { ReadSector(game, -1, s); }, 1, "Negative Record Number passed to ReadSector\\(\\) - Record #-1"},
        {[&] { WritePort(game, -2, p); }, 1, "Negative Record Number passed to WritePort\\(\\) - Record #-2"},
        {[&] { WritePlanet(game, -3, pl); }, 1, "Negative Record Number passed to WritePlanet\\(\\) - Record #-3"},
        {[&] { ReadShip(game, -4, sh); }, 1, "Negative Record Number passed to ReadShip\\(\\) - Record #-4"},
        {[&] { WriteCorp(game, -5, c); }, 1, "Negative Record Number passed to WriteCorp\\(\\) - Record #-5"},
        {[&] { ReadSector(game, 5, s); }, 7, "READING Record #5, .*TWSECT.DAT"},
        {[&] { ReadPort(game, 5, p); }, 6, "READING Record #5, .*TWPORT.DAT"},
        {[&] { ReadPlanet(game, 5, pl); }, 5, "READING Record #5, .*TWPLAN.DAT"},
        {[&] { ReadShip(game, 5, sh); }, 8, "READING Record #5, .*TWSHIP.DAT"},
        {[&] { ReadCorp(game, 51, c); }, 2, "READING Record #51, .*TWCORP.DAT"},
    };
    const fs::path screen = scratch.path / "screen.txt";
    for (const Case& k : cases) {
        SCOPED_TRACE(k.report);
        captureScreen(screen);
        EXPECT_EQ(test::catchFailure(k.call).exitCode, k.exitCode);
        const auto lines = test::splitLines(test::readFileText(screen));
        // This must stop the test when the count is wrong, since the next check indexes the second
        // line. That line is searched rather than matched whole because other text may surround
        // the pattern.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_TRUE(std::regex_search(lines[1], std::regex(k.report))) << lines[1];
    }
}

}  // namespace
}  // namespace rv
