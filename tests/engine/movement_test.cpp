// How an alien moves, played in-process on small universes whose sectors hold nothing to
// fight: the turn rules of the legs and of roaming, the choice of a roaming step, the random
// jump when boxed in, and the limpet hunt.
#include <gtest/gtest.h>

#include <set>

#include "alienday.h"
#include "engine/movement.h"
#include "hostfiles/sectorfile.h"

namespace rv {
namespace {

using test::shown;

// Two-way links along from, from + 1, ..., to.
std::vector<std::pair<std::int16_t, std::int16_t>> chain(std::int16_t from, std::int16_t to) {
    std::vector<std::pair<std::int16_t, std::int16_t>> links;
    for (std::int16_t s = from; s < to; ++s) links.push_back({s, static_cast<std::int16_t>(s + 1)});
    return links;
}

struct MovementTest : test::AlienDayTest {
    // The alien (player 1) and its Merchant Cruiser (ship 1, 3 turns per warp) in sector `at`.
    void placeAlien(std::int16_t at, std::int16_t turns, std::uint8_t shipClass = 1) {
        fixture.users = {UserRecord{}, test::racePlayer("Kaltor   ", at, 1, turns, 999), test::humanPlayer("Ann", 31)};
        fixture.ships = {ShipRecord{}, test::makeShip("Sorvek-1", shipClass, at, test::kRaceCode, 41)};
    }
    void openWithAlien() {
        open();
        takeAlien(1);
    }
    std::vector<std::string> alienLines() { return test::linesWith(screenLines(), "Kaltor"); }
    std::vector<std::string> warps() { return test::linesWith(screenLines(), " warps to sector "); }
};

std::string warpLine(int sector, int turns) {
    return shown("    \xAF Kaltor warps to sector " + std::to_string(sector) + ", " + std::to_string(turns) +
                 " turns left...");
}

// ---- Legs along a course ---------------------------------------------------------------

TEST_F(MovementTest, TheWayHomePaysForTheWholeCourseBeforeEveryHop) {
    // 4 hops home at 3 turns a warp need 15 turns before each: 20, then 17, then 14 is short.
    fixture.sectors = test::makeUniverse(40, chain(11, 15));
    placeAlien(15, 20);
    openWithAlien();
    EXPECT_FALSE(ReturnHome(*run, alien(1)));

    EXPECT_EQ(alienLines(), (std::vector<std::string>{
                                warpLine(14, 17), warpLine(13, 14),
                                shown("  \xAF Kaltor did not have enough turns to get home...")}));
    const UserRecord alien = user(1);
    EXPECT_EQ(alien.sectorNumber(), 13);
    EXPECT_EQ(alien.turnsLeft(), 14);
    EXPECT_TRUE(IsSectorExplored(game.config, 14, alien));
    EXPECT_TRUE(IsSectorExplored(game.config, 13, alien));
    EXPECT_FALSE(IsSectorExplored(game.config, 12, alien));
    EXPECT_EQ(ship(1).sectorNumber(), 13);
}

TEST_F(MovementTest, WithNoCourseHomeTheLegEndsWithItsLineAndNothingMoves) {
    fixture.sectors = test::makeUniverse(40, chain(11, 15));  // sector 30 leads nowhere
    placeAlien(30, 100);
    openWithAlien();
    EXPECT_FALSE(ReturnHome(*run, alien(1)));
    EXPECT_FALSE(test::linesWith(screenLines(), "No path available").empty());
    EXPECT_EQ(alienLines(), (std::vector<std::string>{shown("  \xAF Kaltor did not have enough turns to get home...")}));
    EXPECT_EQ(user(1).bytes, fixture.users[1].bytes);
    EXPECT_EQ(ship(1).bytes, fixture.ships[1].bytes);
}

TEST_F(MovementTest, AnEncounterThatSendsTheAlienHomeDoesNotEndTheLeg) {
    // The first sector of the course holds an undefended human planet: the alien claims it and
    // is recorded at home, yet the leg goes on with the course's next sector, as a jump.
    settings.AllowClaimPlanets = true;
    settings.AllowDestroyPlanets = false;
    fixture.sectors = test::makeUniverse(40, chain(11, 15));
    fixture.planets = {PlanetRecord{}, test::makePlanet("Outpost", "Ann", 14, 2, 61)};
    placeAlien(15, 100);
    openWithAlien();
    EXPECT_FALSE(ReturnHome(*run, alien(1)));

    EXPECT_EQ(warps(), (std::vector<std::string>{warpLine(14, 97), warpLine(13, 94), warpLine(12, 91),
                                                 warpLine(11, 88)}));
    EXPECT_EQ(test::readRecords<PlanetRecord>(dir.path / "TWPLAN.DAT").at(1).ownerId(), test::kRaceCode);
    EXPECT_EQ(user(1).sectorNumber(), 11);
}

TEST_F(MovementTest, WithoutPathCalculationsALegIsOneWarpStraightToItsTarget) {
    settings.EnablePathCalculations = false;
    fixture.sectors = test::makeUniverse(40, chain(11, 15));
    placeAlien(15, 20);
    openWithAlien();
    EXPECT_FALSE(ReturnHome(*run, alien(1)));
    EXPECT_EQ(alienLines(), (std::vector<std::string>{warpLine(11, 17)}));
    EXPECT_EQ(user(1).sectorNumber(), 11);
}

TEST_F(MovementTest, TheLegHomeAfterRoamingPaysOneWarpAtATime) {
    // 20 turns roam no step (20 div 3 - 6 = 0); 7 hops home at 3 turns a warp: six warps.
    fixture.sectors = test::makeUniverse(40, chain(11, 18));
    placeAlien(18, 20);
    openWithAlien();
    EXPECT_FALSE(Roam(*run, alien(1)));

    std::vector<std::string> expected = {shown("\xAF Kaltor goes hunting..."),
                                         shown("  \xAF Kaltor has 20 turns left;  Attempting to get home...")};
    for (int s = 17, t = 17; s >= 12; --s, t -= 3) expected.push_back(warpLine(s, t));
    expected.push_back(shown("  \xAF Kaltor did not have enough turns to get home..."));
    EXPECT_EQ(alienLines(), expected);
    EXPECT_EQ(user(1).sectorNumber(), 12);
    EXPECT_EQ(user(1).turnsLeft(), 2);
}

// ---- Roaming ---------------------------------------------------------------------------

struct RoamCase {
    std::int16_t turns;
    int steps;  // roaming steps: turns div 3 - 6, none when that is not above 0
};

void PrintTo(const RoamCase& c, std::ostream* os) { *os << c.turns << " turns"; }

struct RoamTurnsTest : MovementTest, ::testing::WithParamInterface<RoamCase> {};

TEST_P(RoamTurnsTest, RoamsForTheTurnsBeyondSixWarpsThenHeadsHome) {
    // A ring of 31 sectors: the alien never meets an explored sector, so every step is taken.
    auto links = chain(11, 41);
    links.push_back({41, 11});
    fixture.sectors = test::makeUniverse(41, links);
    placeAlien(14, GetParam().turns);
    openWithAlien();
    EXPECT_FALSE(Roam(*run, alien(1)));

    const auto lines = screenLines();
    EXPECT_EQ(test::linesWith(lines, "selects a warp").size(), static_cast<std::size_t>(GetParam().steps));
    const int left = GetParam().turns - 3 * GetParam().steps;
    EXPECT_EQ(test::linesWith(lines, shown("  \xAF Kaltor has " + std::to_string(left) +
                                           " turns left;  Attempting to get home...")).size(), 1u)
        << "the leg home starts with what roaming left";
    // Roaming ends 27 steps round the ring, 1 or 7 hops from home; the leg home then takes at
    // most six warps, so the alien ends at home or on its way there with 3 turns spent per warp.
    const UserRecord alien = user(1);
    EXPECT_EQ((left - alien.turnsLeft()) % 3, 0);
    EXPECT_LE(left - alien.turnsLeft(), 18);
    EXPECT_EQ(ship(1).sectorNumber(), alien.sectorNumber());
}

INSTANTIATE_TEST_SUITE_P(Turns, RoamTurnsTest, ::testing::Values(RoamCase{100, 27}, RoamCase{20, 0}, RoamCase{10, 0}),
                         [](const auto& info) { return "turns" + std::to_string(info.param.turns); });

TEST_F(MovementTest, ARoamingStepShowsTheWarpsAndSavesBothRecords) {
    fixture.sectors = test::makeUniverse(40, {{20, 21}, {20, 22}});
    placeAlien(20, 50);
    fixture.users[1].bytes[UserLayout::exploredSectors.offset + 2] = 0x08;  // sector 21 explored
    openWithAlien();
    const std::int32_t t = SelectWarp(*run, alien(1));

    EXPECT_EQ(t, 22) << "the unexplored warp is preferred";
    EXPECT_EQ(alienLines(), (std::vector<std::string>{shown("  \xAF Kaltor selects a warp:  21 (22)"),
                                                      warpLine(22, 47)}));
    const UserRecord alien = user(1);
    EXPECT_EQ(alien.sectorNumber(), 22);
    EXPECT_EQ(alien.turnsLeft(), 47);
    EXPECT_TRUE(IsSectorExplored(game.config, 22, alien));
    EXPECT_EQ(ship(1).sectorNumber(), 22);
}

// ---- The choice of a roaming step -------------------------------------------------------

TEST_F(MovementTest, ALoneWarpIsTakenEvenIntoFedSpace) {
    settings.AllowFedSpace = false;
    fixture.sectors = test::makeUniverse(40, {{20, 5}});
    fixture.sectors[5].setWarp(2, 6);  // sector 5 has more warps; sector 20 only the one
    placeAlien(20, 50);
    openWithAlien();
    ReadSector(game, 20, game.sector);
    EXPECT_EQ(PickNextWarp(*run, alien(1)), 5);
}

TEST_F(MovementTest, UnexploredWarpsOutsideFedSpaceAndTheLanesArePreferred) {
    fixture.sectors = test::makeUniverse(40, {{20, 21}, {20, 5}, {20, 30}, {20, 22}});
    placeAlien(20, 50);
    fixture.users[1].bytes[UserLayout::exploredSectors.offset + 2] = 0x08;  // sector 21 explored
    openWithAlien();
    nav.lanes = {30};
    ReadSector(game, 20, game.sector);

    auto choices = [&](bool allowFedSpace) {
        settings.AllowFedSpace = allowFedSpace;
        std::set<std::int32_t> seen;
        for (std::uint64_t seed = 1; seed <= 30; ++seed) {
            seedRandomWith(seed);
            seen.insert(PickNextWarp(*run, alien(1)));
        }
        return seen;
    };
    EXPECT_EQ(choices(false), (std::set<std::int32_t>{22}));
    EXPECT_EQ(choices(true), (std::set<std::int32_t>{5, 22, 30}));
}

TEST_F(MovementTest, ALoneWarpInSlotThreeJumpsAtRandomAfterFiftyOneTries) {
    settings.AllowFedSpace = false;
    fixture.sectors = test::makeUniverse(40, {});
    fixture.sectors[20].setWarp(3, 25);
    placeAlien(20, 50);
    openWithAlien();
    nav.lanes = {30, 31};
    ReadSector(game, 20, game.sector);

    for (std::uint64_t seed : {3u, 9u, 27u}) {
        // The 51 tries of a lone warp (read from slot 1, which is empty) draw nothing, so the
        // jump is the first draw of the generator that is neither FedSpace nor a lane sector.
        seedRandomWith(seed);
        std::int32_t expected = 0;
        while (expected == 0) {
            expected = randomBelow(40) + 1;
            if (expected <= 10 || expected == 30 || expected == 31) expected = 0;
        }
        seedRandomWith(seed);
        EXPECT_EQ(PickNextWarp(*run, alien(1)), expected) << "seed " << seed;
    }
}

TEST_F(MovementTest, WarpsThatAreAllExploredAreTriedFiftyOneTimesBeforeTheJump) {
    fixture.sectors = test::makeUniverse(40, {{20, 21}, {20, 22}});
    placeAlien(20, 50);
    fixture.users[1].bytes[UserLayout::exploredSectors.offset + 2] = 0x0C;  // sectors 21 and 22
    openWithAlien();
    ReadSector(game, 20, game.sector);

    for (std::uint64_t seed : {4u, 8u, 15u, 16u}) {
        seedRandomWith(seed);
        for (int tries = 0; tries < 51; ++tries) randomBelow(2);
        const std::int32_t expected = randomBelow(40) + 1;
        seedRandomWith(seed);
        EXPECT_EQ(PickNextWarp(*run, alien(1)), expected) << "seed " << seed;
    }
}

TEST_F(MovementTest, AWarpBackIntoTheSameSectorEndsInAJump) {
    fixture.sectors = test::makeUniverse(40, {});
    fixture.sectors[20].setWarp(1, 20);
    placeAlien(20, 50);
    openWithAlien();
    const std::int32_t t = SelectWarp(*run, alien(1));
    EXPECT_NE(t, 20);
    EXPECT_GE(t, 1);
    EXPECT_LE(t, 40);
    EXPECT_EQ(user(1).sectorNumber(), t);
}

TEST_F(MovementTest, AWarpOutsideTheUniverseIsNeverTaken) {
    fixture.sectors = test::makeUniverse(40, {});
    fixture.sectors[20].setWarp(1, 4000);
    fixture.sectors[20].setWarp(2, -7);
    placeAlien(20, 50);
    openWithAlien();
    const std::int32_t t = SelectWarp(*run, alien(1));
    EXPECT_GE(t, 1);
    EXPECT_LE(t, 40);
    EXPECT_NE(t, 20);
}

// A warp back into the alien's own sector or out of the universe is never the choice: a lone
// one boxes the alien in (the jump), and beside others it is a failed try.
struct UselessWarps {
    const char* name;
    std::vector<std::int16_t> warps;  // slots 1 on of sector 20
    std::set<std::int32_t> choices;   // empty: a jump to any other sector
};

void PrintTo(const UselessWarps& c, std::ostream* os) { *os << c.name; }

struct UselessWarpTest : MovementTest, ::testing::WithParamInterface<UselessWarps> {};

TEST_P(UselessWarpTest, IsNeverChosen) {
    fixture.sectors = test::makeUniverse(40, {});
    for (std::size_t i = 0; i < GetParam().warps.size(); ++i)
        fixture.sectors[20].setWarp(static_cast<int>(i + 1), GetParam().warps[i]);
    placeAlien(20, 50);
    openWithAlien();
    ReadSector(game, 20, game.sector);

    std::set<std::int32_t> seen;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        seedRandomWith(seed);
        const std::int32_t t = PickNextWarp(*run, alien(1));
        EXPECT_TRUE(t >= 1 && t <= 40) << "seed " << seed << ": " << t;
        seen.insert(t);
    }
    // A jump may land on the alien's own sector too; SelectWarp then chooses again.
    if (GetParam().choices.empty())
        EXPECT_GT(seen.size(), 10u) << "random jumps";
    else
        EXPECT_EQ(seen, GetParam().choices);
}

INSTANTIATE_TEST_SUITE_P(Warps, UselessWarpTest,
                         ::testing::Values(UselessWarps{"LoneSelfLoop", {20}, {}},
                                           UselessWarps{"LoneOutsideTheUniverse", {4000}, {}},
                                           UselessWarps{"SelfLoopBesideAnother", {20, 21}, {21}},
                                           UselessWarps{"OutsideBesideAnother", {4000, 21, -7}, {21}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MovementTest, BoxedInWhereEverySectorIsClosedTheAlienStaysWhereItIs) {
    // Ten sectors are all FedSpace: no sector at all can be jumped to.
    settings.AllowFedSpace = false;
    fixture.config.setSectorCount(10);
    fixture.sectors = test::makeUniverse(10, {});
    fixture.sectors[5].setWarp(1, 5);
    placeAlien(5, 100);
    openWithAlien();

    ReadSector(game, 5, game.sector);
    EXPECT_EQ(PickNextWarp(*run, alien(1)), 0);
    EXPECT_FALSE(Roam(*run, alien(1)));
    EXPECT_EQ(user(1).bytes, fixture.users[1].bytes) << "nothing moved, nothing written";
    EXPECT_EQ(ship(1).bytes, fixture.ships[1].bytes);
    EXPECT_TRUE(warps().empty());
    EXPECT_TRUE(test::linesWith(screenLines(), "Attempting to get home").empty());
}

// ---- The limpet hunt ---------------------------------------------------------------------

struct HuntTest : MovementTest {
    // A human's ship carrying the race's limpet, sheltered so that the alien does not fight it.
    ShipRecord quarry(std::int16_t sector, std::uint32_t seed = 51) {
        ShipRecord s = test::makeShip("Prey", 2, sector, 2, seed);
        s.setLimpetOwner(test::kRaceCode);
        s.setShelterCode(1);
        return s;
    }
    std::vector<std::string> huntLines() {
        std::vector<std::string> out;
        for (const std::string& l : screenLines())
            if (l.find("Kaltor") != std::string::npos || l.find("Limpet") != std::string::npos ||
                l.find("not enough turns") != std::string::npos)
                out.push_back(l);
        return out;
    }
};

const std::string kScanLine =
    shown("\xAF Scanning for Activated Limpets belonging to THE VELKARI PROVISIONAL GOVERNMENT");

TEST_F(HuntTest, AHuntReachesItsQuarryAndGoesHome) {
    fixture.sectors = test::makeUniverse(40, chain(11, 20));
    placeAlien(11, 100);
    fixture.ships.push_back(quarry(14));
    openWithAlien();
    EXPECT_FALSE(HuntLimpets(*run, alien(1)));

    EXPECT_EQ(huntLines(), (std::vector<std::string>{
                               kScanLine, shown("  \xAF Activated Limpet found in Sector 14, on Ship [2]..."),
                               shown("    \xAF Kaltor plots a course to sector 14..."), warpLine(12, 97),
                               warpLine(13, 94), warpLine(14, 91),
                               shown("\xAF Kaltor has 91 turns left;  Attempting to get home..."), warpLine(13, 88),
                               warpLine(12, 85), warpLine(11, 82)}));
    EXPECT_EQ(user(1).sectorNumber(), 11);
    EXPECT_EQ(user(1).turnsLeft(), 82);
    EXPECT_EQ(ship(2).bytes, fixture.ships[2].bytes) << "a sheltered quarry is left alone";
}

struct UnreachedQuarry {
    const char* name;
    std::int16_t sector;
    std::int16_t turns;
    bool allowFedSpace;
    std::vector<std::string> lines;  // after the scan line and the found line
};

void PrintTo(const UnreachedQuarry& c, std::ostream* os) { *os << c.name; }

struct UnreachedQuarryTest : HuntTest, ::testing::WithParamInterface<UnreachedQuarry> {};

TEST_P(UnreachedQuarryTest, IsNotApproached) {
    const UnreachedQuarry& c = GetParam();
    settings.AllowFedSpace = c.allowFedSpace;
    auto links = chain(11, 20);
    links.push_back({5, 11});
    fixture.sectors = test::makeUniverse(40, links);
    placeAlien(11, c.turns);
    fixture.ships.push_back(quarry(c.sector));
    openWithAlien();
    EXPECT_FALSE(HuntLimpets(*run, alien(1)));

    std::vector<std::string> expected = {
        kScanLine, shown("  \xAF Activated Limpet found in Sector " + std::to_string(c.sector) + ", on Ship [2]...")};
    for (const std::string& l : c.lines) expected.push_back(shown(l));
    EXPECT_EQ(huntLines(), expected);
    EXPECT_EQ(user(1).bytes, fixture.users[1].bytes);
    EXPECT_EQ(ship(1).bytes, fixture.ships[1].bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Hunts, UnreachedQuarryTest,
    ::testing::Values(
        UnreachedQuarry{"InFedSpace", 5, 100, false,
                        {"    \xAF Lucky for him he's hiding in Fedspace, Kaltor thinks to himself..."}},
        // 7 hops at 3 turns need 3 x (7 + 1) = 24 turns.
        UnreachedQuarry{"OutOfReach", 18, 23, true,
                        {"    \xAF Kaltor plots a course to sector 18...",
                         "  \xAF Kaltor does not have enough turns left to reach sector 18..."}},
        UnreachedQuarry{"NoTurns", 12, 0, true,
                        {"    \xAF Kaltor plots a course to sector 12...",
                         "  \xAF Kaltor does not have enough turns left to reach sector 12..."}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HuntTest, OnlyShipsCarryingTheRacesLimpetsInTheUniverseAreQuarries) {
    fixture.sectors = test::makeUniverse(40, chain(11, 20));
    placeAlien(11, 0);
    fixture.ships.push_back(quarry(12, 52));                  // 2: the corporation's limpet
    ShipRecord alienLimpet = quarry(13, 53);                  // 3: the alien's own limpet
    alienLimpet.setLimpetOwner(1);
    fixture.ships.push_back(alienLimpet);
    ShipRecord lost = quarry(13, 54);                         // 4: recorded outside the universe
    lost.setSectorNumber(4000);
    fixture.ships.push_back(lost);
    ShipRecord foreign = quarry(13, 55);                      // 5: somebody else's limpet
    foreign.setLimpetOwner(2);
    fixture.ships.push_back(foreign);
    ShipRecord raceShip = quarry(13, 56);                     // 6: a race ship
    raceShip.setOwnerId(test::kRaceCode);
    fixture.ships.push_back(raceShip);
    ShipRecord unused = quarry(13, 57);                       // 7: not in use
    unused.setInUse(0);
    fixture.ships.push_back(unused);
    fixture.ships[1].setLimpetOwner(test::kRaceCode);         // 1: the alien's own ship
    openWithAlien();
    EXPECT_FALSE(HuntLimpets(*run, alien(1)));

    EXPECT_EQ(test::linesWith(screenLines(), "Activated Limpet found"),
              (std::vector<std::string>{shown("  \xAF Activated Limpet found in Sector 12, on Ship [2]..."),
                                        shown("  \xAF Activated Limpet found in Sector 13, on Ship [3]...")}));
    EXPECT_EQ(test::linesWith(screenLines(), "does not have enough turns left to reach sector").size(), 2u)
        << "an alien with no turns still scans";
}

TEST_F(HuntTest, APhotonDetonationOnTheWayEndsTheHunt) {
    // An unsheltered enemy scout with a photon missile waits on the course: the alien destroys
    // it, loses its remaining turns, cannot make the next hop, and the hunt is over.
    fixture.sectors = test::makeUniverse(40, chain(11, 20));
    placeAlien(11, 100);
    fixture.ships.push_back(quarry(14, 52));
    ShipRecord scout = test::makeShip("Scout", 2, 12, 2, 58);
    scout.setPhotons(1);
    fixture.ships.push_back(scout);
    fixture.ships.push_back(quarry(15, 59));
    openWithAlien();
    EXPECT_FALSE(HuntLimpets(*run, alien(1)));

    const auto lines = screenLines();
    EXPECT_EQ(test::linesWith(lines, " warps to sector "), (std::vector<std::string>{warpLine(12, 97)}));
    EXPECT_EQ(test::linesWith(lines, "not enough turns to complete this warp"),
              (std::vector<std::string>{shown("    \xAF not enough turns to complete this warp...")}));
    EXPECT_TRUE(test::linesWith(lines, "Sector 15").empty()) << "no further ship is looked at";
    EXPECT_EQ(user(1).turnsLeft(), 0);
    EXPECT_EQ(user(1).sectorNumber(), 12);
}

}  // namespace
}  // namespace rv
