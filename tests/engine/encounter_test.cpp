// The sector's dangers as an alien enters it, stage by stage on a crafted sector: the photon,
// navigation hazards, limpet and armid mines, the quasar volleys, enemy fighters with the
// alignment rule, the alien's death, and the order of the whole encounter.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/encounter.h"
#include "engine/notices.h"
#include "frame/random.h"
#include "frame/text.h"
#include "hostfiles/shipfile.h"
#include "encountergame.h"

namespace rv::encountertest {
namespace {

// The encounter's stages up to the enemy ships, as ResolveEncounters runs them.
void runSectorStages(Encounter& e) {
    // The order matters: the photon is decided before the stages it silences, and the strength is
    // computed before anything can reduce it. The quasars come twice, before and after the
    // fighters.
    for (auto stage : {readEncounter, firePhoton, computeStrength, meetNavHazard, meetLimpetMines, meetArmidMines,
                       meetSectorQuasars, meetEnemyFighters, meetSectorQuasarsAgain}) {
        // Asked before each stage, so a stage that destroys the alien is the last one to run.
        if (!e.goesOn()) return;
        stage(e);
    }
}

// ---- strength -----------------------------------------------------------------------------

TEST(Strength, IsFightersAndShieldsAtTheOddsRoundedHalvesToEven) {
    // Halves go to the even neighbour: 1.5 becomes 2, and so does 2.5. The result is 64 bits wide
    // because two full fields at high odds exceed 32 bits.
    struct Case {
        std::int64_t fighters, shields;
        double odds;
        std::int64_t expected;
    };
    // In {1, 2, 0.5} rounding each part alone would give 0 + 1 = 1 instead of 2. In {15, 0, 1.1}
    // the exact half 16.5 goes to 16, whereas the binary product just above it would go to 17. The
    // last row is 4,294,967,294 times 1.5.
    for (const Case& c : std::vector<Case>{{2000, 400, 1.0, 2400},
                                           {1, 0, 0.5, 0},       // 0.5
                                           {3, 0, 0.5, 2},       // 1.5
                                           {5, 0, 0.5, 2},       // 2.5
                                           {1, 2, 0.5, 2},       // 1.5: the sum is rounded
                                           {7, 0, 0.6, 4},       // 4.2
                                           {9, 0, 0.6, 5},       // 5.4
                                           {3, 1, 1.3, 5},       // 5.2
                                           {100000, 4000, 1.2, 124800},
                                           {15, 0, 1.1, 16},     // 16.5, not a binary 16.500000000000004
                                           {1, 54, 1.1, 60},     // 60.5
                                           {2147483647, 2147483647, 1.5, 6442450941}})
        EXPECT_EQ(strength(c.fighters, c.shields, c.odds), c.expected)
            << c.fighters << " + " << c.shields << " at " << c.odds;
}

// The same product as the strength but cut off instead of rounded: 3 fighters at 0.5 make 1 point
// of damage, where they make 2 points of strength.
TEST(Strength, GunDamageIsFightersAndShieldsAtTheOddsTruncated) {
    struct Case {
        std::int64_t fighters, shields;
        double odds;
        std::int64_t expected;
    };
    // The product has to be exact before it is cut: 10 at 0.6 is 6, and a binary value a hair
    // below would drop to 5. For -7 the cut of -4.2 gives -4, where rounding down would give -5.
    for (const Case& c : std::vector<Case>{{100, 50, 1.0, 150},
                                           {7, 0, 0.6, 4},       // 4.2
                                           {3, 0, 0.5, 1},       // 1.5
                                           {1, 9, 0.6, 6},       // 6, not a binary 5.999999999999999
                                           {2, 48, 0.6, 30},
                                           {-7, 0, 0.6, -4},     // toward 0
                                           {2147483647, 2147483647, 2.0, 8589934588}})
        EXPECT_EQ(gunDamage(c.fighters, c.shields, c.odds), c.expected)
            << c.fighters << " + " << c.shields << " at " << c.odds;
}

// ---- navigation hazard ----------------------------------------------------------------------

TEST(Encounter, AHazardOfZeroNeverRollsAndOneHundredAlwaysHitsForAThousand) {
    EncounterGame t;
    t.fixture.sectors[kSector].setNavHazard(0);
    Encounter& e = t.enter();
    // The stage rolls dice, so it is repeated; a hazard of 0 that hit even rarely would most
    // likely show within 200 calls.
    for (int i = 0; i < 200; ++i) meetNavHazard(e);
    EXPECT_EQ(e.strength, 2400);
    EXPECT_TRUE(t.screenLines().empty());

    for (int i = 0; i < 2; ++i) {
        // Set on the session's sector and not on the fixture, because the encounter has already
        // been entered and the stage works from the record in hand.
        t.game.sector.setNavHazard(100);
        meetNavHazard(e);
    }
    // 2,400 less two hits of 1,000. The damage goes to the strength alone, so fighters and shields
    // no longer add up to it.
    EXPECT_EQ(e.strength, 400);
    EXPECT_EQ(e.ship.fighters(), 2000) << "a hazard spares the ship's fighters";
    EXPECT_EQ(e.ship.shields(), 400);
    EXPECT_EQ(t.screenLines(), std::vector<std::string>(2, line6("Kaltor receives 1,000 damage from Navigational Hazards...")));
    EXPECT_FALSE(e.destroyed);
}

TEST(Encounter, AHazardThatTakesTheLastStrengthDestroysTheAlienInTheNameOfNobody) {
    EncounterGame t;
    t.fixture.sectors[kSector].setNavHazard(100);
    // 600 fighters and 400 shields equal the hazard's 1,000 exactly: strength 0 already means
    // death, not just a value below it.
    t.fixture.ships[kAlienShip].setFighters(600);  // strength 1000
    Encounter& e = t.enter();
    meetNavHazard(e);
    ASSERT_TRUE(e.destroyed);
    // No player is to blame for a hazard, so the killer is 0 and nobody gets a message; the death
    // appears in the journal alone.
    EXPECT_EQ(t.user(kAlienNo).killedBy(), 0);
    // The death itself raises the hazard by one, and 100 is no upper limit for the field.
    EXPECT_EQ(t.sector().navHazard(), 101);
    EXPECT_EQ(t.journal(), std::vector<std::string>{hazardDeathJournal("Kaltor", 1)});
    EXPECT_TRUE(t.sent().empty());
    EXPECT_EQ(t.screenLines().front(), line6("Kaltor receives 1,000 damage from Navigational Hazards..."));
}

// ---- DestroyAlien ---------------------------------------------------------------------------

TEST(Encounter, DestroyAlienDelaysTheAlienFreesItsShipAndRaisesTheHazard) {
    EncounterGame t;
    t.fixture.sectors[kSector].setNavHazard(7);
    t.fixture.ships[kAlienShip].setUnnamed113(9);
    Encounter& e = t.enter();
    // The freed record is built from the encounter's copy of the ship, not from the one on file,
    // so 123 has to show up there.
    e.ship.setFighters(123);  // a change of the encounter's that the freed record carries
    const ShipRecord before = e.ship;
    DestroyAlien(e, kAnnCorpCode);

    EXPECT_TRUE(e.destroyed);
    UserRecord alien = t.fixture.users[kAlienNo];
    // Day 1000 plus the delay of 2. The last day lies in the future, and this is what keeps the
    // alien from playing until then.
    alien.setLastOnDay(1002);
    alien.setTurnsLeft(0);
    alien.setTimesKilled(5);
    alien.setKilledBy(kAnnCorpCode);
    alien.setSectorNumber(0);
    alien.setShipNumber(0);
    EXPECT_EQ(t.user(kAlienNo).bytes, alien.bytes);
    // The session's user must match the file; a stale copy there could later be written back and
    // undo the death.
    EXPECT_EQ(t.game.user.bytes, alien.bytes);

    // Freeing clears three fields and keeps the rest, the name and the 123 fighters among them.
    ShipRecord freed = before;
    freed.setShipClass(0);
    freed.setUnnamed113(0);
    freed.setSectorNumber(0);
    EXPECT_EQ(t.ship(kAlienShip).bytes, freed.bytes);
    // The in-use byte is not among the fields changed above, and still the record counts as free.
    // Code looking for a free ship has to ask ShipInUse and not read that byte alone.
    EXPECT_FALSE(ShipInUse(t.ship(kAlienShip)));

    SectorRecord s = t.fixture.sectors[kSector];
    s.setNavHazard(8);
    EXPECT_EQ(t.sector().bytes, s.bytes);
    EXPECT_EQ(t.screenLines(),
              std::vector<std::string>{shown("  ", "Damage exceeded strength; Kaltor is out of the game for 2 days...")});
}

TEST(Encounter, DestroyAlienKeepsAFullHazardAndKillCountInTheirBytes) {
    EncounterGame t;
    // 255 is the most a byte holds, so both counters must stop there when the death adds one.
    t.fixture.sectors[kSector].setNavHazard(255);
    t.fixture.users[kAlienNo].setTimesKilled(255);
    Encounter& e = t.enter();
    DestroyAlien(e, 0);
    EXPECT_EQ(t.sector().navHazard(), 255) << "a wrap to 0 would make the sector safe";
    EXPECT_EQ(t.user(kAlienNo).timesKilled(), 255);
}

// ---- limpet mines ---------------------------------------------------------------------------

TEST(Encounter, AnEnemyLimpetAttachesToTheShipEvenAfterAPhoton) {
    // An enemy is anyone but the race's corporation and the alien itself. The photon makes no
    // difference to limpets, as the second row shows.
    struct Case {
        std::int16_t owner;
        bool photon;
        bool attaches;
    };
    for (const Case& c : std::vector<Case>{{static_cast<std::int16_t>(kBob), false, true},
                                           {static_cast<std::int16_t>(kBob), true, true},
                                           {kRaceCorpCode, false, false},
                                           {static_cast<std::int16_t>(kAlienNo), false, false}}) {
        SCOPED_TRACE(c.owner);
        EncounterGame t;
        setDefences(t.fixture.sectors[kSector], {.limpetMines = 2, .minesOwner = c.owner});
        Encounter& e = t.enter();
        // Set by hand, since this test calls the limpet stage without the photon stage before it.
        e.photon = c.photon;
        meetLimpetMines(e);
        if (!c.attaches) {
            // A friendly mine leaves no trace: neither record is written and nothing is printed.
            EXPECT_EQ(t.sector().bytes, t.fixture.sectors[kSector].bytes);
            EXPECT_EQ(t.ship(kAlienShip).bytes, t.fixture.ships[kAlienShip].bytes);
            EXPECT_TRUE(t.screenLines().empty());
            continue;
        }
        // The limpet is written to the ship's file record within the stage, unlike the losses of
        // the armid mines and fighters, which stay in the encounter's copy.
        EXPECT_EQ(t.ship(kAlienShip).limpetOwner(), kBob);
        // The attached mine leaves the sector, so one of the two remains for the next ship.
        EXPECT_EQ(t.sector().limpetMines(), 1);
        EXPECT_EQ(t.recipients(), (std::vector<std::pair<int, int>>{{kBob, kFromMines}}));
        EXPECT_EQ(t.sent().at(0).text(), limpetMessage(kSector, noticeStampNow(t.game)));
        EXPECT_EQ(t.screenLines(), (std::vector<std::string>{line6("Kaltor hears a faint click on the hull of his ship..."),
                                                           shown("        ", "Sending Message to Limpet Owner... ")}));
    }
}

// ---- armid mines ----------------------------------------------------------------------------

TEST(Encounter, OneArmidMineDoesNoDamageButStillRaisesTheHazard) {
    // The strike is half of a roll from 1 to the number of mines, rounded down. With one mine that
    // is (0 + 1) / 2 = 0: the mine stays and the strength is unchanged, but the owner is still
    // told of 0 damage.
    EncounterGame t;
    setDefences(t.fixture.sectors[kSector], {.armidMines = 1, .minesOwner = static_cast<std::int16_t>(kBob)});
    t.fixture.sectors[kSector].setNavHazard(3);
    Encounter& e = t.enter();
    meetArmidMines(e);
    EXPECT_EQ(t.sector().armidMines(), 1);
    EXPECT_EQ(t.sector().navHazard(), 4);
    EXPECT_EQ(e.strength, 2400);
    EXPECT_EQ(e.ship.fighters(), 2000);
    EXPECT_EQ(t.screenLines(), (std::vector<std::string>{line6("Kaltor receives 0 damage from Enemy Armid Mines..."),
                                                       line6("Sending Damage Message to Mine Owner... ")}));
    EXPECT_EQ(t.sent().at(0).text(), mineDamageMessage(kSector, 0, "Kaltor", 1, noticeStampNow(t.game)));
}

TEST(Encounter, ThreeDisruptorsClearSomeOfThirtyMinesAndTheRestHit) {
    EncounterGame t;
    setDefences(t.fixture.sectors[kSector], {.armidMines = 30, .minesOwner = kAnnCorpCode});
    t.fixture.ships[kAlienShip].setMineDisruptors(3);
    Encounter& e = t.enter();

    // The draws the stage makes: three disruptions of 1 to 12 mines, then the strike.
    seedRandomWith(99);
    std::vector<std::int32_t> disrupted;
    std::int32_t left = 30;
    for (int i = 0; i < 3; ++i) {
        // The limit is the smaller of 12 and the mines left, so a disruptor cannot clear more
        // mines than there are.
        disrupted.push_back(randomBelow(std::min(left, 12)) + 1);
        left -= disrupted.back();
    }
    // Integer division: a roll of 11 gives 5 mines, which do 55 damage at 11 each.
    const std::int32_t n = (randomBelow(left) + 1) / 2;
    seedRandomWith(99);
    meetArmidMines(e);

    EXPECT_EQ(t.sector().armidMines(), left - n);
    // The strike raises the hazard once, however many mines exploded; the disrupted ones add
    // nothing.
    EXPECT_EQ(t.sector().navHazard(), 1);
    EXPECT_EQ(e.ship.mineDisruptors(), 0);
    EXPECT_EQ(t.ship(kAlienShip).mineDisruptors(), 3) << "the ship is not written here";
    // The same damage is taken from strength, fighters and shields alike. With n = 5 they would
    // become 2,345, 1,945 and 345.
    EXPECT_EQ(e.strength, 2400 - 11 * n);
    EXPECT_EQ(e.ship.fighters(), 2000 - 11 * n);
    EXPECT_EQ(e.ship.shields(), 400 - 11 * n);
    // Ann is the corporation's only member: each notice reaches her once.
    std::vector<std::string> expected;
    // One notice for each disruptor in the order of use, and the damage notice last.
    for (std::int32_t d : disrupted) expected.push_back(minesDisruptedMessage("Kaltor", d, kSector));
    expected.push_back(mineDamageMessage(kSector, 11 * n, "Kaltor", 1, noticeStampNow(t.game)));
    std::vector<std::string> texts;
    for (const MessageRecord& m : t.sent()) {
        EXPECT_EQ(m.toUser(), kAnn);
        texts.push_back(m.text());
    }
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(linesWith(t.screenLines(), "Sending Mines Disrupted Message to Mine Owner").size(), 3u);
    EXPECT_EQ(linesWith(t.screenLines(), "damage from Enemy Armid Mines").size(), 1u);
}

TEST(Encounter, MineDamageIsCappedAtStrengthAndKills) {
    EncounterGame t;
    setDefences(t.fixture.sectors[kSector], {.armidMines = 250, .minesOwner = static_cast<std::int16_t>(kBob)});
    // A seed whose strike is large, and a ship 300 points weaker than i
    std::uint64_t seed = 1;
    std::int32_t n = 0;
    // Looks for a strike of at least 60 mines, so that 11 * n - 300 is at least 360 and the ship
    // has a positive strength.
    for (; n < 60; ++seed) {
        seedRandomWith(seed);
        n = (randomBelow(250) + 1) / 2;
    }
    // The loop still advances the seed after the pass that found the strike, so one step back
    // gives the seed that produced n.
    --seed;
    // 300 points less than the blast, so the ship must die and the cap must show: with n = 60 the
    // blast is 660 and the reported damage 360.
    const std::int32_t strength = 11 * n - 300;
    t.fixture.ships[kAlienShip].setFighters(strength);
    t.fixture.ships[kAlienShip].setShields(0);
    Encounter& e = t.enter();
    // Seeded again because the stage has to start from the same draw as the search, whatever was
    // drawn in between.
    seedRandomWith(seed);
    meetArmidMines(e);

    ASSERT_TRUE(e.destroyed);
    EXPECT_EQ(t.screenLines().front(),
              line6("Kaltor receives " + insertThousands(std::to_string(strength)) + " damage from Enemy Armid Mines..."));
    EXPECT_EQ(t.sent().at(0).text(), mineDamageMessage(kSector, strength, "Kaltor", 1, noticeStampNow(t.game)));
    // The damage notice goes out first and the kill notice second, both to the mines' owner.
    EXPECT_EQ(t.sent().at(1).text(), mineKillMessage(kSector, "Kaltor", 1, noticeStampNow(t.game)));
    EXPECT_EQ(t.journal(), std::vector<std::string>{mineKillJournal("Kaltor", 1, noticeStampNow(t.game))});
    EXPECT_EQ(t.user(kAlienNo).killedBy(), kBob);
    // All n mines are used up, even though the ship had too little strength for the whole blast.
    EXPECT_EQ(t.sector().armidMines(), 250 - n);
    EXPECT_EQ(t.sector().navHazard(), 2) << "the strike and the death";
}

TEST(Encounter, ArmidMinesOfTheRaceOrAfterAPhotonStaySilent) {
    // Each pass has one reason for silence: Bob's mines after a photon, then the race's own mines
    // without one.
    for (const bool photon : {true, false}) {
        EncounterGame t;
        setDefences(t.fixture.sectors[kSector],
                    {.armidMines = 40, .minesOwner = photon ? static_cast<std::int16_t>(kBob) : kRaceCorpCode});
        t.fixture.ships[kAlienShip].setMineDisruptors(2);
        Encounter& e = t.enter();
        e.photon = photon;
        meetArmidMines(e);
        EXPECT_EQ(t.sector().bytes, t.fixture.sectors[kSector].bytes);
        // Disruptors are spent on mines that would strike, so the two on board must still be
        // there.
        EXPECT_EQ(e.ship.mineDisruptors(), 2);
        EXPECT_EQ(e.strength, 2400);
        EXPECT_TRUE(t.screenLines().empty());
    }
}

// ---- sector-level quasar cannons ------------------------------------------------------------

TEST(Encounter, QuasarVolleysPayHalfTheirDamageInFuelOre) {
    // Each row gives the cannon's percentage and the ship's fighters; with the 400 shields,
    // 100,000 fighters make a strength of 100,400.
    struct Case {
        const char* what;
        std::uint8_t percent;
        std::int32_t shipFighters;
        std::vector<std::string> lines;
        std::int32_t fuelLeft;
        std::int64_t strengthLeft;
        bool destroyed;
    };
    const std::string blast = " damage from Nerrigan's, [2] Sector Level Quasar Blast...";
    // These blasts equal ore * percent / 3. At 3% the first does 9,000 and costs 4,500, so the
    // second does 4,500 and costs 2,250, leaving 2,250. At 30% half of 90,000 is more than the ore
    // there is, which leaves 0. Against the weak ship 0 is left too: the price follows the full
    // blast, since half of the capped 2,400 would leave 7,800.
    const std::vector<Case> cases{
        {"30% of 9,000: one blast empties the cannon", 30, 100000,
         {line6("Kaltor receives 90,000" + blast)}, 0, 100400 - 90000, false},
        {"3% of 9,000: it fires twice", 3, 100000,
         {line6("Kaltor receives 9,000" + blast), line6("Kaltor receives 4,500" + blast)}, 2250,
         100400 - 9000 - 4500, false},
        {"30% against a weaker ship: the blast is capped and kills", 30, 2000,
         {line6("Kaltor receives 2,400" + blast)}, 0, 0, true},
        {"a blast past 32 bits still hits", 255, 2000, {line6("Kaltor receives 2,400" + blast)}, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EncounterGame t;
        t.fixture.ships[kAlienShip].setFighters(c.shipFighters);
        // This planet and the race's own have ore and a cannon setting, so that it is the citadel
        // level or the owner that keeps them silent.
        PlanetRecord quiet = enemyPlanet("Quiet", static_cast<std::int16_t>(kBob), 3, 9000, 31);  // citadel too low
        quiet.setQCannonSector(30);
        // The padded name must come out trimmed in lines and messages. In the last row
        // 2,147,483,647 ore at 255 gives a blast of about 182 billion, which would wrap in 32
        // bits.
        PlanetRecord cannon = enemyPlanet("Nerrigan  ", kAnnCorpCode, 4, c.percent == 255 ? 2147483647 : 9000);
        cannon.setQCannonSector(c.percent);
        PlanetRecord own = enemyPlanet("Home", kRaceCorpCode, 6, 9000, 32);
        own.setQCannonSector(30);
        t.fixture.planets = {PlanetRecord{}, quiet, cannon, own};
        Encounter& e = t.enter();
        meetSectorQuasars(e);
        // Called directly, without the check that ResolveEncounters makes between stages. It has
        // to stay silent by itself where the first volley emptied the cannon or killed the alien.
        meetSectorQuasarsAgain(e);

        EXPECT_EQ(linesWith(t.screenLines(), "Quasar Blast"), c.lines);
        EXPECT_EQ(t.planet(2).fuelOre(), c.fuelLeft);
        EXPECT_EQ(t.planet(1).bytes, quiet.bytes);
        EXPECT_EQ(t.planet(3).bytes, own.bytes);
        EXPECT_EQ(e.strength, c.strengthLeft);
        EXPECT_EQ(e.destroyed, c.destroyed);
        EXPECT_EQ(anyHolds(t.journal(), "was blasted by a Quasar Cannon!"), true);
        if (c.destroyed) {
            EXPECT_EQ(t.user(kAlienNo).killedBy(), kAnnCorpCode);
            // The kill notice follows the damage notice, hence back() here and front() for the
            // survivors below.
            EXPECT_EQ(t.sent().back().text(), quasarKillMessage("Nerrigan", "Kaltor", 1, noticeStampNow(t.game)));
        } else {
            // Either blast is larger than the 400 shields, which stop at 0 instead of going
            // negative.
            EXPECT_EQ(e.ship.shields(), 0);
            EXPECT_EQ(t.sent().front().text(),
                      quasarMessage("Nerrigan", "Kaltor", c.percent == 30 ? 90000 : 9000, QuasarLevel::Sector,
                                    noticeStampNow(t.game)));
        }
    }
}

// ---- enemy fighters -------------------------------------------------------------------------

TEST(Encounter, EnemyFightersAreFoughtBothWaysAndWeighOnTheAlignment) {
    // Ship and sector fighters cancel one for one, so at most one side has any left. `recipients`
    // holds pairs of receiver and sender.
    struct Case {
        const char* what;
        std::int32_t sectorFighters;
        std::int16_t owner;
        std::int32_t ownerAlignment;
        std::int32_t alienAlignment;
        std::int32_t sectorLeft;
        std::int16_t ownerLeft;
        std::int32_t shipLeft;
        std::int32_t alignmentAfter;
        std::vector<std::pair<int, int>> recipients;
    };
    const int bob = kBob;
    // In the rows with the enemy left standing, a tenth of the owner's alignment is taken off when
    // both are good or both evil, and a fifth when they differ. An owner at 500 costs a good alien
    // 50 and an evil one 100; an owner at -2000 raises them by 400 and 200. A cleared sector, a
    // corporation or an owner without a record leaves the alignment alone.
    const std::vector<Case> cases{
        {"300 against 1,000: the sector is cleared", 300, kBob, 500, 200, 0, 0, 700, 200, {{bob, kFromFighters}}},
        {"3,000 against 1,000, good owner, good alien", 3000, kBob, 500, 200, 2000, kBob, 0, 150, {{bob, kFromFighters}}},
        {"good owner, evil alien", 3000, kBob, 500, -10, 2000, kBob, 0, -110, {{bob, kFromFighters}}},
        {"evil owner, good alien", 3000, kBob, -2000, 200, 2000, kBob, 0, 600, {{bob, kFromFighters}}},
        {"evil owner, evil alien", 3000, kBob, -2000, -10, 2000, kBob, 0, 190, {{bob, kFromFighters}}},
        {"a corporation's fighters", 3000, kAnnCorpCode, 0, 200, 2000, kAnnCorpCode, 0, 200, {{kAnn, kFromFighters}}},
        {"an owner with no record", 3000, kNoSuchPlayer, 0, 200, 2000, kNoSuchPlayer, 0, 200, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EncounterGame t;
        setDefences(t.fixture.sectors[kSector], {.fighters = c.sectorFighters, .fightersOwner = c.owner});
        t.fixture.users[kBob].setAlignment(c.ownerAlignment);
        t.fixture.users[kAlienNo].setAlignment(c.alienAlignment);
        t.fixture.ships[kAlienShip].setFighters(1000);
        // Large shields keep the strength at 10,000, so that even 3,000 fighters do not kill and
        // both sides' losses can be seen.
        t.fixture.ships[kAlienShip].setShields(9000);
        Encounter& e = t.enter();
        meetEnemyFighters(e);

        EXPECT_FALSE(e.destroyed);
        EXPECT_EQ(t.sector().fighters(), c.sectorLeft);
        // The owner is cleared together with the last fighter, and stays as long as one is left.
        EXPECT_EQ(t.sector().fightersOwner(), c.ownerLeft);
        EXPECT_EQ(e.ship.fighters(), c.shipLeft);
        EXPECT_EQ(t.ship(kAlienShip).fighters(), 1000) << "the ship is not written here";
        EXPECT_EQ(e.strength, 10000 - c.sectorFighters) << "only strength takes the fighters' damage";
        EXPECT_EQ(e.ship.shields(), 9000);
        EXPECT_EQ(e.alien.alignment(), c.alignmentAfter);
        // Bob's alignment is read for the rule but never changed.
        EXPECT_EQ(t.user(kBob).bytes, t.fixture.users[kBob].bytes);
        EXPECT_EQ(t.recipients(), c.recipients);
        for (const MessageRecord& m : t.sent())
            EXPECT_EQ(m.text(), fightersDestroyedMessage("Kaltor", c.sectorFighters, noticeStampNow(t.game)));
        // The damage is printed with a thousands separator and the number destroyed without one,
        // so 3,000 and 3000 stand on the same screen.
        const std::string f = std::to_string(c.sectorFighters);
        EXPECT_EQ(t.screenLines(),
                  (std::vector<std::string>{line6("Kaltor receives " + insertThousands(f) + " damage from Enemy Fighters..."),
                                            line6("Sending Fighters Destroyed Message to Fighter Owner... "),
                                            line6("Kaltor Destroyed " + f + " Enemy Fighters...")}));
    }
}

TEST(Encounter, EnemyFightersLeftOverADamagedShipStayInsideTheirField) {
    EncounterGame t;
    setDefences(t.fixture.sectors[kSector], {.fighters = 3000, .fightersOwner = static_cast<std::int16_t>(kBob)});
    // Written as a difference because 2147483648 without its sign does not fit an int.
    t.fixture.ships[kAlienShip].setFighters(-2147483647 - 1);  // a damaged record
    Encounter& e = t.enter();
    meetEnemyFighters(e);
    // 3,000 plus 2,147,483,648 is 2,147,486,648, just past the field, so it is held at the largest
    // value.
    EXPECT_EQ(t.sector().fighters(), 2147483647) << "3,000 less the negative fighters, not a wrap";
    EXPECT_EQ(t.sector().fightersOwner(), kBob);
}

TEST(Encounter, EnemyFightersThatTakeTheLastStrengthDestroyTheAlien) {
    EncounterGame t;
    setDefences(t.fixture.sectors[kSector], {.fighters = 3000, .fightersOwner = static_cast<std::int16_t>(kBob)});
    t.fixture.ships[kAlienShip].setFighters(1000);
    Encounter& e = t.enter();  // strength 1,400
    // 3,000 damage against a strength of 1,400. The sector loses 1,000, the ship's fighters: the
    // shields add to the strength but destroy nothing.
    meetEnemyFighters(e);
    ASSERT_TRUE(e.destroyed);
    EXPECT_EQ(t.user(kAlienNo).killedBy(), kBob);
    EXPECT_EQ(t.sector().fighters(), 2000);
    // Two notices to the same owner under different senders: the damage comes from the fighters,
    // the kill from the mines' sender.
    EXPECT_EQ(t.recipients(), (std::vector<std::pair<int, int>>{{kBob, kFromFighters}, {kBob, kFromMines}}));
    // The full 3,000 is reported, not capped at the strength as the mines' damage is.
    EXPECT_EQ(t.sent().at(0).text(), fighterDamageMessage(kSector, 3000, "Kaltor", 1, noticeStampNow(t.game)));
    EXPECT_EQ(t.sent().at(1).text(), fighterKillMessage(kSector, "Kaltor", 1));
    // The search text also matches the "Destroyed" line, so a single hit shows that a dead alien
    // prints no such line.
    EXPECT_TRUE(linesWith(t.screenLines(), "Enemy Fighters...").size() == 1);
}

// ---- photon ---------------------------------------------------------------------------------

TEST(Encounter, APhotonFliesOnlyAtMoreThanTwoEnemyPlanetsOutsideTheRaceNebula) {
    // The limit is more than two, so three planets are the smallest number that counts. Each of
    // the other rows fails on one condition, with the rest met.
    struct Case {
        const char* what;
        const char* nebula;
        int enemyPlanets;
        bool raceCreated;  // one more planet, created by the race but owned by an enemy
        bool allowed;
        bool photon;
    };
    for (const Case& c : std::vector<Case>{{"three enemy planets", "Rigel Drift", 3, false, true, true},
                                           {"two enemy planets", "Rigel Drift", 2, false, true, false},
                                           {"two and one the race made", "Rigel Drift", 2, true, true, false},
                                           {"the race's nebula", "Morvath Drift", 5, false, true, false},
                                           {"photons not allowed", "Rigel Drift", 4, false, false, false}}) {
        SCOPED_TRACE(c.what);
        EncounterGame t;
        t.settings.AllowPhotons = c.allowed;
        t.fixture.sectors[kSector].setNebula(c.nebula);
        t.fixture.planets = {PlanetRecord{}};
        for (int i = 0; i < c.enemyPlanets; ++i)
            t.fixture.planets.push_back(enemyPlanet("P" + std::to_string(i), static_cast<std::int16_t>(kBob), 0, 0,
                                                  40 + static_cast<std::uint32_t>(i)));
        // Planets that never count: the race's own, one elsewhere, one not in use.
        t.fixture.planets.push_back(enemyPlanet("Ours", kRaceCorpCode, 0, 0, 50));
        PlanetRecord away = enemyPlanet("Away", static_cast<std::int16_t>(kBob), 0, 0, 51);
        away.setSectorNumber(6);
        PlanetRecord gone = enemyPlanet("Gone", static_cast<std::int16_t>(kBob), 0, 0, 52);
        gone.setInUse(0);
        t.fixture.planets.push_back(away);
        t.fixture.planets.push_back(gone);
        if (c.raceCreated) {
            PlanetRecord taken = enemyPlanet("Taken", static_cast<std::int16_t>(kBob), 0, 0, 53);
            // The creator decides here: Bob owns the planet, but as the race made it, it does not
            // bring the two others up to three.
            taken.setCreatorName("THE VELKARI PROVISIONAL GOVERNMENT");
            t.fixture.planets.push_back(taken);
        }
        Encounter& e = t.enter();
        firePhoton(e);
        EXPECT_EQ(e.photon, c.photon);
        EXPECT_EQ(t.journal().size(), c.photon ? 1u : 0u);
        if (c.photon) {
            EXPECT_EQ(t.journal().at(0), photonJournal("Kaltor", noticeStampNow(t.game)));
        }
        // The shot is told in the journal and nowhere else.
        EXPECT_TRUE(t.screenLines().empty());
        EXPECT_EQ(t.ship(kAlienShip).photons(), 0);
    }
}

TEST(Encounter, APhotonSilencesMinesCannonsAndFightersButNotHazardsOrLimpets) {
    EncounterGame t;
    // Every danger is present at once, and the hazard of 100 always hits, so the result does not
    // depend on a roll.
    SectorRecord& s = t.fixture.sectors[kSector];
    setDefences(s, {.fighters = 500,
                    .fightersOwner = static_cast<std::int16_t>(kBob),
                    .armidMines = 10,
                    .limpetMines = 1,
                    .minesOwner = static_cast<std::int16_t>(kBob)});
    s.setNavHazard(100);
    PlanetRecord cannon = enemyPlanet("Cannon", static_cast<std::int16_t>(kBob), 6, 9000);
    cannon.setQCannonSector(30);
    // The cannon's planet and these two make the three a photon needs. Planet C has owner 0, so a
    // planet without an owner must count as an enemy's as well.
    t.fixture.planets = {PlanetRecord{}, cannon, enemyPlanet("B", kAnnCorpCode, 0, 0, 41),
                       enemyPlanet("C", 0, 0, 0, 42)};
    t.fixture.ships[kAlienShip].setFighters(5000);
    t.open();
    // Started by hand instead of through enter(), because the photon and the strength are to be
    // computed by the stages themselves, in their order.
    Encounter e = startEncounter(*t.run, kSector, sessionAlien(t.game, kAlienNo));
    runSectorStages(e);

    EXPECT_TRUE(e.photon);
    EXPECT_FALSE(e.destroyed);
    // 5,000 fighters and 400 shields less one hazard hit; mines, cannon and fighters have taken
    // nothing.
    EXPECT_EQ(e.strength, 5400 - 1000);
    EXPECT_EQ(t.sector().armidMines(), 10);
    EXPECT_EQ(t.sector().fighters(), 500);
    EXPECT_EQ(t.sector().limpetMines(), 0);
    EXPECT_EQ(t.ship(kAlienShip).limpetOwner(), kBob);
    EXPECT_EQ(t.planet(1).bytes, cannon.bytes);
    EXPECT_EQ(t.screenLines(), (std::vector<std::string>{line6("Kaltor receives 1,000 damage from Navigational Hazards..."),
                                                       line6("Kaltor hears a faint click on the hull of his ship..."),
                                                       shown("        ", "Sending Message to Limpet Owner... ")}));
}

// ---- the whole encounter --------------------------------------------------------------------

TEST(Encounter, AStageThatDestroysTheAlienEndsTheEncounter) {
    EncounterGame t;
    setDefences(t.fixture.sectors[kSector], {.fighters = 50, .fightersOwner = static_cast<std::int16_t>(kBob)});
    t.fixture.sectors[kSector].setNavHazard(100);
    // Strength 100 against 1,000 from the hazard, which comes before the fighters.
    t.fixture.ships[kAlienShip].setFighters(100);
    t.fixture.ships[kAlienShip].setShields(0);
    t.settings.AllowFighterMineDrop = true;
    // Odds of 100 make a drop certain if the encounter got that far, so Bob still owning the
    // fighters shows that it did not.
    t.settings.FighterDropOdds = 100;
    t.open();
    // True means that the alien was destroyed; the caller must then stop its day.
    EXPECT_TRUE(ResolveEncounters(*t.run, kSector, sessionAlien(t.game, kAlienNo)));
    EXPECT_EQ(t.sector().fighters(), 50) << "the fighters are never met";
    EXPECT_EQ(t.sector().fightersOwner(), kBob);
    EXPECT_EQ(t.sector().navHazard(), 101);
    EXPECT_EQ(t.user(kAlienNo).shipNumber(), 0);
    // The session's user has to show the loss too, for callers that look there instead of reading
    // the file.
    EXPECT_EQ(t.game.user.shipNumber(), 0);
}

TEST(Encounter, ASurvivedEncounterEndsWithTheDropWhenItIsAllowed) {
    for (const bool drop : {false, true}) {
        SCOPED_TRACE(drop);
        EncounterGame t;
        setDefences(t.fixture.sectors[kSector], {.fighters = 50, .fightersOwner = static_cast<std::int16_t>(kBob)});
        t.settings.AllowFighterMineDrop = drop;
        t.settings.FighterDropOdds = 100;
        // Mines are kept out, so the fighters' owner is enough to tell whether a drop was made.
        t.settings.MineDropOdds = 0;
        t.open();
        EXPECT_FALSE(ResolveEncounters(*t.run, kSector, sessionAlien(t.game, kAlienNo)));
        // Clearing the 50 fighters leaves the sector with owner 0, and the drop, which comes last,
        // then gives it to the race.
        EXPECT_EQ(t.sector().fightersOwner(), drop ? kRaceCorpCode : 0);
        EXPECT_EQ(t.user(kAlienNo).bytes, t.fixture.users[kAlienNo].bytes) << "nothing here writes the alien";
        // 2,000 less the 50 fought, the same with and without the drop.
        EXPECT_EQ(t.game.ship.fighters(), 1950);
        EXPECT_EQ(anyHolds(t.screenLines(), "Kaltor Destroyed 50 Enemy Fighters..."), true);
    }
}

// ---- colours --------------------------------------------------------------------------------

TEST(Encounter, ProgressLinesCarryTheirColours) {
    // These are ANSI sequences: each starts with 0 to reset, so bold from the colour before does
    // not carry over, then sets the foreground and a black background.
    const std::string green = "\x1b[0;32;40m", cyan = "\x1b[0;1;36;40m", yellow = "\x1b[0;1;33;40m",
                      lightRed = "\x1b[0;1;31;40m", red = "\x1b[0;31;40m";
    EncounterGame t;
    setDefences(t.fixture.sectors[kSector], {.fighters = 1500, .fightersOwner = static_cast<std::int16_t>(kBob)});
    Encounter& e = t.enter();
    // Opened with true before the stages print, so that the text keeps the colour codes compared
    // below.
    t.screen.open(true);
    meetEnemyFighters(e);
    // 1,500 damage leaves 900 of the strength of 2,400, so the death line has to be brought about
    // by this call.
    DestroyAlien(e, 0);
    const std::string text = t.screen.text();
    // The comparison is made on UTF-8 output, where the arrow takes the two bytes C2 BB.
    EXPECT_NE(text.find(green + "      \xC2\xBB " + cyan + "Kaltor" + green + " receives " + yellow + "1,500" + green +
                        " damage from Enemy Fighters..."),
              std::string::npos)
        << text;
    // The colour after the name changes from green to light red with no text between, so both
    // codes stand next to each other in the output.
    EXPECT_NE(text.find(cyan + "Kaltor" + green + lightRed + " Destroyed " + yellow + "1500" + green +
                        " Enemy Fighters..."),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(red + "  \xC2\xBB Damage exceeded strength; " + cyan + "Kaltor" + red +
                        " is out of the game for " + lightRed + "2" + red + " days..."),
              std::string::npos)
        << text;
}

}  // namespace
}  // namespace rv::encountertest
