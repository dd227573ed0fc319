// The alien against the ships of its sector: which ships it finds, the owner and pilot it
// names, the damage both ways with corbomite, the winner's records, a photon aboard the
// victim, and owners that name no record.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/encounter.h"
#include "engine/notices.h"
#include "hostfiles/shipfile.h"
#include "encountergame.h"

namespace rv::encountertest {
namespace {

// Puts one victim ship, number 2, beside the alien, lets FightShips run on the encounter and
// compares the records afterwards. A test arranges t.fixture and the settings first and then calls
// enter(); the fixture keeps the arranged state, while t.ship(), t.user(), t.journal() and
// t.sent() show the result. The Encounter carries the alien's strength and judgement in memory,
// which may be ahead of its stored record.
constexpr std::int32_t kVictim = 2;

// Bob's Merchant Cruiser in the sector, with 100 fighters and 50 shields (150 damage), flown by Bob.
void addVictim(EncounterGame& t, bool piloted = true) {
    ShipRecord v = makeShip("Bob's Ride", 1, kSector, static_cast<std::int16_t>(kBob), 60);
    v.setFighters(100);
    v.setShields(50);
    v.setPhotons(0);
    t.fixture.ships.push_back(v);
    if (piloted) t.fixture.users[kBob].setShipNumber(static_cast<std::int16_t>(kVictim));
}

// Checks the three fields that tie a ship to the game. Its other bytes are not looked at, so a
// cleared ship may keep them.
bool isCleared(const ShipRecord& s) { return s.inUse() == 0 && s.sectorNumber() == 0 && s.ownerId() == 0; }

TEST(ShipCombat, OnlyFoundEnemyShipsInTheSectorAreAttacked) {
    struct Case {
        const char* what;
        std::function<void(ShipRecord&)> change;
        std::uint8_t cloakOdds;
        bool attacked;
    };
    const std::vector<Case> cases{
        {"in plain sight", [](ShipRecord&) {}, 0, true},
        {"cloaked, odds 0", [](ShipRecord& v) { v.setCloaked(1); }, 0, false},
        {"cloaked, odds 100", [](ShipRecord& v) { v.setCloaked(1); }, 100, true},
        {"an unknown cloak value", [](ShipRecord& v) { v.setCloaked(2); }, 100, false},
        {"sheltered", [](ShipRecord& v) { v.setShelterCode(5); }, 100, false},
        {"the race corporation's", [](ShipRecord& v) { v.setOwnerId(kRaceCorpCode); }, 100, false},
        {"the alien's own", [](ShipRecord& v) { v.setOwnerId(static_cast<std::int16_t>(kAlienNo)); }, 100, false},
        {"in another sector", [](ShipRecord& v) { v.setSectorNumber(6); }, 100, false},
        {"not in use", [](ShipRecord& v) { v.setInUse(0); }, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EncounterGame t;
        addVictim(t);
        c.change(t.fixture.ships[kVictim]);
        t.settings.FindCloakedPlayerOdds = c.cloakOdds;
        Encounter& e = t.enter();
        // Repeated calls give a ship that should be left alone twenty chances to be attacked. For
        // one that is attacked they show the opposite: a single kill is counted, so the cleared
        // ship is not fought again.
        for (int i = 0; i < 20 && e.goesOn(); ++i) FightShips(e);
        EXPECT_FALSE(e.destroyed);
        if (c.attacked) {
            EXPECT_TRUE(isCleared(t.ship(kVictim)));
            EXPECT_EQ(t.ship(kAlienShip).kills(), 1);
            continue;
        }
        EXPECT_EQ(t.ship(kVictim).bytes, t.fixture.ships[kVictim].bytes);
        EXPECT_EQ(t.ship(kAlienShip).bytes, t.fixture.ships[kAlienShip].bytes);
        EXPECT_TRUE(t.screenLines().empty());
        EXPECT_TRUE(t.journal().empty());
    }
}

TEST(ShipCombat, TheKilledPilotIsDelayedOrSentToSectorOneAndTheAlienIsJudged) {
    for (const bool delay : {true, false}) {
        SCOPED_TRACE(delay);
        EncounterGame t;
        addVictim(t);
        t.fixture.users[kBob].setAlignment(-1000);
        t.fixture.users[kBob].setExperience(3000);
        t.fixture.users[kBob].setTimesKilled(1);
        t.settings.UseDeathDelay = delay;
        Encounter& e = t.enter();
        FightShips(e);

        EXPECT_FALSE(e.destroyed);
        // The alien starts with 2,000 fighters and 400 shields, and the victim's 100 + 50 come off
        // once, leaving 2,250.
        EXPECT_EQ(e.strength, 2400 - 150);
        // The unpiloted case below ends at 200 and 1,000. The difference here, 250 and 1,500,
        // equals a quarter of the pilot's alignment of -1,000 with the sign turned and half of his
        // experience of 3,000.
        EXPECT_EQ(e.alien.alignment(), 450);
        EXPECT_EQ(e.alien.experience(), 2500);
        EXPECT_EQ(t.user(kAlienNo).bytes, t.fixture.users[kAlienNo].bytes) << "saved at the alien's next write";

        // The expected pilot is built from the arranged record, so a change to any field not set
        // here fails the comparison. The delay puts him in no sector, without turns and with a
        // later last day; otherwise only his sector changes.
        UserRecord pilot = t.fixture.users[kBob];
        if (delay) {
            pilot.setSectorNumber(0);
            pilot.setLastOnDay(1002);
            pilot.setTurnsLeft(0);
        } else {
            pilot.setSectorNumber(1);
        }
        pilot.setKilledBy(static_cast<std::int16_t>(kAlienNo));
        pilot.setTimesKilled(2);
        EXPECT_EQ(t.user(kBob).bytes, pilot.bytes);

        ShipRecord own = t.fixture.ships[kAlienShip];
        // In the ship's record the 150 damage is taken from the fighters, 2,000 to 1,850, and also
        // from the shields, 400 to 250.
        own.setFighters(1850);
        own.setShields(250);
        own.setKills(1);
        EXPECT_EQ(t.ship(kAlienShip).bytes, own.bytes);
        EXPECT_TRUE(isCleared(t.ship(kVictim)));
        EXPECT_FALSE(ShipInUse(t.ship(kVictim)));

        // The whole list is compared, so the order counts as well: the attack is journalled before
        // the damage is reported. There is no DESTROYS line when the ship has a pilot; the next
        // test shows it for one without.
        EXPECT_EQ(t.screenLines(), (std::vector<std::string>{
                                       line6("Kaltor attacks Bob's, [2] Merchant Cruiser, [2]..."),
                                       line6("Writing Ship Attack Message to Daily Journal... "),
                                       shown("        ", "Kaltor receives 150 damage from the attack..."),
                                       line6("Sending Destroyed Ship Message to Ship Owner... "),
                                       line6("Writing Destroyed Ship Message to Daily Journal... ")}));
        const NoticeStamp at = noticeStampNow(t.game);
        EXPECT_EQ(t.recipients(), (std::vector<std::pair<int, int>>{{kBob, kFromNobody}}));
        EXPECT_EQ(t.sent().at(0).text(), shipDestroyedMessage("Kaltor", 1, at));
        EXPECT_EQ(t.journal(), (std::vector<std::string>{shipAttackJournal("Kaltor", at),
                                                         shipDestroyedJournal("Kaltor", "Bob", 1, at)}));
    }
}

TEST(ShipCombat, AnUnpilotedShipIsDestroyedInItsOwnersName) {
    EncounterGame t;
    addVictim(t, false);
    Encounter& e = t.enter();
    FightShips(e);
    // With nobody aboard there is no pilot to judge the alien by, and the owner's user record must
    // stay untouched. The journal still names Bob as the one who lost the ship.
    EXPECT_EQ(e.alien.alignment(), 200);
    EXPECT_EQ(e.alien.experience(), 1000);
    EXPECT_EQ(t.user(kBob).bytes, t.fixture.users[kBob].bytes);
    EXPECT_TRUE(isCleared(t.ship(kVictim)));
    EXPECT_EQ(linesWith(t.screenLines(), "DESTROYS"),
              std::vector<std::string>{line6("Kaltor DESTROYS Bob's, [2]Merchant Cruiser, [2]...")});
    EXPECT_EQ(t.journal().at(1), shipDestroyedJournal("Kaltor", "Bob", 1, noticeStampNow(t.game)));
}

TEST(ShipCombat, CorbomiteCostsTwentyStrengthALevelAndNamesTheCorporation) {
    EncounterGame t;
    addVictim(t, false);
    t.fixture.ships[kVictim].setOwnerId(kAnnCorpCode);
    t.fixture.ships[kVictim].setCorbomite(5);
    Encounter& e = t.enter();
    FightShips(e);
    // Five levels at 20 each cost 100 on top of the 150 from the guns, which leaves 2,150.
    EXPECT_EQ(e.strength, 2400 - 150 - 100);
    EXPECT_EQ(e.ship.fighters(), 1850) << "corbomite takes strength only";
    const auto lines = t.screenLines();
    EXPECT_EQ(lines.at(0), line6("Kaltor attacks Free Traders's, [-13] Merchant Cruiser, [2]..."));
    EXPECT_EQ(lines.at(3), line6("Enemy ship booby-trapped with Corbomite devices... "));
    EXPECT_EQ(lines.at(4), line6("Writing Radiation Damage Message to Daily Journal... "));
    EXPECT_EQ(t.journal().at(1), radiationJournal("Kaltor", "Free Traders'sMerchant Cruiser   "));
    EXPECT_EQ(linesWith(lines, "DESTROYS"),
              std::vector<std::string>{line6("Kaltor DESTROYS Free Traders's, [-13]Merchant Cruiser, [2]...")});
    // Ann is the corporation's one member.
    EXPECT_EQ(t.recipients(), (std::vector<std::pair<int, int>>{{kAnn, kFromNobody}}));
    EXPECT_TRUE(isCleared(t.ship(kVictim)));
}

TEST(ShipCombat, APhotonAboardTheVictimTakesTheAliensTurnsAndEndsTheEncounter) {
    EncounterGame t;
    addVictim(t);
    t.fixture.ships[kVictim].setPhotons(1);
    // This ship becomes number 3, after the victim. Nothing protects it, so it would be the next
    // target if the scan went on.
    ShipRecord next = makeShip("Next", 1, kSector, static_cast<std::int16_t>(kBob), 61);
    t.fixture.ships.push_back(next);
    Encounter& e = t.enter();
    FightShips(e);

    EXPECT_TRUE(e.ended);
    EXPECT_FALSE(e.destroyed);
    EXPECT_TRUE(isCleared(t.ship(kVictim)));
    EXPECT_EQ(t.ship(3).bytes, next.bytes) << "the scan ends with the detonation";
    // Losing the turns writes the alien's user record at once, with the alignment gained from the
    // kill. After an ordinary kill that record is still the old one on disk.
    UserRecord alien = t.user(kAlienNo);
    EXPECT_EQ(alien.turnsLeft(), 0);
    EXPECT_EQ(alien.alignment(), e.alien.alignment()) << "the alien is written with its judgement";
    EXPECT_EQ(alien.sectorNumber(), kSector);
    EXPECT_EQ(t.screenLines().back(), line6("Photon Detonation on Enemy Ship! Kaltor looses remaining turns..."));
}

TEST(ShipCombat, AStrongerShipDestroysTheAlienAndKeepsWhatItsGunsDidNotLose) {
    struct Case {
        const char* what;
        std::uint8_t shipClass;
        std::int32_t fighters, shields;
        std::int32_t fightersLeft, shieldsLeft;
        std::int16_t corbomite;
    };
    // The alien brings 2,000 fighters and 400 shields: strength 2,400.
    for (const Case& c : std::vector<Case>{{"an Imperial StarShip with corbomite", 9, 50000, 2000, 48000, 1600, 3},
                                           {"exactly the alien's strength", 1, 2400, 0, 400, 0, 0}}) {
        SCOPED_TRACE(c.what);
        EncounterGame t;
        addVictim(t);
        ShipRecord& v = t.fixture.ships[kVictim];
        v.setShipClass(c.shipClass);
        v.setFighters(c.fighters);
        v.setShields(c.shields);
        v.setCorbomite(c.corbomite);
        Encounter& e = t.enter();
        FightShips(e);

        ASSERT_TRUE(e.destroyed);
        // Copied from the arranged ship, so apart from the losses and the spent corbomite nothing
        // may differ, including its owner and sector.
        ShipRecord survivor = v;
        survivor.setFighters(c.fightersLeft);
        survivor.setShields(c.shieldsLeft);
        survivor.setCorbomite(0);  // spent on the alien
        EXPECT_EQ(t.ship(kVictim).bytes, survivor.bytes);
        EXPECT_EQ(t.user(kAlienNo).killedBy(), kBob);
        EXPECT_EQ(t.user(kBob).bytes, t.fixture.users[kBob].bytes) << "the pilot lives on";
        EXPECT_FALSE(ShipInUse(t.ship(kAlienShip)));
        const NoticeStamp at = noticeStampNow(t.game);
        EXPECT_EQ(t.sent().at(0).text(), attackerDestroyedMessage("Kaltor", 1, c.shipClass, at));
        EXPECT_EQ(t.journal().back(), attackerDestroyedJournal("Kaltor", 1, "Bob", c.shipClass));
    }
}

TEST(ShipCombat, AShipOfAnOwnerWithNoRecordIsFoughtWithoutAnOwnerLineOrMessage) {
    // Corporation codes are -10 minus the number, so the second owner is corporation 51 and -5 is
    // neither a player nor a corporation. The fight itself is decided as usual; only the lines and
    // messages that need an owner's name are left out.
    for (const std::int16_t owner : {kNoSuchPlayer, std::int16_t{-10 - 51}, std::int16_t{-5}}) {
        SCOPED_TRACE(owner);
        EncounterGame t;
        addVictim(t, false);
        t.fixture.ships[kVictim].setOwnerId(owner);
        Encounter& e = t.enter();
        FightShips(e);
        EXPECT_FALSE(e.destroyed);
        EXPECT_TRUE(isCleared(t.ship(kVictim)));
        EXPECT_TRUE(linesWith(t.screenLines(), "attacks").empty());
        EXPECT_TRUE(linesWith(t.screenLines(), "DESTROYS").empty());
        EXPECT_TRUE(t.sent().empty());
        EXPECT_EQ(t.user(kBob).bytes, t.fixture.users[kBob].bytes);
    }
}

}  // namespace
}  // namespace rv::encountertest
