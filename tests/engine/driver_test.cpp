// One alien's day, played in-process: every state the day starts in, the new ship and its
// upgrade a day later, the limpet the refit finds, a death on the way home that ends the day
// at once, and the day check of the driver.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "alienday.h"
#include "engine/driver.h"
#include "hostfiles/hostcolour.h"
#include "hostfiles/shipclass.h"

namespace rv {
namespace {

using test::shown;

// Tests edit `settings` and `fixture` first and open the game afterwards. The fixture is not
// changed by the run, so it serves as the "before" picture that records read back with user(n) or
// ship(n) are compared with.
struct DriverTest : test::AlienDayTest {
    void SetUp() override {
        AlienDayTest::SetUp();
        settings.TurnsPerDay = 20;  // no roaming: 20 div 3 - 6 = 0
        settings.InitialShipClass = 10;
        settings.BestShipClass = 16;
        settings.KillMessages = true;
        // The pairs chain sectors 11 to 14, so the way from 13 home to 11 leads through 12. The
        // death test puts its hazard there.
        fixture.sectors = test::makeUniverse(40, {{11, 12}, {12, 13}, {13, 14}});
        fixture.sectors[11].setNebula("Morvath Drift");
        // Player 1 is the alien, at home with a ready Interdictor; player 2 a human.
        fixture.users = {UserRecord{}, test::racePlayer("Kaltor   ", 11, 1, 40, 999), test::humanPlayer("Ann", 31)};
        // Class 16 equals BestShipClass, which is why the plain ready day has no upgrade line.
        fixture.ships = {ShipRecord{}, test::makeShip("Sorvek-1", 16, 11, test::kRaceCode, 41)};
        fixture.messages.push_back(test::makeMessage(1, 2, "for the alien"));
    }
    // Fills the ship file with human ships up to record `last`, the last free one or not.
    void fillShips(std::size_t last, bool lastFree) {
        // Runs until index `last` exists: from the two entries of SetUp, `last` = 5 adds records 2
        // to 5. Records already there are kept, including the alien's ship 1, which still counts
        // as taken.
        while (fixture.ships.size() <= last)
            fixture.ships.push_back(test::makeShip("Human", 2, 30, 2, static_cast<std::uint32_t>(fixture.ships.size())));
        // Makes `last` the one free record among those added, so a test can predict the number a
        // new ship gets.
        if (lastFree) fixture.ships[last].setInUse(0);
    }
    // The fixture must be complete before this call, because it opens the game. Record 1 is loaded
    // into the session's user before PlayAlien; a test that plays a second day has to repeat that
    // read, but must not open again.
    void playAlien() {
        open();
        ReadUser(game, 1, game.user);
        PlayAlien(*run, 1);
    }
};

// The part of the screen shared by every day that is played through, from the start of the rounds
// to the hunt. It is defined ahead of the table that copies it, so it is initialised first.
const std::vector<std::string> kReadyDay = {
    shown("\xAF Kaltor begins his rounds with 20 turns..."),
    shown("\xAF Deleting Kaltor's Messages..."),
    shown("  \xAF Message To [1] From [2], Dated [07/04/96] at [09:05:00 PM] Deleted..."),
    "for the alien",
    shown("\xAF Restocking Kaltor's Ship..."),
    shown("\xAF Scanning Kaltor's Ship for ENEMY Limpet Mines..."),
    shown("\xAF Scanning for Activated Limpets belonging to THE VELKARI PROVISIONAL GOVERNMENT"),
    shown("\xAF Kaltor goes hunting...")};

std::vector<std::string> dayWith(std::vector<std::string> first) {
    // The screen starts with an empty line, then come the state's own lines, then the ready day.
    // With an empty `first`, index 0 is the blank, 1 the rounds, 2 to 4 the message deletion and 5
    // the restocking; two rows below rely on these positions.
    first.insert(first.begin(), "");
    first.insert(first.end(), kReadyDay.begin(), kReadyDay.end());
    return first;
}

// One row of the state table. The functions take the test as an argument because the rows are
// built apart from the test object they will work on. `name` becomes part of the test's name, so
// it must be unique and made of letters, digits or underscores.
struct AlienState {
    const char* name;
    // Runs before the game is opened, so it changes the fixture and not the records of the game.
    std::function<void(DriverTest&)> arrange;
    std::vector<std::string> lines;                   // the whole screen of the alien's day
    std::function<void(DriverTest&)> check;           // the records afterwards
};

// The alien and its ship are left exactly as they were.
void untouched(DriverTest& t) {
    // Comparing whole records also catches a write to a field that no test names, such as a last
    // day set although the alien did not play.
    EXPECT_EQ(t.user(1).bytes, t.fixture.users[1].bytes);
    for (std::size_t k = 1; k < t.fixture.ships.size(); ++k) EXPECT_EQ(t.ship(k).bytes, t.fixture.ships[k].bytes);
    EXPECT_EQ(t.messages()[1].toUser(), 1) << "its messages stay";
}

// A played day: last on today, the ship refitted to its class where the alien stands.
void playedAt(DriverTest& t, std::size_t shipNumber, std::uint8_t shipClass) {
    // Record 1 as the day left it. All 20 turns are still there, since with this setting the alien
    // does not roam.
    const UserRecord alien = t.user(1);
    EXPECT_EQ(alien.lastOnDay(), 1000);
    EXPECT_EQ(alien.turnsLeft(), 20);
    EXPECT_EQ(alien.sectorNumber(), 11);
    EXPECT_EQ(alien.shipNumber(), static_cast<std::int16_t>(shipNumber));
    const ShipRecord s = t.ship(shipNumber);
    EXPECT_EQ(s.sectorNumber(), 11);
    EXPECT_EQ(s.shipClass(), shipClass);
    // The refit fills the fighters to the maximum of the class the ship has now, so the expected
    // number comes from the class table: 100,000 for class 16.
    EXPECT_EQ(s.fighters(), shipClassEntry(shipClass).maxFighters);
    EXPECT_EQ(s.mineDisruptors(), 5);
    // A deleted message keeps its record; it is marked by a recipient of 0.
    EXPECT_EQ(t.messages()[1].toUser(), 0) << "its messages are deleted";
}

// A replacement ship takes its name from its record number, for example "Sorvek-37" in record 37.
// It is of class 10, InitialShipClass, even though class 16 is allowed: the upgrade is not made on
// the day of creation.
void newShipAt(DriverTest& t, std::size_t n) {
    const ShipRecord s = t.ship(n);
    EXPECT_EQ(s.name(), "Sorvek-" + std::to_string(n));
    EXPECT_EQ(s.ownerId(), test::kRaceCode);
    EXPECT_EQ(s.inUse(), 1);
    EXPECT_EQ(t.user(1).killedBy(), 0);
    playedAt(t, n, 10);
}

// Each row changes as little as it can from the ready state of SetUp. In the first, a last day of
// 1002 lies 2 past today's 1000, which gives the "2 days" of its line.
std::vector<AlienState> alienStates() {
    return {
        {"Delayed", [](DriverTest& t) { t.fixture.users[1].setLastOnDay(1002); },
         {"", shown("\xAF Kaltor cannot play for 2 days...")}, untouched},
        {"OutOfTurns", [](DriverTest& t) { t.fixture.users[1].setTurnsLeft(0); },
         {"", shown("\xAF Kaltor is out of turns for today...")}, untouched},
        {"OutOfTurnsWhateverItsLastDay",
         [](DriverTest& t) {
             // Together with the row before, this shows that the turns are tested before a new day
             // could refill them: 0 turns stop an alien last on on day 999, and a negative count
             // stops one last on today.
             t.fixture.users[1].setTurnsLeft(-4);
             t.fixture.users[1].setLastOnDay(1000);
         },
         {"", shown("\xAF Kaltor is out of turns for today...")}, untouched},
        {"EscapePod",
         [](DriverTest& t) {
             // Class 0 is the escape pod. The alien gives it up instead of playing, so none of the
             // ready day's lines follow.
             t.fixture.ships[1] = test::makeShip("Pod", 0, 11, test::kRaceCode, 43);
         },
         {"", shown("\xAF Kaltor's in an Escape Pod, [1], Initiating Self Destruct Sequence... "),
          shown("      \xAF Writing Self Destruct Message to Daily Journal... ")},
         [](DriverTest& t) {
             // The expected record starts from the fixture and changes just the fields the
             // self-destruction may write; the byte comparison then guards the rest.
             UserRecord expected = t.fixture.users[1];
             expected.setShipNumber(0);
             expected.setKilledBy(-2);
             // Two days past today's 1000, the same delay as a death in an encounter. The sector
             // differs: here it stays 11, while an encounter's death sets it to 0.
             expected.setLastOnDay(1002);
             expected.setTurnsLeft(0);
             expected.setTimesKilled(4);
             expected.setSectorNumber(11);
             EXPECT_EQ(t.user(1).bytes, expected.bytes);
             ShipRecord freed = t.fixture.ships[1];
             // The freed ship is held against the engine's own emptyShip applied to the old
             // record, so both must clear the same fields.
             emptyShip(freed);
             EXPECT_EQ(t.ship(1).bytes, freed.bytes);
             ASSERT_EQ(t.journal().size(), 1u);
             EXPECT_NE(t.journal()[0].text().find("self-destructed"), std::string::npos);
         }},
        {"NoShipAndARecordFree",
         [](DriverTest& t) {
             // Ship number 0 means the alien has no ship. With records 1 to 36 taken, the new ship
             // must land in 37.
             t.fixture.users[1].setShipNumber(0);
             t.fillShips(37, true);
         },
         dayWith({shown("\xAF Kaltor's Ship was destroyed..."),
                  shown("  \xAF Creating a new ship, [37] for Kaltor...")}),
         [](DriverTest& t) { newShipAt(t, 37); }},
        {"NoShipAndNoRecordFree",
         [](DriverTest& t) {
             t.fixture.users[1].setShipNumber(0);
             // With all five records taken there is no ship to give. The day ends after the second
             // message, before the rounds begin, and `untouched` checks that neither the alien nor
             // a ship was written.
             t.fillShips(5, false);
         },
         {"", shown("\xAF Kaltor's Ship was destroyed..."), shown("  \xAF No Ship records currently available...")},
         untouched},
        {"ShipNotInUse", [](DriverTest& t) { t.fixture.ships[1].setInUse(0); },
         dayWith({shown("\xAF Kaltor's Ship was destroyed..."), shown("  \xAF Creating a new ship, [1] for Kaltor...")}),
         [](DriverTest& t) { newShipAt(t, 1); }},
        {"ShipInSectorZero",
         [](DriverTest& t) {
             // A ship in sector 0 counts as destroyed even though its in-use mark is set. Its
             // record also counts as free: with 2 and 3 taken, the new ship goes back into record
             // 1.
             t.fixture.ships[1].setSectorNumber(0);
             t.fillShips(3, false);
         },
         dayWith({shown("\xAF Kaltor's Ship was destroyed..."), shown("  \xAF Creating a new ship, [1] for Kaltor...")}),
         [](DriverTest& t) { newShipAt(t, 1); }},
        {"ShipNumberPastTheShipFile",
         [](DriverTest& t) {
             // The file holds ships 1 and 2, so 700 must be treated as no ship. Ship 1 belongs to
             // the race, yet it is neither taken over nor changed.
             t.fixture.users[1].setShipNumber(700);
             t.fillShips(2, true);
         },
         dayWith({shown("\xAF Kaltor's Ship was destroyed..."), shown("  \xAF Creating a new ship, [2] for Kaltor...")}),
         [](DriverTest& t) {
             newShipAt(t, 2);
             EXPECT_EQ(t.ship(1).bytes, t.fixture.ships[1].bytes);
         }},
        {"SectorOutsideTheUniverse",
         [](DriverTest& t) {
             // A sector number beyond the universe is handled like a lost ship. newShipAt expects
             // the alien and the new ship in sector 11 afterwards, so the bad number does not
             // survive the day.
             t.fixture.users[1].setSectorNumber(4321);
             t.fillShips(2, true);
         },
         dayWith({shown("\xAF Kaltor's Ship was destroyed..."), shown("  \xAF Creating a new ship, [2] for Kaltor...")}),
         [](DriverTest& t) { newShipAt(t, 2); }},
        {"Ready", [](DriverTest&) {}, dayWith({}), [](DriverTest& t) { playedAt(t, 1, 16); }},
        {"ReadyInTheInitialClassIsUpgraded", [](DriverTest& t) { t.fixture.ships[1].setShipClass(10); },
         [] {
             auto lines = dayWith({});
             // Position 5 lies between the deleted message's text and the restocking line: the
             // upgrade has to come before the refit, or the ship would be filled to the limits of
             // its old class.
             lines.insert(lines.begin() + 5, shown("\xAF Upgrading Kaltor's Ship..."));
             return lines;
         }(),
         [](DriverTest& t) { playedAt(t, 1, 16); }},
        {"KeepsItsTurnsWhenItPlayedToday",
         [](DriverTest& t) { t.fixture.users[1].setLastOnDay(1000); },
         [] {
             // Last on today, the alien keeps the 40 turns of its record instead of getting a
             // fresh 20, so just the first line of the rounds changes.
             auto lines = dayWith({});
             lines[1] = shown("\xAF Kaltor begins his rounds with 40 turns...");
             return lines;
         }(),
         [](DriverTest& t) { EXPECT_EQ(t.user(1).turnsLeft(), 40); }},
    };
}

// GoogleTest finds this by argument-dependent lookup and prints the row's name; without it a
// failure would show the struct as raw bytes.
void PrintTo(const AlienState& c, std::ostream* os) { *os << c.name; }

struct AlienStateTest : DriverTest, ::testing::WithParamInterface<AlienState> {};

TEST_P(AlienStateTest, PlaysTheDayItsStateAllows) {
    const AlienState& c = GetParam();
    c.arrange(*this);
    playAlien();
    // The whole screen is compared, so a step that is missing, added or out of order fails the
    // row.
    EXPECT_EQ(screenLines(), c.lines);
    c.check(*this);
}

INSTANTIATE_TEST_SUITE_P(States, AlienStateTest, ::testing::ValuesIn(alienStates()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DriverTest, KillMessagesNoLeavesTheAliensMessages) {
    settings.KillMessages = false;
    playAlien();
    EXPECT_TRUE(test::linesWith(screenLines(), "Deleting").empty());
    EXPECT_EQ(messages()[1].bytes, fixture.messages[1].bytes);
}

TEST_F(DriverTest, ANewShipStaysInTheInitialClassUntilTheAliensNextDay) {
    fixture.users[1].setShipNumber(0);
    fillShips(37, true);
    playAlien();
    EXPECT_EQ(ship(37).shipClass(), 10);
    EXPECT_TRUE(test::linesWith(screenLines(), "Upgrading").empty());

    // The day advances in the open game, so the second day works on the records the first one
    // wrote. Opening again would not continue from them.
    game.config.setCurrentDay(1001);
    ReadUser(game, 1, game.user);
    PlayAlien(*run, 1);
    // The screen holds the lines of both days. The first had no upgrade, so exactly one such line
    // may be there now.
    EXPECT_EQ(test::linesWith(screenLines(), "Upgrading"),
              (std::vector<std::string>{shown("\xAF Upgrading Kaltor's Ship...")}));
    const ShipRecord upgraded = ship(37);
    EXPECT_EQ(upgraded.name(), "Sorvek-37");
    EXPECT_EQ(upgraded.shipClass(), 16);
    EXPECT_EQ(upgraded.fighters(), 100000) << "refitted to the class it became";
    EXPECT_EQ(user(1).lastOnDay(), 1001);
}

TEST_F(DriverTest, ALimpetTheRefitRemovesIsReportedToItsOwner) {
    // Ann, player 2, owns the limpet, which makes her the one to be told.
    fixture.ships[1].setLimpetOwner(2);
    playAlien();

    const auto lines = screenLines();
    const auto scan = std::find(lines.begin(), lines.end(), shown("\xAF Scanning Kaltor's Ship for ENEMY Limpet Mines..."));
    ASSERT_NE(scan, lines.end());
    // The pair right after the scan line: removal first, then the notice. The assertion above
    // keeps the iterator arithmetic off the end.
    EXPECT_EQ(std::vector<std::string>(scan + 1, scan + 3),
              (std::vector<std::string>{shown("  \xAF Removing Limpet Mine from Kaltor's Ship..."),
                                        shown("  \xAF Sending Message to Limpet Owner... ")}));
    std::string first = "Nice try human, but did you really think that with all of our technological";
    std::string second = "superiorities, we could not detect one of your lousy Limpet tracking mines?";
    first.resize(80, ' ');
    second.resize(80, ' ');
    // Each half is padded to 80 and preceded by a colour code. The cut to 160 takes off at the end
    // as many characters as the two codes added.
    const std::string text = (hostColour(9, 0) + first + hostColour(9, 0) + second).substr(0, 160);
    EXPECT_EQ(limpetTauntText(), text);

    std::vector<MessageRecord> taunts;
    for (const MessageRecord& m : messages())
        if (m.toUser() == 2) taunts.push_back(m);
    ASSERT_EQ(taunts.size(), 1u);
    EXPECT_EQ(taunts[0].fromUser(), 1);
    EXPECT_EQ(taunts[0].text(), text);
    EXPECT_EQ(ship(1).limpetOwner(), 0);
}

TEST_F(DriverTest, AnAlienDestroyedOnTheWayHomeEndsItsDayAtOnce) {
    // A weak ship, two hops out, and a hazard in the next sector that always hits for 1,000.
    fixture.users[1].setSectorNumber(13);
    fixture.ships[1] = test::makeShip("Sorvek-1", 1, 13, test::kRaceCode, 41);
    // Strength is 100 fighters plus no shields, far below the 1,000 of the hazard, so the death is
    // certain.
    fixture.ships[1].setFighters(100);
    fixture.ships[1].setShields(0);
    fixture.sectors[12].setNavHazard(100);
    playAlien();

    const auto lines = screenLines();
    EXPECT_FALSE(test::linesWith(lines, "Damage exceeded strength").empty());
    EXPECT_TRUE(test::linesWith(lines, "Deleting").empty()) << "no later step of the day runs";
    EXPECT_TRUE(test::linesWith(lines, "Restocking").empty());
    const UserRecord alien = user(1);
    // Today's 1000 written over this by a later step would let the alien play again tomorrow.
    EXPECT_EQ(alien.lastOnDay(), 1002) << "the death delay stands";
    EXPECT_EQ(alien.sectorNumber(), 0);
    EXPECT_EQ(alien.shipNumber(), 0);
    EXPECT_EQ(alien.turnsLeft(), 0);
    EXPECT_EQ(messages()[1].toUser(), 1);
}

TEST_F(DriverTest, OnADayItDoesNotRunNoRecordIsTouched) {
    settings.runToday = false;
    // Opened before the snapshot is taken, so whatever opening writes is part of `before` and the
    // comparison covers RunDay alone.
    open();
    std::map<std::string, std::vector<std::uint8_t>> before;
    for (const auto& f : std::filesystem::directory_iterator(dir.path)) before[f.path().filename().string()] = test::readFileBytes(f.path());
    RunDay(*run);
    EXPECT_EQ(screenLines(), (std::vector<std::string>{shown("\xAF Checking Day... "),
                                                       shown("\xAF Today is not the day to run...")}));
    for (const auto& [name, bytes] : before) {
        // The screen file is left out because the two lines of the run itself go there.
        if (name != "screen.txt") {
            EXPECT_EQ(test::readFileBytes(dir.path / name), bytes) << name;
        }
    }
}

TEST_F(DriverTest, ARunDayThatIsNoRestockDayVisitsEveryAlienInRecordOrderWithoutRestocking) {
    settings.runToday = true;
    settings.restockToday = false;
    // Player 3 is a second alien; player 4 holds the race word in lower case only.
    fixture.users.push_back(test::racePlayer("Voss", 11, 2, 30, 1002, 22));
    fixture.users.push_back(test::racePlayer("Nobody", 11, 2, 30, 999, 23));
    // An alias with the race word in lower case does not make a player an alien, so the match
    // depends on case. Nobody's last day of 999 would let him play, so it is the alias that keeps
    // him off the screen.
    fixture.users[4].setAlias("velkari7");
    open();
    RunDay(*run);

    const auto lines = screenLines();
    EXPECT_EQ(lines.front(), shown("\xAF Checking Day... "));
    EXPECT_EQ(lines.back(), shown("\xAF Finished... "));
    const auto kaltor = std::find(lines.begin(), lines.end(), shown("\xAF Kaltor begins his rounds with 20 turns..."));
    const auto voss = std::find(lines.begin(), lines.end(), shown("\xAF Voss cannot play for 2 days..."));
    ASSERT_NE(kaltor, lines.end());
    ASSERT_NE(voss, lines.end());
    // Both iterators point into the same vector, so this compares positions: record 1 is visited
    // before record 3.
    EXPECT_LT(kaltor, voss);
    EXPECT_TRUE(test::linesWith(lines, "Nobody").empty());
    EXPECT_TRUE(test::linesWith(lines, "THE VELKARI PROVISIONAL GOVERNMENT's").empty()) << "no restock pass";
}

}  // namespace
}  // namespace rv

namespace rv {
namespace {

// One combination of settings and the passes it lets through. The planets, the sector defences and
// the search for enemy planets appear in every row; the two other passes depend on the settings.
struct RestockGates {
    const char* name;
    bool citadels, newPlanets;
    // Matters just while newPlanets is true. "Closed" has odds of 100 and still no new planet, and
    // the last row has the switch on but odds of 0, so each gate is shown to close alone.
    std::uint8_t odds;
    std::vector<std::string> passes;  // the passes' first lines, in order
};

void PrintTo(const RestockGates& c, std::ostream* os) { *os << c.name; }

struct RestockGateTest : DriverTest, ::testing::WithParamInterface<RestockGates> {};

TEST_P(RestockGateTest, OnARestockDayThePassesRunInOrderWhereTheSettingsAllow) {
    const RestockGates& c = GetParam();
    settings.runToday = true;
    settings.restockToday = true;
    settings.AllowCitadelUpgrades = c.citadels;
    settings.AllowNewPlanets = c.newPlanets;
    settings.PlanetCreationOdds = c.odds;
    settings.AllowTerritoryExpansion = false;  // annexing writes RAVUVADU.UI: the program's own test runs it
    // Replaces the players of SetUp with one human, so no alien's day adds lines to the screen.
    fixture.users = {UserRecord{}, test::humanPlayer("Ann", 31)};
    open();
    RunDay(*run);

    // Collects the headlines in screen order, duplicates included. The comparison therefore fails
    // on a wrong order or a pass that ran twice, as well as on a missing one.
    std::vector<std::string> passes;
    for (const std::string& l : screenLines())
        for (const char* headline : {"'s Planets...", "'s Citadels that are ready...", "'s Sector Defenses...",
                                     "for a new planet...", "for ENEMY planets..."})
            if (l.find(headline) != std::string::npos) passes.push_back(headline);
    EXPECT_EQ(passes, c.passes);
}

INSTANTIATE_TEST_SUITE_P(
    Gates, RestockGateTest,
    ::testing::Values(
        RestockGates{"Closed", false, false, 100, {"'s Planets...", "'s Sector Defenses...", "for ENEMY planets..."}},
        RestockGates{"OpenAtOdds100", true, true, 100,
                     {"'s Planets...", "'s Citadels that are ready...", "'s Sector Defenses...", "for a new planet...",
                      "for ENEMY planets..."}},
        RestockGates{"NewPlanetsAtOdds0", false, true, 0,
                     {"'s Planets...", "'s Sector Defenses...", "for ENEMY planets..."}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rv
