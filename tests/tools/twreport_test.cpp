// twreport: a game without the race, and a small game holding the race's players, territory,
// planets, defences, limpets, messages and journal entries beside a human player's.
#include <gtest/gtest.h>

#include "support/fixture.h"
#include "tools/toolrun.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRaceCorp = "THE VELKARI PROVISIONAL GOVERNMENT";
constexpr std::int16_t kRaceCode = -12;   // corporation record 2

TEST(Twreport, SaysTheRaceIsNotInstalledAndWritesNothing) {
    test::TempDir tmp;
    const fs::path game = tmp.path / "game";
    // A newly made universe holds nothing of the race. The report is then run from the parent
    // directory with a relative name, which it prints as given.
    ASSERT_EQ(test::runTool("twmkuniverse", tmp.path, {game.string(), "--sectors", "300"}).exitCode, 0);
    const auto before = test::gameFileBytes(game);
    const test::ToolRun run = test::runTool("twreport", tmp.path, {"game"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out,
              "THE RAVUVADU are not installed in game\n"
              "(no VELKARI player, no race corporation, no Morvath Drift sector and no race planet; game day 10000)\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(test::gameFileBytes(game), before);
}

// A last day on that lies past the config's current day marks a player sitting out: 1002 against
// day 1000 is reported as "out until day 1002".
UserRecord player(const std::string& realName, const std::string& alias, std::int16_t lastOnDay, std::int16_t turns,
                  std::int16_t sector, std::int16_t ship, std::uint8_t deaths) {
    UserRecord u = test::makePlayer(realName, alias, lastOnDay, turns);
    u.setSectorNumber(sector);
    u.setShipNumber(ship);
    u.setTimesKilled(deaths);
    return u;
}

// Kills are kept on the ship, so the players' kills column comes from the ship flown: VELKARI1
// shows Sorvek-1's 7, and VELKARI2, who has no ship, shows 0.
ShipRecord ship(const std::string& name, std::uint8_t shipClass, std::int16_t sector, std::int16_t owner,
                std::int16_t kills, std::int16_t limpetOwner) {
    ShipRecord s = test::makeShip(name, shipClass, sector, owner);
    s.setKills(kills);
    s.setLimpetOwner(limpetOwner);
    return s;
}

PlanetRecord planet(const std::string& name, const std::string& creator, std::int16_t sector, std::int16_t owner,
                    std::uint8_t planetClass, std::uint8_t citadel, std::int32_t fighters) {
    PlanetRecord p = test::makePlanet(name, creator, sector, owner);
    p.setPlanetClass(planetClass);
    p.setCitadelLevel(citadel);
    p.setFighters(fighters);
    return p;
}

// The sectors all warp to 1, which is enough for a listing that shows no warps.
SectorRecord sector(const std::string& nebula, const std::string& beacon, const test::SectorDefences& d = {}) {
    SectorRecord s = test::makeSector({1}, nebula, beacon);
    test::setDefences(s, d);
    return s;
}

TEST(Twreport, ReportsWhatTheRaceHoldsAndHasDone) {
    test::TempDir dir;
    test::HostFixture f;
    f.config = test::makeConfig(1000);
    f.users = {UserRecord{},
               player("Jane Trader", "Starhawk", 1000, 100, 7, 2, 0),
               player("Ta Morev", "VELKARI1", 999, 40, 5, 1, 1),
               player("Ilmar Tost", "VELKARI2", 1002, 0, 0, 0, 2),   // killed, sitting out
               player("Sam Miner", "Dust Devil", 1000, 10, 3, 3, 0)};
    f.corps = {CorpRecord{}, test::makeCorp("Galactic Guild", "Starhawk"), test::makeCorp(kRaceCorp, "Ta Morev")};
    // These numbers are indexes into f.corps, 2 for the race's corporation and 1 for the humans';
    // player() doesn't set them.
    for (std::size_t u : {2, 3}) f.users[u].setCorpNumber(2);
    for (std::size_t u : {1, 4}) f.users[u].setCorpNumber(1);
    // Two ships carry limpets, one of the race's and one of a human's, so the reported count of 1
    // shows that the limpet's owner is checked.
    f.ships = {ShipRecord{},
               ship("Sorvek-1", 5, 5, kRaceCode, 7, 0),
               ship("Lucky Strike", 1, 7, 1, 0, kRaceCode),   // tagged by the race
               ship("Old Wake", 2, 3, 4, 0, 1)};              // tagged by a human
    // Sector 4 is territory without defences, so the report has 3 sectors of territory but 2 with
    // fighters and mines. The sums are 1,000,000 + 1,000 fighters, 250 + 50 armid and 20 + 10
    // limpet mines; those in sector 7 belong to owner 1 and are left out.
    f.sectors = {SectorRecord{},
                 sector("", ""),
                 sector("", ""),
                 sector("Vesta", ""),
                 sector("Morvath Drift", "< VELKARI SPACE >"),
                 sector("Morvath Drift", "< VELKARI HOME SECTOR >", {1000000, kRaceCode, 250, 20, kRaceCode, 0}),
                 sector("Morvath Drift", "< VELKARI SPACE >", {1000, kRaceCode, 50, 10, kRaceCode, 0}),
                 sector("", "", {300, 1, 20, 5, 1, 1})};
    // Its owner and creator are the race's but the record isn't in use, so the report must give
    // two planets and not three.
    PlanetRecord deleted = planet("GONE", kRaceCorp, 5, kRaceCode, 0, 0, 0);
    deleted.setInUse(0);
    // "Captured" was made by a human and lies outside the territory, yet it is listed: the owner
    // decides, not the creator or the place.
    f.planets = {PlanetRecord{},
                 planet("MIRAX", kRaceCorp, 5, kRaceCode, 5, 6, 1000000),
                 planet("Captured", "Starhawk", 7, kRaceCode, 0, 2, 0),
                 planet("Terra", "Starhawk", 7, 1, 1, 3, 500),
                 deleted};
    MessageRecord unused = test::makeMessage(0, 0, "");
    // Records 1 to 3 make up the reported 3: senders 0, -2 and race player 2, writing to players 1
    // and 4. Record 0 is addressed to player 1 as well and isn't counted. The last ones drop out
    // by their recipient or by their human sender.
    f.messages = {test::makeMessage(1, 0, ""),
                  test::makeMessage(1, 0, "~GTa Morev~c CAPTURED the planet"),   // notices: counted
                  test::makeMessage(4, -2, "Your fighters ..."),
                  test::makeMessage(1, 2, "Nice try human"),
                  test::makeMessage(2, 0, "to a race player"),                   // not counted
                  test::makeMessage(1, 4, "from a human"),
                  unused,
                  test::makeMessage(99, 0, "to no player")};
    // All three entries are counted, and the two that hold a race player's name give the "2 naming
    // the race".
    f.journal = {test::makeJournalEntry("~GTa Morev~c attacked someone"), test::makeJournalEntry("~GIlmar Tost~c was blasted"),
                 test::makeJournalEntry("Starhawk says hello")};
    test::writeHostDirectory(f, dir.path);
    const auto before = test::gameFileBytes(dir.path);

    const test::ToolRun run = test::runTool("twreport", dir.path, {dir.path.string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The whole output is compared as one string, so column widths, blank lines and thousands
    // separators are part of what is checked.
    EXPECT_EQ(run.out,
              "THE RAVUVADU in " + dir.path.string() + ", game day 1000\n"
              "Corporation: THE VELKARI PROVISIONAL GOVERNMENT (record 2, owner code -12)\n"
              "\n"
              "Players: 2\n"
              "  alias      name         turns kills deaths sector  ship\n"
              "  VELKARI1   Ta Morev        40     7      1      5  Sorvek-1 (Corporate FlagShip)\n"
              "  VELKARI2   Ilmar Tost       0     0      2      0  no ship, out until day 1002\n"
              "\n"
              "Territory: 3 sectors of Morvath Drift; home sector 5\n"
              "    4 5 6\n"
              "\n"
              "Planets: 2\n"
              "  MIRAX                sector    5  class V  citadel level 6  fighters 1,000,000\n"
              "  Captured             sector    7  class M  citadel level 2  fighters 0\n"
              "\n"
              "Fighters: 1,001,000 in 2 sectors\n"
              "Mines: 300 armid and 30 limpet in 2 sectors\n"
              "Ships carrying the race's limpet mines: 1\n"
              "Messages to human players from the race: 3\n"
              "Journal entries: 3 (2 naming the race)\n");
    EXPECT_EQ(test::gameFileBytes(dir.path), before);

    // A game file that cannot be read: the file layer's report on standard error, exit code 1.
    fs::remove(dir.path / "TWSHIP.DAT");
    // The run's empty standard output shows that no partial report is printed when a file can't be
    // read.
    const test::ToolRun failed = test::runTool("twreport", dir.path, {dir.path.string()});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(failed.out, "");
    EXPECT_NE(failed.err.find("TWSHIP.DAT"), std::string::npos) << failed.err;
}

}  // namespace
}  // namespace rv
