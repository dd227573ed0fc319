// twmkuniverse: the same bytes for the same seed, and the universe it promises: warps that reach
// every sector from sector 1, FedSpace, nebulae the installer can choose from, records that
// point at each other, the free records asked for, and its refusal to write over a game.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <set>

#include "hostfiles/corpfile.h"
#include "hostfiles/planetfile.h"
#include "hostfiles/recordkinds.h"
#include "hostfiles/sectorfile.h"
#include "hostfiles/shipfile.h"
#include "hostfiles/userfile.h"
#include "navigation/coursesearch.h"
#include "navigation/warparray.h"
#include "race/nebulae.h"
#include "race/raceplayers.h"
#include "support/fixture.h"
#include "tools/toolrun.h"

namespace rv {
namespace {

namespace fs = std::filesystem;
using test::HostFixture;

// Puts the target directory in front of the options and runs the tool from its parent, which must
// exist already. The target itself need not: several tests name one that has not been created.
// args is taken by value because it is changed here.
test::ToolRun twmkuniverse(const fs::path& dir, std::vector<std::string> args) {
    args.insert(args.begin(), dir.string());
    return test::runTool("twmkuniverse", dir.parent_path(), args);
}

TEST(Mkuniverse, TheSameSeedGivesTheSameBytesAnotherSeedOthers) {
    test::TempDir tmp;
    ASSERT_EQ(twmkuniverse(tmp.path / "a", {"--seed", "7"}).exitCode, 0);
    // The same seed in the other spelling, with an equals sign, so this run also shows that both
    // forms are read alike.
    ASSERT_EQ(twmkuniverse(tmp.path / "b", {"--seed=7"}).exitCode, 0);
    ASSERT_EQ(twmkuniverse(tmp.path / "c", {"--seed", "8"}).exitCode, 0);
    const auto a = test::gameFileBytes(tmp.path / "a");
    const auto b = test::gameFileBytes(tmp.path / "b");
    const auto c = test::gameFileBytes(tmp.path / "c");
    EXPECT_EQ(a, b);
    // The message file and the journal are not compared, because a new universe holds one fixed
    // placeholder message and an empty journal whatever the seed.
    for (const char* name : {"TWUSER.DAT", "TWSHIP.DAT", "TWPLAN.DAT", "TWSECT.DAT", "TWPORT.DAT", "TWCORP.DAT"})
        EXPECT_NE(a.at(name), c.at(name)) << name;
    // Each settings file names its own directory, closed by the system's separator.
    for (const char* d : {"a", "b"})
        EXPECT_NE(test::readFileText(tmp.path / d / "RAVUVADU.INI").find("PathToTW=" + (tmp.path / d / "").string() + "\r\n"),
                  std::string::npos);
}

// --- the promises of the universe ---------------------------------------------------------

std::vector<std::int16_t> warpsOf(const SectorRecord& s) {
    // A zero marks an empty slot. Zeros are skipped wherever they stand, so the result keeps slot
    // order but hides gaps; expectWarps looks for gaps by comparing its size with CountWarps.
    std::vector<std::int16_t> w;
    for (std::int16_t t : s.warps())
        if (t != 0) w.push_back(t);
    return w;
}

// Searches all the slots, empty ones included, so t must be a real sector number: 0 would match an
// empty slot.
bool leadsTo(const SectorRecord& s, std::int16_t t) {
    const auto w = s.warps();
    return std::find(w.begin(), w.end(), t) != w.end();
}

// The lane sectors as the installer finds them: the eight shortest courses between sector 1
// and the special sectors.
std::set<int> laneSectors(const HostFixture& g) {
    WarpArray table;
    // Rows are indexed by sector number, with row 0 left blank. Slots count from 1 in the record
    // and from 0 in the table, hence the slot - 1 below.
    table.entries.assign(g.sectors.size(), WarpEntry{});
    table.sectorCount = g.config.sectorCount();
    for (std::size_t s = 1; s < g.sectors.size(); ++s)
        for (int slot = 1; slot <= kWarpSlots; ++slot)
            table.entries[s][static_cast<std::size_t>(slot - 1)] = static_cast<std::uint16_t>(g.sectors[s].warp(slot));
    const int s1 = g.config.specialSector1(), s2 = g.config.specialSector2(), s3 = g.config.specialSector3();
    // Four pairs of ends, each searched in both directions, because one-way warps can make the way
    // back run through other sectors.
    const int courses[8][2] = {{1, s1}, {s1, 1}, {s1, s2}, {s2, s1}, {s1, s3}, {s3, s1}, {s2, s3}, {s3, s2}};
    std::set<int> lane;
    CourseSearch search;
    for (const auto& c : courses) {
        CourseArray course{};
        const int hops = searchCourse(table, c[0], c[1], kMaxCourseHops, course, search);
        EXPECT_GT(hops, 0) << c[0] << " to " << c[1];
        // A course of h hops visits h + 1 sectors, stored from index 1: three hops fill entries 1
        // to 4. FedSpace sectors are left out, and the set merges sectors that several courses
        // share.
        for (int i = 1; i <= hops + 1; ++i)
            if (!isFedSpaceSector(g.config, course[static_cast<std::size_t>(i)])) lane.insert(course[static_cast<std::size_t>(i)]);
    }
    return lane;
}

void expectWarps(const HostFixture& g) {
    const int n = g.config.sectorCount();
    // Record 0 is the extra one, so a sector number serves directly as an index. The loops below
    // rely on this size.
    ASSERT_EQ(g.sectors.size(), static_cast<std::size_t>(n) + 1);
    int warps = 0, twoWay = 0, oneWay = 0, deadEnds = 0;
    for (int s = 1; s <= n; ++s) {
        const SectorRecord& r = g.sectors[static_cast<std::size_t>(s)];
        const std::vector<std::int16_t> w = warpsOf(r);
        ASSERT_GE(w.size(), 1u) << "sector " << s;
        EXPECT_EQ(CountWarps(r), static_cast<int>(w.size())) << "sector " << s << ": an empty slot before a warp";
        EXPECT_EQ(std::set<std::int16_t>(w.begin(), w.end()).size(), w.size()) << "sector " << s;
        for (std::int16_t t : w) {
            // This has to be an ASSERT, because t is used as an index on the next lines. It also
            // rejects a sector that warps to itself.
            ASSERT_TRUE(t >= 1 && t <= n && t != s) << "sector " << s << " warp " << t;
            ++warps;
            // The counts are of single warps, not pairs: a link open both ways adds two to twoWay,
            // one from each end. The two counts together always equal warps.
            if (leadsTo(g.sectors[static_cast<std::size_t>(t)], static_cast<std::int16_t>(s))) ++twoWay;
            else ++oneWay;
        }
        if (w.size() == 1) ++deadEnds;
    }
    EXPECT_GT(oneWay, 0);
    EXPECT_GT(deadEnds, 0);
    // Integer arithmetic: with 1000 warps the limit is 800, so at least 801 must lead both ways.
    EXPECT_GT(twoWay, warps * 4 / 5);   // mostly two-way

    // A breadth-first walk from sector 1. A sector is marked when it is queued, not when it is
    // taken out, so it is queued and counted once even if many warps lead to it. count starts at 1
    // for sector 1 itself.
    std::vector<bool> reached(static_cast<std::size_t>(n) + 1, false);
    std::deque<int> queue{1};
    reached[1] = true;
    int count = 1;
    while (!queue.empty()) {
        const int s = queue.front();
        queue.pop_front();
        for (std::int16_t t : warpsOf(g.sectors[static_cast<std::size_t>(s)]))
            if (!reached[static_cast<std::size_t>(t)]) {
                reached[static_cast<std::size_t>(t)] = true;
                ++count;
                queue.push_back(t);
            }
    }
    EXPECT_EQ(count, n) << "sectors reachable from sector 1";

    // The set drops duplicates, so a size of 3 shows that the special sectors are all different.
    const std::set<int> specials{g.config.specialSector1(), g.config.specialSector2(), g.config.specialSector3()};
    EXPECT_EQ(specials.size(), 3u);
    for (int s : specials) EXPECT_TRUE(s > 10 && s <= n) << s;
}

// Groups the sectors by nebula name and then sorts the nebulae by two things: whether they touch a
// lane, and how many planets they hold.
void expectNebulae(const HostFixture& g) {
    std::set<std::string> table;
    for (const char* name : kNebulaNames) table.insert(name);
    std::map<std::string, std::vector<int>> nebulae;
    for (std::size_t s = 1; s < g.sectors.size(); ++s)
        if (!g.sectors[s].nebula().empty()) nebulae[g.sectors[s].nebula()].push_back(static_cast<int>(s));
    std::map<int, int> planetsIn;
    // Free planet records are skipped, so a sector number left in one cannot count as a planet.
    for (std::size_t p = 1; p < g.planets.size(); ++p)
        if (PlanetInUse(g.planets[p])) ++planetsIn[g.planets[p].sectorNumber()];

    const std::set<int> lane = laneSectors(g);
    ASSERT_FALSE(lane.empty());
    int crossingLane = 0, free = 0, onePlanet = 0;
    for (const auto& [name, sectors] : nebulae) {
        EXPECT_TRUE(table.count(name)) << name;
        EXPECT_LT(sectors.size(), 256u) << name;
        int planets = 0;
        bool onLane = false;
        for (int s : sectors) {
            EXPECT_FALSE(isFedSpaceSector(g.config, s)) << name << " sector " << s;
            planets += planetsIn[s];
            onLane = onLane || lane.count(s) > 0;
        }
        // The bool adds one per nebula however many of its sectors are on the lane. One off the
        // lane without planets counts as free; one with a single planet counts in onePlanet, on
        // the lane or off it.
        crossingLane += onLane;
        free += !onLane && planets == 0;
        onePlanet += planets == 1;
    }
    EXPECT_EQ(crossingLane, 1);
    EXPECT_GE(free, 3);   // nebulae the installer may choose
    EXPECT_GE(onePlanet, 2);
}

// An owner of 0 is nobody, a positive one is a player number, and a corporation c is stored as -10
// - c, so -11 is corporation 1. Values from -1 to -10 give a number below 1 and are refused.
// g.corps must hold kCorpCount + 1 records, which expectRecords asserts before it calls this.
bool validOwner(const HostFixture& g, std::int16_t owner, bool nobodyAllowed) {
    if (owner == 0) return nobodyAllowed;
    if (owner > 0) return static_cast<std::size_t>(owner) < g.users.size() && UserInUse(g.users[static_cast<std::size_t>(owner)]);
    const int corp = -owner - 10;
    return corp >= 1 && corp <= kCorpCount && CorpInUse(g.corps[static_cast<std::size_t>(corp)]);
}

void expectRecords(const HostFixture& g, int players, int ships, int planets, int corps, int free) {
    const ConfigRecord& c = g.config;
    ASSERT_EQ(g.users.size(), static_cast<std::size_t>(c.userCount()) + 1);
    ASSERT_EQ(g.ships.size(), static_cast<std::size_t>(c.shipCount()) + 1);
    ASSERT_EQ(g.planets.size(), static_cast<std::size_t>(c.planetCount()) + 1);
    ASSERT_EQ(g.ports.size(), static_cast<std::size_t>(c.portCount()) + 1);
    ASSERT_EQ(g.corps.size(), static_cast<std::size_t>(kCorpCount) + 1);
    // Counts from record 1, as record 0 stands for nothing. The size checks above make sure there
    // is a record 0 to step over.
    auto inUse = [](const auto& records, auto test) {
        return static_cast<int>(std::count_if(records.begin() + 1, records.end(), test));
    };
    EXPECT_EQ(inUse(g.users, UserInUse), players);
    // The free count applies to players, ships and planets separately: with 40 planets in use and
    // 20 free, planetCount must be 60.
    EXPECT_EQ(c.userCount() - players, free);
    EXPECT_EQ(inUse(g.ships, ShipInUse), ships);
    EXPECT_EQ(c.shipCount() - ships, free);
    EXPECT_EQ(inUse(g.planets, PlanetInUse), planets);
    EXPECT_EQ(c.planetCount() - planets, free);
    EXPECT_EQ(inUse(g.corps, CorpInUse), corps);

    // Players fly their own ships in their own sectors; nobody is of the race.
    for (std::size_t u = 1; u < g.users.size(); ++u) {
        const UserRecord& p = g.users[u];
        if (!UserInUse(p)) continue;
        EXPECT_FALSE(aliasHoldsRaceWord(p, RaceWordCase::Any)) << p.alias();
        const std::int16_t k = p.shipNumber();
        // Must stop the check on failure, because k is the index of the ship read next. The lines
        // after it test the link from the other side: the ship must name this player as owner and
        // be in the same sector.
        ASSERT_TRUE(k >= 1 && k <= c.shipCount()) << "player " << u;
        const ShipRecord& s = g.ships[static_cast<std::size_t>(k)];
        EXPECT_TRUE(ShipInUse(s));
        EXPECT_EQ(s.ownerId(), static_cast<std::int16_t>(u));
        EXPECT_EQ(s.sectorNumber(), p.sectorNumber());
        EXPECT_TRUE(p.corpNumber() == 0 || CorpInUse(g.corps[p.corpNumber()])) << "player " << u;
        EXPECT_LE(p.lastOnDay(), c.currentDay());
    }
    int limpets = 0;
    for (std::size_t k = 1; k < g.ships.size(); ++k) {
        const ShipRecord& s = g.ships[k];
        if (!ShipInUse(s)) continue;
        // Ships may belong to a player or a corporation, but a ship in use must have an owner.
        // Planets below may belong to nobody.
        EXPECT_TRUE(validOwner(g, s.ownerId(), false)) << "ship " << k;
        EXPECT_LT(s.shipClass(), 20);
        EXPECT_LE(s.sectorNumber(), c.sectorCount());
        // Each hold is either empty or carries one of the three goods, so the four counts must add
        // up to the total.
        EXPECT_EQ(s.holds(), s.emptyHolds() + s.fuelOreHolds() + s.organicsHolds() + s.equipmentHolds());
        if (s.limpetOwner() == 0) continue;
        ++limpets;
        EXPECT_TRUE(validOwner(g, s.limpetOwner(), false)) << "ship " << k;
        // A ship may not carry a limpet of its own owner.
        EXPECT_NE(s.limpetOwner(), s.ownerId());
    }
    EXPECT_GE(limpets, 2);
    std::map<int, int> planetsIn;
    for (std::size_t k = 1; k < g.planets.size(); ++k) {
        const PlanetRecord& p = g.planets[k];
        if (!PlanetInUse(p)) continue;
        EXPECT_TRUE(validOwner(g, p.ownerId(), true)) << "planet " << k;
        EXPECT_FALSE(isFedSpaceSector(c, p.sectorNumber())) << "planet " << k;
        EXPECT_LE(p.sectorNumber(), c.sectorCount());
        // The count is raised before it is compared, so the planet that takes a sector over the
        // limit is the one that fails.
        EXPECT_LE(++planetsIn[p.sectorNumber()], c.maxPlanetsPerSector());
    }
    int fighters = 0, mines = 0;
    for (std::size_t s = 1; s < g.sectors.size(); ++s) {
        const SectorRecord& r = g.sectors[s];
        const std::int32_t port = r.portNumber();
        // Zero means no port. Other values are checked against the port count first, because they
        // index g.ports just below.
        if (port != 0) {
            ASSERT_TRUE(port >= 1 && port <= c.portCount()) << "sector " << s;
            EXPECT_EQ(g.ports[static_cast<std::size_t>(port)].inUse(), 1);
            EXPECT_FALSE(g.ports[static_cast<std::size_t>(port)].name().empty());
        }
        // The owner matters only where there are fighters, and in the same way for mines below; an
        // empty sector's owner field is not checked.
        if (r.fighters() > 0) {
            ++fighters;
            EXPECT_TRUE(validOwner(g, r.fightersOwner(), false)) << "sector " << s;
        }
        if (r.armidMines() > 0 || r.limpetMines() > 0) {
            ++mines;
            EXPECT_TRUE(validOwner(g, r.minesOwner(), false)) << "sector " << s;
        }
        if (isFedSpaceSector(c, static_cast<std::int32_t>(s))) {
            EXPECT_EQ(r.fighters() + r.armidMines() + r.limpetMines(), 0) << "sector " << s;
        }
    }
    EXPECT_NE(g.sectors[1].portNumber(), 0);
    EXPECT_GT(fighters, 0);
    EXPECT_GT(mines, 0);

    // Asserted before messages[0] is read, which an empty file would not have.
    ASSERT_EQ(g.messages.size(), 1u);   // the placeholder alone
    EXPECT_EQ(g.messages[0].toUser(), 1);
    EXPECT_EQ(g.messages[0].fromUser(), 0);
    EXPECT_EQ(g.messages[0].text(), "");
    EXPECT_TRUE(g.journal.empty());
}

// One command line and the counts it must produce. free is the number of unused records expected
// in each of the player, ship and planet files.
struct UniverseCase {
    std::vector<std::string> args;
    int players, ships, planets, corps, free;
};

TEST(Mkuniverse, KeepsItsPromisesAtEverySize) {
    // Options left out fall back to defaults, and the ship default follows the players: 24 ships
    // for 20 players, 60 for 50. The last case asks for no free records, so those files must be
    // exactly full.
    const UniverseCase cases[] = {
        {{}, 20, 24, 40, 5, 20},
        {{"--sectors", "100", "--seed", "3"}, 20, 24, 40, 5, 20},
        {{"--sectors", "5000", "--seed", "11"}, 20, 24, 40, 5, 20},
        {{"--sectors", "300", "--players", "30", "--ships", "41", "--planets", "70", "--corps", "9", "--free", "7"},
         30, 41, 70, 9, 7},
        {{"--sectors", "300", "--free", "0", "--corps", "50", "--players", "50"}, 50, 60, 40, 50, 0},
    };
    for (const UniverseCase& c : cases) {
        test::TempDir tmp;
        const test::ToolRun run = twmkuniverse(tmp.path / "game", c.args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // Adds the tool's own output to failures reported from the helpers, which do not know
        // which case they are checking.
        SCOPED_TRACE(run.out);
        const HostFixture g = test::readGameFiles(tmp.path / "game");
        for (const GameFileKind& kind : gameFileKinds())
            EXPECT_TRUE(fs::exists(tmp.path / "game" / kind.fileName)) << kind.fileName;
        expectWarps(g);
        expectNebulae(g);
        expectRecords(g, c.players, c.ships, c.planets, c.corps, c.free);
        EXPECT_EQ(g.config.currentDay(), 10000);
        EXPECT_LE(g.config.startDay(), g.config.currentDay());
    }
}

TEST(Mkuniverse, RefusesADirectoryThatHoldsAGameUnlessForced) {
    test::TempDir tmp;
    const fs::path game = tmp.path / "game";
    ASSERT_EQ(twmkuniverse(game, {}).exitCode, 0);
    const auto first = test::gameFileBytes(game);

    // A different seed, so if the tool wrote anyway the bytes would change and the comparison with
    // the first run would show it.
    test::ToolRun run = twmkuniverse(game, {"--seed", "2"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("already holds TWCFIG.DAT"), std::string::npos) << run.err;
    EXPECT_EQ(test::gameFileBytes(game), first);

    // One game file in lower case is a game too.
    const fs::path other = tmp.path / "other";
    fs::create_directories(other);
    test::writeFileText(other / "twuser.dat", "x");
    run = twmkuniverse(other, {});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("twuser.dat"), std::string::npos) << run.err;
    EXPECT_EQ(test::readFileText(other / "twuser.dat"), "x");

    // Forced, it writes the new universe and clears what an installation left.
    test::writeFileText(game / "RAVUVADU.UI", "1 Vesta\r\n");
    test::writeFileText(game / "fedspace.dat", "12\r\n");
    run = twmkuniverse(game, {"--seed", "2", "--force"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Shows that the forced run really replaced the game and did not merely exit with 0.
    EXPECT_NE(test::gameFileBytes(game).at("TWSECT.DAT"), first.at("TWSECT.DAT"));
    EXPECT_FALSE(fs::exists(game / "RAVUVADU.UI"));
    EXPECT_FALSE(fs::exists(game / "fedspace.dat"));
    run = twmkuniverse(other, {"--force"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The old lower-case name must be gone, or a case-sensitive file system would hold two player
    // files. fs::exists could not tell on a system that ignores case, since it would find
    // TWUSER.DAT under this name.
    EXPECT_FALSE(test::holdsName(other, "twuser.dat"));
    // The one byte written above would leave a remainder, so this shows that the old content is
    // gone and only whole records are left.
    EXPECT_EQ(test::readFileBytes(other / "TWUSER.DAT").size() % UserRecord::size, 0u);
}

}  // namespace
}  // namespace rv
