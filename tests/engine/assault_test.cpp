// The alien against the enemy planets of its sector: the shields won and lost, the
// atmosphere cannons, the military reaction and the remaining fighters, the gates of claim
// and destroy, two planets in one sector, and the trip home that follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/encounter.h"
#include "engine/notices.h"
#include "frame/random.h"
#include "encountergame.h"

namespace rv::encountertest {
namespace {

// Ann's corporation's planet Nerrigan with shields and fighters, no citadel.
PlanetRecord nerrigan(std::uint16_t shields = 0, std::int32_t fighters = 0, std::uint8_t citadel = 0) {
    // The name carries two trailing blanks, while the expected lines and messages say Nerrigan
    // without them, so cutting the blanks off is checked along the way.
    PlanetRecord p = enemyPlanet("Nerrigan  ", kAnnCorpCode, citadel, 0);
    p.setShields(shields);
    p.setFighters(fighters);
    return p;
}

// The alien's records as they are once an assault has sent it home.
void expectSentHome(EncounterGame& t) {
    // The sector stands in both the player's and the ship's record, and the two must agree. The
    // fighters are 0 however many were left after the fight.
    EXPECT_EQ(t.user(kAlienNo).sectorNumber(), kHome);
    EXPECT_EQ(t.ship(kAlienShip).sectorNumber(), kHome);
    EXPECT_EQ(t.ship(kAlienShip).fighters(), 0);
}

// Ten fighters are spent for each shield point. Too few of them end the encounter with the planet
// still in its owner's hands; enough of them open the way to its fighters and then to the claim.
TEST(Assault, PlanetShieldsAreWonWithTenFightersAPointOrTheAlienRetreats) {
    // 500 shields against 4,000 fighters: 400 points fall and the alien goes home.
    {
        EncounterGame t;
        t.fixture.ships[kAlienShip].setFighters(4000);
        // Record 0 is a blank filler, which makes Nerrigan planet 1, the number shown as [1] in
        // the lines.
        t.fixture.planets = {PlanetRecord{}, nerrigan(500)};
        Encounter& e = t.enter();
        AssaultPlanets(e);
        // A retreat sets ended, but the alien is alive: destroyed stays false.
        EXPECT_TRUE(e.ended);
        EXPECT_FALSE(e.destroyed);
        // 4,000 / 10 = 400 points fall, and 500 - 400 = 100 remain for the next attacker.
        EXPECT_EQ(t.planet(1).shields(), 100);
        EXPECT_EQ(t.planet(1).ownerId(), kAnnCorpCode);
        expectSentHome(t);
        EXPECT_EQ(t.screenLines(), (std::vector<std::string>{
                                       line6("Kaltor attacks planet Nerrigan, [1]... "),
                                       line6("Sending Planet Attack Message to Planet Owner... "),
                                       line6("Writing Planet Attack Message to Daily Journal... "),
                                       line6("Kaltor attacks Nerrigan's, [1] planetary shielding..."),
                                       line6("Insufficient Fighters to destroy all shields; returning to home sector..."),
                                       line6("Writing Retreat Message to Daily Journal... ")}));
        // The message text carries the time, so the expected one is built with the stamp of the
        // same game.
        const NoticeStamp at = noticeStampNow(t.game);
        EXPECT_EQ(t.sent().at(0).text(), planetAttackMessage("Kaltor", "Nerrigan", at));
        EXPECT_EQ(t.journal(), (std::vector<std::string>{planetAttackJournal("Kaltor", "Nerrigan"),
                                                         retreatJournal("Kaltor", "Nerrigan")}));
    }
    // Against 6,000 fighters the shields fall and 1,000 fighters go on to thin the planet's.
    {
        EncounterGame t;
        t.fixture.ships[kAlienShip].setFighters(6000);
        t.fixture.planets = {PlanetRecord{}, nerrigan(500, 900, 1)};
        Encounter& e = t.enter();
        AssaultPlanets(e);
        // The alien also goes home after a win, but ended stays false: here it marks the retreat,
        // not the trip home.
        EXPECT_FALSE(e.ended);
        const PlanetRecord won = t.planet(1);
        EXPECT_EQ(won.shields(), 0);
        // The shields cost 500 * 10 = 5,000 of the 6,000 fighters. Of the planet's 900, first 500
        // fall, half of the 1,000 left over, and then 333, a third of them rounded down, so 67
        // remain.
        EXPECT_EQ(won.fighters(), 900 - 500 - 333);
        EXPECT_EQ(won.ownerId(), kRaceCorpCode);
        expectSentHome(t);
        // Three messages go to Ann, with nobody as their sender. The second of them, checked next,
        // tells of the lost shields.
        EXPECT_EQ(t.recipients(), (std::vector<std::pair<int, int>>(3, {kAnn, kFromNobody})));
        EXPECT_EQ(t.sent().at(1).text(), shieldsDestroyedMessage("Kaltor", 500, "Nerrigan", noticeStampNow(t.game)));
    }
}

// A seed whose first draw claims (above 50) or destroys.
std::uint64_t seedWhoseDrawClaims(bool claim) {
    // The draw is 1 to 100, so about half of the seeds fit and the loop ends soon without a bound.
    // Testing a seed uses up its first draw, so the caller has to seed again with the result to
    // get the same number.
    for (std::uint64_t seed = 1;; ++seed) {
        seedRandomWith(seed);
        if ((randomBelow(100) + 1 > 50) == claim) return seed;
    }
}

TEST(Assault, ClaimOrDestroyFollowTheirGatesAndTheAlienGoesHomeEveryTime) {
    enum class Fate { Claimed, Destroyed, Left };
    struct Case {
        const char* what;
        bool claim, destroy;
        Fate fate;
    };
    // The planet lies in slot 300 behind 299 unused ones, so the search has to pass over empty
    // records, reach the last one, and hold a number too large for a byte.
    constexpr std::int32_t kLast = 300;
    for (const Case& c : std::vector<Case>{{"claim only", true, false, Fate::Claimed},
                                           {"destroy only", false, true, Fate::Destroyed},
                                           {"neither", false, false, Fate::Left},
                                           {"both, a draw above 50", true, true, Fate::Claimed},
                                           {"both, a draw of 50 or less", true, true, Fate::Destroyed}}) {
        SCOPED_TRACE(c.what);
        EncounterGame t;
        t.settings.AllowClaimPlanets = c.claim;
        t.settings.AllowDestroyPlanets = c.destroy;
        t.fixture.sectors[kSector].setNavHazard(30);
        t.fixture.planets.assign(kLast + 1, PlanetRecord{});
        t.fixture.planets[kLast] = nerrigan();
        // The seed is set after entering, so a draw made on the way in cannot shift it. Where the
        // gates alone decide, the draw points the other way: "claim only" gets 50 or less and
        // "destroy only" gets more than 50, so code that heeds the draw instead of the gate fails.
        Encounter& e = t.enter();
        // Only the fate draws here; against the odds it would take the other way.
        seedRandomWith(seedWhoseDrawClaims(c.claim && c.destroy ? c.fate == Fate::Claimed : c.fate != Fate::Claimed));
        AssaultPlanets(e);

        const PlanetRecord p = t.planet(kLast);
        // The record as the fixture set it up, before the assault, to compare with the one read
        // afterwards.
        const PlanetRecord& before = t.fixture.planets[kLast];
        EXPECT_EQ(p.creatorName(), before.creatorName());
        switch (c.fate) {
        case Fate::Claimed:
            EXPECT_EQ(p.ownerId(), kRaceCorpCode);
            EXPECT_EQ(p.inUse(), 1);
            break;
        // A destroyed planet is marked by inUse alone and keeps its old owner. The sector's hazard
        // rises by 20, from 30 to 50.
        case Fate::Destroyed:
            EXPECT_EQ(p.ownerId(), kAnnCorpCode);
            EXPECT_EQ(p.inUse(), 0);
            EXPECT_EQ(t.sector().navHazard(), 50);
            break;
        case Fate::Left:
            // Comparing all bytes shows that nothing in the record was touched, not even a field
            // this test does not name.
            EXPECT_EQ(p.bytes, before.bytes);
            EXPECT_EQ(t.screenLines().back(),
                      shown("  ", "Kaltor has done enough destruction for one day; returning to home sector..."));
            break;
        }
        expectSentHome(t);
        EXPECT_FALSE(e.ended);
    }
}

// The assault goes on to the next planet although the first one already sent the alien home. With
// 0 fighters it cannot break a single shield point and retreats, but a planet without shields
// needs no fighters and is claimed.
TEST(Assault, ASecondPlanetMeetsAnAlienAlreadyHomeWithoutFighters) {
    struct Case {
        const char* what;
        std::uint16_t secondShields;
        bool secondClaimed;
    };
    for (const Case& c : std::vector<Case>{{"shields: it retreats at once", 300, false},
                                           {"no shields: claimed all the same", 0, true}}) {
        SCOPED_TRACE(c.what);
        EncounterGame t;
        // Bob owns this planet as a player, so the owner is his plain number and not a
        // corporation's negative code.
        PlanetRecord second = enemyPlanet("Second", static_cast<std::int16_t>(kBob), 0, 0, 33);
        second.setShields(c.secondShields);
        // Nerrigan comes first and has no defence, so it is claimed and the alien has lost its
        // fighters before the second planet's turn.
        t.fixture.planets = {PlanetRecord{}, nerrigan(), second};
        Encounter& e = t.enter();
        AssaultPlanets(e);

        EXPECT_EQ(t.planet(1).ownerId(), kRaceCorpCode);
        EXPECT_EQ(t.planet(2).ownerId(), c.secondClaimed ? kRaceCorpCode : kBob);
        EXPECT_EQ(t.planet(2).shields(), c.secondShields) << "no fighters break no shields";
        EXPECT_EQ(e.ended, !c.secondClaimed);
        expectSentHome(t);
        // Both planets get their attack line, including the one attacked after the trip home.
        EXPECT_EQ(linesWith(t.screenLines(), "attacks planet").size(), 2u);
    }
}

TEST(Assault, APlanetOfAnOwnerWithNoRecordIsTakenWithoutAMessage) {
    // One owner is a player without a record, the other a corporation's code: a corporation's
    // owner code is -10 less its number, so this is number 51, code -61.
    for (const std::int16_t owner : {kNoSuchPlayer, std::int16_t{-10 - 51}}) {
        SCOPED_TRACE(owner);
        EncounterGame t;
        PlanetRecord p = nerrigan(100);
        p.setOwnerId(owner);
        // The 100 shield points cost 1,000 of these 5,000 fighters, so the planet falls and the
        // missing owner is the only thing out of the ordinary.
        t.fixture.ships[kAlienShip].setFighters(5000);
        t.fixture.planets = {PlanetRecord{}, p};
        Encounter& e = t.enter();
        AssaultPlanets(e);
        EXPECT_EQ(t.planet(1).shields(), 0);
        EXPECT_EQ(t.planet(1).ownerId(), kRaceCorpCode);
        // There is nobody to write to, but the journal still reports the attack.
        EXPECT_TRUE(t.sent().empty());
        EXPECT_EQ(t.journal().front(), planetAttackJournal("Kaltor", "Nerrigan"));
        expectSentHome(t);
    }
}

// The reaction hits for fighters * reaction * 2: 300 * 1 * 2 = 600, which leaves 2,400 - 600 =
// 1,800. The later hits fit 1,000 planet fighters falling first, half of the alien's 2,000, and
// the rest hitting for 3 each: (1,800 - 1,000) * 3 = 2,400 and (3,000 - 1,000) * 3 = 6,000.
TEST(Assault, ThePlanetsFightersHitAndAreCutDown) {
    struct Case {
        const char* what;
        std::uint8_t militaryReaction;
        std::int32_t fighters;
        bool photon;
        std::vector<std::string> damageLines;
        // 64 bits, because 100,000,000 * 255 * 2 = 51,000,000,000 takes the strength far below
        // what 32 bits can hold.
        std::int64_t strengthLeft;
        bool destroyed;
    };
    const std::string reaction = " damage from Nerrigan's, [1] Military Reaction Fighters...";
    const std::string remaining = " damage from Nerrigan's, [1] remaining Fighters...";
    // The alien brings 2,000 fighters and 400 shields: strength 2,400.
    const std::vector<Case> cases{
        {"the reaction destroys them all", 1, 300, false, {line6("Kaltor receives 600" + reaction)}, 1800, false},
        {"what the alien's fighters leave hits back to exactly 0", 0, 1800, false,
         {line6("Kaltor receives 0" + reaction), line6("Kaltor receives 2,400" + remaining)}, 0, false},
        {"too many remain", 0, 3000, false,
         {line6("Kaltor receives 0" + reaction), line6("Kaltor receives 6,000" + remaining)}, -3600, true},
        {"a photon silences only the reaction", 1, 3000, true, {line6("Kaltor receives 6,000" + remaining)}, -3600,
         true},
        {"a reaction past 32 bits still hits", 255, 100000000, false,
         {line6("Kaltor receives 51,000,000,000" + reaction)}, 2400 - 51000000000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EncounterGame t;
        PlanetRecord p = nerrigan(0, c.fighters, 2);
        p.setMilitaryReaction(c.militaryReaction);
        t.fixture.planets = {PlanetRecord{}, p};
        Encounter& e = t.enter();
        // Set after entering and before the assault, so the photon counts as already fired.
        e.photon = c.photon;
        AssaultPlanets(e);

        // This ending is shared by the reaction line and the line of the remaining fighters, so a
        // missing, extra or swapped hit shows.
        EXPECT_EQ(linesWith(t.screenLines(), "Fighters..."), c.damageLines);
        // The strength is not stopped at 0 and may end negative. Exactly 0 still survives; the
        // alien dies below it.
        EXPECT_EQ(e.strength, c.strengthLeft);
        EXPECT_EQ(e.destroyed, c.destroyed);
        if (c.destroyed) {
            // The killer is recorded as the planet's owner code, and the planet stays with Ann's
            // corporation.
            EXPECT_EQ(t.user(kAlienNo).killedBy(), kAnnCorpCode);
            EXPECT_EQ(t.journal().back(), planetFighterKillJournal("Kaltor", 1));
            EXPECT_EQ(t.planet(1).ownerId(), kAnnCorpCode);
        } else {
            EXPECT_EQ(t.planet(1).fighters(), 0);
            EXPECT_EQ(t.planet(1).ownerId(), kRaceCorpCode);
            expectSentHome(t);
        }
    }
}

// A level 5 citadel fires both before and after the shield fight, a level 3 citadel only after it.
// Without shields there is no shot before them, even at level 5.
TEST(Assault, AtmosphereCannonsFireBeforeAndAfterTheShields) {
    struct Case {
        const char* what;
        std::uint8_t citadel;
        std::int32_t fuelOre;
        std::uint8_t percent;
        std::uint16_t shields;
        bool photon;
        std::vector<std::string> lines;  // the lines of the blasts and the shields, in order
        std::int32_t fuelLeft;
        bool destroyed;
    };
    // The first line tells the full force of the blast, the second what the alien really took:
    // 20,000 against 10,400 when the blast is capped at its strength.
    const std::string blast = " damage from Nerrigan's, [1] Atmosphere Level Quasar Blast...";
    const std::string shielding = line6("Kaltor attacks Nerrigan's, [1] planetary shielding...");
    // A percentage of the fuel ore, halved; the alien brings strength 10,400.
    const std::vector<Case> cases{
        {"level 5: before the shields, then out of fuel", 5, 400, 10, 10, false,
         {line6("Kaltor receives 2,000" + blast), line6("Kaltor Received 2,000 damage from Quasar Cannon..."),
          shielding},
         0, false},
        {"level 3: after the shields", 3, 400, 10, 10, false,
         {shielding, line6("Kaltor receives 2,000" + blast), line6("Kaltor Received 2,000 damage from Quasar Cannon...")},
         0, false},
        {"a blast above strength is capped and kills", 5, 4000, 10, 10, false,
         {line6("Kaltor receives 20,000" + blast), line6("Kaltor Received 10,400 damage from Quasar Cannon...")}, 0,
         true},
        {"a photon silences both", 5, 4000, 10, 10, true, {shielding}, 4000, false},
        {"level 5 without shields: only the blast after them", 5, 4000, 1, 0, false,
         {line6("Kaltor receives 2,000" + blast), line6("Kaltor Received 2,000 damage from Quasar Cannon...")}, 3000,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EncounterGame t;
        t.fixture.ships[kAlienShip].setFighters(10000);
        PlanetRecord p = nerrigan(c.shields, 0, c.citadel);
        p.setFuelOre(c.fuelOre);
        // The percentage enters as a whole number: 400 * 10 / 2 = 2,000 and 4,000 * 1 / 2 = 2,000,
        // while 4,000 * 10 / 2 = 20,000 exceeds the alien's 10,400.
        p.setQCannonAtmosphere(c.percent);
        t.fixture.planets = {PlanetRecord{}, p};
        Encounter& e = t.enter();
        e.photon = c.photon;
        AssaultPlanets(e);

        std::vector<std::string> lines;
        // Keeps the shield and cannon lines in the order they appeared, since that order tells a
        // shot before the shields from one after them.
        for (const std::string& l : t.screenLines())
            if (l == shielding || l.ends_with(" Quasar Blast...") || l.ends_with("from Quasar Cannon..."))
                lines.push_back(l);
        EXPECT_EQ(lines, c.lines);
        // A blast of 2,000 burns 1,000 fuel ore, so 4,000 falls to 3,000. With just 400 in stock
        // the fuel stops at 0, and the second shot of level 5 has nothing left to fire with.
        EXPECT_EQ(t.planet(1).fuelOre(), c.fuelLeft);
        EXPECT_EQ(e.destroyed, c.destroyed);
        if (c.destroyed) {
            EXPECT_EQ(t.user(kAlienNo).killedBy(), kAnnCorpCode);
            // The alien died from the shot before the shields, so they stand at their full value.
            EXPECT_EQ(t.planet(1).shields(), c.shields);
        } else if (!c.photon) {
            std::vector<std::string> texts;
            for (const MessageRecord& m : t.sent()) texts.push_back(m.text());
            // Exactly one message for 2,000 damage: a second shot at level 5 would send another.
            EXPECT_EQ(std::count(texts.begin(), texts.end(),
                                 quasarMessage("Nerrigan", "Kaltor", 2000, QuasarLevel::Atmosphere, noticeStampNow(t.game))),
                      1);
        }
    }
}

}  // namespace
}  // namespace rv::encountertest
