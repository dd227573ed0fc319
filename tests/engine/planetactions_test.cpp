// The port and planet actions of an encounter on a small game: when a port falls and what
// that writes, a planet claimed or destroyed (planet record 300 among them), and the drop of
// race fighters and mines.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "enginescreen.h"
#include "engine/assault.h"
#include "engine/encounter.h"
#include "engine/enginerun.h"
#include "engine/notices.h"
#include "engine/planetactions.h"
#include "frame/clock.h"
#include "frame/random.h"
#include "hostfiles/config.h"
#include "hostfiles/planetfile.h"
#include "hostfiles/sectorfile.h"
#include "hostfiles/session.h"
#include "hostfiles/shipfile.h"
#include "hostfiles/userfile.h"
#include "navigation/navigation.h"
#include "settings/settings.h"
#include "support/fixture.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kSector = 2;          // the sector the alien entered
constexpr std::int32_t kAlienNo = 4;
// Owner fields use one signed number for three cases: a positive value is a user record, 0 is
// nobody, and a corporation is -10 minus its number. Corporation 7 thus becomes -17, and the -13
// given to planet Nerrigan below stands for corporation 3.
constexpr std::int16_t kRaceCode = -17;      // corporation 7
// Chosen above 255 so that a record number squeezed into one byte would show up: 300 would turn
// into 44 and the wrong planet would change.
constexpr std::int32_t kPlanetNo = 300;      // the planet record dealt with

// A small game with the alien in kSector: ports, 300 planets, four players.
struct ActionGame {
    // Declaration order matters. The screen member is built from dir.path, so dir has to come
    // before it, and members are destroyed in reverse, so the encounter goes before the run it was
    // built on, and the run before the session, settings and navigation.
    GameSession game;
    Settings settings;
    Navigation nav;
    test::TempDir dir;
    test::HostFixture fixture;
    test::ScreenFile screen{dir.path / "screen.txt"};
    std::unique_ptr<EngineRun> run;
    std::unique_ptr<Encounter> encounter;

    // Builds the game in memory only; nothing reaches the disk until enter(). A test therefore
    // adjusts the fixture between construction and enter(), and the same fixture later serves as
    // the expected state. The clock is frozen because the notices carry a time stamp: the tests
    // rebuild each expected text with noticeStampNow, which must give the same stamp as the action
    // did.
    ActionGame() {
        setWallClockForTest(LocalTime{2026, 12, 22, 21, 5, 0, 0});
        settings.EnableSound = false;
        fixture.config = test::makeConfig(1000);
        // Ann and Cid are corporation 3, Bob is on his own, the alien is corporation 7's.
        fixture.users = {UserRecord{}, player("Ann", 3, 1), player("Bob", 4, 2), player("Cid", 3, 3),
                         player("Kaltor    ", 7, 4)};
        fixture.users[kAlienNo].setAlias("VELKARI1");
        // Starting values for the score checks: destroying a port or a planet takes 50 alignment
        // and adds 25 experience, so 100 and 1000 become 50 and 1025.
        fixture.users[kAlienNo].setAlignment(100);
        fixture.users[kAlienNo].setExperience(1000);
        fixture.users[kAlienNo].setShipNumber(1);
        fixture.sectors = test::makeUniverse(3, {{1, 2}, {2, 3}});
        // Any name but "Morvath Drift" will do here. That one marks the home nebula, where the
        // port action and the drops do nothing, and the tests set it when they want that refusal.
        fixture.sectors[kSector].setNebula("Rigel Drift");
        fixture.sectors[kSector].setPortNumber(1);
        // Baseline for the hazard sums: a fallen port adds 25 (10 to 35) and a destroyed planet
        // adds 20 (10 to 30).
        fixture.sectors[kSector].setNavHazard(10);
        fixture.ports = {PortRecord{}, test::makePort("Port Alpha", true, 5)};
        // The vector index is the record number, so 301 entries are needed to reach record 300.
        // The other vectors follow the same rule, with a blank entry at index 0.
        fixture.planets.assign(kPlanetNo + 1, PlanetRecord{});
        fixture.planets[kPlanetNo] = test::makePlanet("Nerrigan", "Ann", kSector, -13, 9);
        // The neighbour just below the planet under test, compared byte for byte afterwards to
        // catch a write that lands one record off.
        fixture.planets[kPlanetNo - 1] = test::makePlanet("Other", "Bob", kSector, 2, 10);
        fixture.ships = {ShipRecord{}, test::makeShip("Velkari Raider", 1, kSector, kAlienNo, 6)};
        fixture.ships[1].setFighters(500);
        fixture.ships[1].setArmidMines(3);
        // One blank message record, so that the file is not empty; sent() skips it again.
        fixture.messages = {test::makeMessage(0, 0, "")};
    }
    // The body runs before any member is destroyed, so the host files and the screen file are
    // closed while the directory object still exists. Resetting the clock keeps the frozen time
    // from leaking into the next test in the process.
    ~ActionGame() {
        CloseHostFiles(game);
        screen.close();
        setWallClockForTest(std::nullopt);
    }
    static UserRecord player(const std::string& name, std::uint8_t corp, std::uint32_t seed) {
        UserRecord u = test::makePlayer(name, name, 5, 0, seed);
        u.setCorpNumber(corp);
        return u;
    }

    // Opens the game and enters the alien into kSector, as the encounter has it by now.
    Encounter& enter() {
        // An EXPECT rather than an ASSERT, because the fatal form returns without a value and
        // cannot be used in a function that returns a reference. Each ActionGame is good for one
        // call: a second would write the fixture over the files again.
        EXPECT_FALSE(run) << "entered twice";
        // The fixture is copied to disk here, so later changes to it affect only the expected
        // values. The path has to be set before OpenConfig, which gets its settings from there,
        // and the config has to be open before the other host files.
        test::writeHostDirectory(fixture, dir.path);
        settings.PathToTW = dir.path.string();
        EXPECT_TRUE(OpenConfig(game, settings));
        OpenHostFiles(game);
        screen.open();
        // Loads the session's current user, ship and sector. The encounter below is initialised
        // from the first two, while the sector is worked on through game.sector, which is why some
        // tests change that record directly to stand for an unsaved change.
        ReadUser(game, kAlienNo, game.user);
        ReadShip(game, 1, game.ship);
        ReadSector(game, kSector, game.sector);
        run = std::make_unique<EngineRun>(EngineRun{game, settings, nav, 1, 7});
        // Written with new because make_unique cannot forward a braced list with designated
        // initialisers.
        encounter.reset(new Encounter{.run = *run,
                                      .sector = kSector,
                                      .alienNo = kAlienNo,
                                      .alien = game.user,
                                      .ship = game.ship,
                                      .shipNumber = 1,
                                      .corpCode = kRaceCode,
                                      .name = "Kaltor"});
        return *encounter;
    }

    std::vector<std::string> screenLines() { return screen.lines(); }
    // Reads the whole file back from disk, so a check sees what was really written and not the
    // session's copy. The position in the result is the record number.
    template <typename R>
    std::vector<R> records(const char* file) { return test::readRecords<R>(dir.path / file); }
    // Drops the blank record 0 from the fixture, so index 0 is the first message the action sent.
    // The file must hold at least that one record, since begin() + 1 is taken without a check.
    std::vector<MessageRecord> sent() {
        auto all = records<MessageRecord>("TWSMF.DAT");
        return {all.begin() + 1, all.end()};
    }
    std::vector<JournalRecord> journal() { return records<JournalRecord>("TWOPENG.DAT"); }
};

// A progress line as the plain screen shows it: "»" in UTF-8.
std::string shown(const std::string& afterArrow) { return "      \xC2\xBB " + afterArrow; }

TEST(PlanetActions, AStandingPortFallsWhenTheOddsAllow) {
    ActionGame t;
    // Odds of 100 make the fall certain, so this test needs no random seed.
    t.settings.DestroyPortOdds = 100;
    Encounter& e = t.enter();
    DestroyPort(e);

    // The expected record is a copy of the fixture with only the intended change, compared as raw
    // bytes. A change to any other field fails the test without being listed here. The same
    // pattern is used for sectors and planets below.
    PortRecord closed = t.fixture.ports[1];
    closed.setInUse(0);
    EXPECT_EQ(t.records<PortRecord>("TWPORT.DAT")[1].bytes, closed.bytes) << "only inUse changes";
    SectorRecord sector = t.fixture.sectors[kSector];
    sector.setNavHazard(35);
    // -2 in the sector marks a destroyed port, as opposed to 0 for a sector that has none; both
    // stop a later DestroyPort.
    sector.setPortNumber(-2);
    EXPECT_EQ(t.records<SectorRecord>("TWSECT.DAT")[kSector].bytes, sector.bytes);
    EXPECT_EQ(e.alien.alignment(), 50);
    EXPECT_EQ(e.alien.experience(), 1025);
    EXPECT_EQ(t.records<UserRecord>("TWUSER.DAT")[kAlienNo].bytes, t.fixture.users[kAlienNo].bytes)
        << "the alien's record is saved when it is next written";

    // A fallen port is announced in the journal alone; no player gets a message.
    EXPECT_TRUE(t.sent().empty());
    const auto entries = t.journal();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].text(), portDestroyedJournal("Kaltor", kSector, noticeStampNow(t.game)));
    EXPECT_EQ(t.screenLines(),
              (std::vector<std::string>{shown("Kaltor DESTROYS Starport Port Alpha, [1]..."),
                                        shown("Writing Port Destroyed Message to Daily Journal... ")}));
}

TEST(PlanetActions, NoPortActionWithoutAStandingPortOutsideTheNebulaAndTheOdds) {
    // Each case breaks one condition. Changes to the fixture belong in before, which runs ahead of
    // enter(); changes to the open session belong in after, whose default does nothing so that
    // most cases can leave it out.
    struct Case {
        const char* name;
        std::function<void(ActionGame&)> before;                 // before the game is written
        std::function<void(ActionGame&)> after = [](ActionGame&) {};  // once it is open
    };
    const std::vector<Case> cases = {
        {"odds 0", [](ActionGame& t) { t.settings.DestroyPortOdds = 0; }},
        {"destruction not allowed", [](ActionGame& t) { t.settings.AllowPortDestruction = false; }},
        {"port already destroyed", [](ActionGame& t) { t.fixture.sectors[kSector].setPortNumber(-2); }},
        {"no port", [](ActionGame& t) { t.fixture.sectors[kSector].setPortNumber(0); }},
        {"port number above portCount",
         [](ActionGame& t) {
             // Record 2 really exists in the port file and is open for business, so only the port
             // count, lowered to 1 in the open session, rules it out.
             t.fixture.sectors[kSector].setPortNumber(2);
             t.fixture.ports.push_back(test::makePort("Beyond", true, 7));
         },
         [](ActionGame& t) { t.game.config.setPortCount(1); }},
        {"port closed", [](ActionGame& t) { t.fixture.ports[1].setInUse(0); }},
        {"home nebula", [](ActionGame& t) { t.fixture.sectors[kSector].setNebula("Morvath Drift"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActionGame t;
        // Set before the case's own change, so that the "odds 0" case can override it and every
        // other case is refused for its own reason and not by bad luck with the odds.
        t.settings.DestroyPortOdds = 100;
        c.before(t);
        Encounter& e = t.enter();
        c.after(t);
        DestroyPort(e);
        const auto ports = t.records<PortRecord>("TWPORT.DAT");
        for (std::size_t k = 0; k < t.fixture.ports.size(); ++k) EXPECT_EQ(ports[k].bytes, t.fixture.ports[k].bytes);
        EXPECT_EQ(t.records<SectorRecord>("TWSECT.DAT")[kSector].bytes, t.fixture.sectors[kSector].bytes);
        EXPECT_EQ(e.alien.alignment(), 100);
        EXPECT_TRUE(t.journal().empty());
        EXPECT_TRUE(t.screenLines().empty());
    }
}

TEST(PlanetActions, APortsHazardStopsAt255) {
    ActionGame t;
    t.settings.DestroyPortOdds = 100;
    // 240 + 25 would be 265, so the sum has to be capped at 255.
    t.fixture.sectors[kSector].setNavHazard(240);
    DestroyPort(t.enter());
    EXPECT_EQ(t.records<SectorRecord>("TWSECT.DAT")[kSector].navHazard(), 255);
}

TEST(PlanetActions, AClaimedPlanetPassesToTheRaceAndKeepsItsCreator) {
    ActionGame t;
    Encounter& e = t.enter();
    // The caller reads the planet and passes it with its number; ClaimPlanet changes that record
    // and writes it back in place.
    PlanetRecord planet;
    ReadPlanet(t.game, kPlanetNo, planet);
    ClaimPlanet(e, planet, kPlanetNo);

    const auto planets = t.records<PlanetRecord>("TWPLAN.DAT");
    ASSERT_EQ(planets.size(), t.fixture.planets.size()) << "no record is added";
    PlanetRecord claimed = t.fixture.planets[kPlanetNo];
    claimed.setOwnerId(kRaceCode);
    EXPECT_EQ(planets[kPlanetNo].bytes, claimed.bytes) << "only the owner changes; the creator stays Ann";
    EXPECT_EQ(planets[kPlanetNo - 1].bytes, t.fixture.planets[kPlanetNo - 1].bytes);
    EXPECT_EQ(t.records<SectorRecord>("TWSECT.DAT")[kSector].bytes, t.fixture.sectors[kSector].bytes);
    EXPECT_EQ(e.alien.alignment(), 100);

    // Corporation 3, the previous owner: Ann and Cid, one message each; the journal repeats it.
    const std::string text = planetCapturedText("Kaltor", "Nerrigan", noticeStampNow(t.game));
    const auto messages = t.sent();
    // Fatal on purpose, since the lines after it index the vector. Two messages come from the one
    // owner code -13, which is spread over the members of corporation 3, users 1 and 3; Bob, user
    // 2, gets none.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].toUser(), 1);
    EXPECT_EQ(messages[1].toUser(), 3);
    for (const MessageRecord& m : messages) EXPECT_EQ(m.text(), text);
    const auto entries = t.journal();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].text(), text);
    EXPECT_EQ(t.screenLines(),
              (std::vector<std::string>{shown("Kaltor Claims ownership of planet Nerrigan, [300]..."),
                                        shown("Sending Message to PREVIOUS Planet Owner... "),
                                        shown("Writing Message to Daily Journal... "),
                                        shown("Kaltor Captured  planet Nerrigan, [300]; "
                                              "returning to home sector...")}));
}

TEST(PlanetActions, ADestroyedPlanetFreesItsRecordAndRaisesTheHazard) {
    ActionGame t;
    // A positive owner is a single user, here Bob, so exactly one message is expected instead of
    // one for each corporation member.
    t.fixture.planets[kPlanetNo].setOwnerId(2);
    Encounter& e = t.enter();
    PlanetRecord planet;
    ReadPlanet(t.game, kPlanetNo, planet);
    DestroyPlanet(e, planet, kPlanetNo);

    const auto planets = t.records<PlanetRecord>("TWPLAN.DAT");
    PlanetRecord freed = t.fixture.planets[kPlanetNo];
    // Freeing a record means clearing inUse only. The name and owner stay behind in the file, so
    // code that reads planets has to test PlanetInUse before relying on them.
    freed.setInUse(0);
    EXPECT_EQ(planets[kPlanetNo].bytes, freed.bytes) << "its other fields stay";
    EXPECT_FALSE(PlanetInUse(planets[kPlanetNo]));
    EXPECT_EQ(planets[kPlanetNo - 1].bytes, t.fixture.planets[kPlanetNo - 1].bytes);
    SectorRecord sector = t.fixture.sectors[kSector];
    sector.setNavHazard(30);
    EXPECT_EQ(t.records<SectorRecord>("TWSECT.DAT")[kSector].bytes, sector.bytes);
    // The new scores are in the encounter's copy only; the user file still holds the old record,
    // so they last only if the alien's record is written later.
    EXPECT_EQ(e.alien.alignment(), 50);
    EXPECT_EQ(e.alien.experience(), 1025);
    EXPECT_EQ(t.records<UserRecord>("TWUSER.DAT")[kAlienNo].bytes, t.fixture.users[kAlienNo].bytes);

    const auto messages = t.sent();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].toUser(), 2);
    EXPECT_EQ(messages[0].text(), atomicDetonatorMessage("Kaltor", "Nerrigan", noticeStampNow(t.game)));
    const auto entries = t.journal();
    ASSERT_EQ(entries.size(), 1u);
    // Unlike the message to the owner, this journal text is built without a time stamp.
    EXPECT_EQ(entries[0].text(), atomicDetonatorJournal("Kaltor", "Nerrigan"));
    EXPECT_EQ(t.screenLines(),
              (std::vector<std::string>{shown("Kaltor Destroys planet Nerrigan, [300]..."),
                                        shown("Sending Message to PREVIOUS Planet Owner... "),
                                        shown("Writing Planet Destroyed Message to Daily Journal... "),
                                        shown("Kaltor Destroyed  planet Nerrigan, [300]; "
                                              "returning to home Sector...")}));
}

TEST(PlanetActions, AnUnownedPlanetIsDestroyedWithoutAMessageAndTheValuesStayInRange) {
    ActionGame t;
    t.fixture.planets[kPlanetNo].setOwnerId(0);
    t.fixture.sectors[kSector].setNavHazard(250);
    // Only 10 away from each end of the 32-bit range, so taking 50 or adding 25 would overflow.
    // Both values are expected to stop at the limit instead of wrapping round.
    t.fixture.users[kAlienNo].setAlignment(std::numeric_limits<std::int32_t>::min() + 10);
    t.fixture.users[kAlienNo].setExperience(std::numeric_limits<std::int32_t>::max() - 10);
    Encounter& e = t.enter();
    PlanetRecord planet;
    ReadPlanet(t.game, kPlanetNo, planet);
    DestroyPlanet(e, planet, kPlanetNo);
    EXPECT_EQ(t.records<SectorRecord>("TWSECT.DAT")[kSector].navHazard(), 255) << "250 + 20 stops at 255";
    EXPECT_TRUE(t.sent().empty());
    // With nobody to tell, the message is left out but the journal entry is still made.
    EXPECT_EQ(t.journal().size(), 1u);
    EXPECT_EQ(e.alien.alignment(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(e.alien.experience(), std::numeric_limits<std::int32_t>::max());
}

TEST(PlanetActions, DroppedFightersAndMinesReplaceTheSectorsOwnAndTheShipKeepsItsOwn) {
    std::set<int> minesDropped;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        ActionGame t;
        t.settings.FighterDropOdds = 100;
        t.settings.MineDropOdds = 100;
        t.settings.MaxFightersToDrop = 0;   // Random(0) is 0: one fighter
        t.settings.MaxMinesToDrop = 10;     // the ship has 3 mines: 1 to 3 dropped
        t.settings.DroppedFighterMode = FighterMode::Toll;
        // The sector starts with 5000 fighters of user 2 and with mines of its own. Ending with 1
        // fighter and at most 3 armid mines shows that a drop replaces what was there and does not
        // add to it.
        test::setDefences(t.fixture.sectors[kSector], {5000, 2, 200, 4, 2, 2});
        Encounter& e = t.enter();
        // Seeded after enter() and right before the drop, so the number of mines drawn depends on
        // the seed and not on the setup.
        seedRandomWith(seed);
        DropDefences(e);
        const SectorRecord s = t.records<SectorRecord>("TWSECT.DAT")[kSector];
        EXPECT_EQ(s.fighters(), 1);
        EXPECT_EQ(s.fightersOwner(), kRaceCode);
        EXPECT_EQ(s.fighterMode(), 1);
        EXPECT_GE(s.armidMines(), 1);
        EXPECT_LE(s.armidMines(), 3);
        EXPECT_EQ(s.minesOwner(), kRaceCode);
        EXPECT_EQ(s.limpetMines(), 4) << "limpets are not touched";
        minesDropped.insert(s.armidMines());
        // The drop is not taken from the ship: its 500 fighters and 3 mines stay, both in the
        // encounter and in the ship file.
        EXPECT_EQ(e.ship.fighters(), 500);
        EXPECT_EQ(e.ship.armidMines(), 3);
        EXPECT_EQ(t.records<ShipRecord>("TWSHIP.DAT")[1].bytes, t.fixture.ships[1].bytes);
        EXPECT_EQ(t.screenLines(),
                  (std::vector<std::string>{shown("Kaltor drops 1 Fighters in this sector..."),
                                            shown("Kaltor drops " + std::to_string(s.armidMines()) +
                                                  " Armid Mines in this sector...")}));
    }
    // Over 40 seeds each allowed count must turn up. This pins both ends of the draw: at least 1,
    // and at most the smaller of the ship's 3 mines and the setting's 10.
    EXPECT_EQ(minesDropped, (std::set<int>{1, 2, 3}));
}

TEST(PlanetActions, AShipWithoutFightersStillDropsOneOverBeatenEnemyFighters) {
    ActionGame t;
    t.settings.FighterDropOdds = 100;
    t.settings.MineDropOdds = 0;
    test::setDefences(t.fixture.sectors[kSector], {5000, 2, 0, 0, 0, 0});
    // Even with nothing aboard, the fighter count does not fall to 0: one fighter is left to mark
    // the sector as the race's.
    t.fixture.ships[1].setFighters(0);
    DropDefences(t.enter());
    const SectorRecord s = t.records<SectorRecord>("TWSECT.DAT")[kSector];
    EXPECT_EQ(s.fighters(), 1);
    EXPECT_EQ(s.fightersOwner(), kRaceCode);
    EXPECT_EQ(s.fighterMode(), static_cast<int>(t.settings.DroppedFighterMode));
    EXPECT_EQ(s.armidMines(), 0);
}

TEST(PlanetActions, TheSectorIsWrittenEvenWhenNothingIsDropped) {
    ActionGame t;
    t.settings.FighterDropOdds = 0;
    t.settings.MineDropOdds = 0;
    Encounter& e = t.enter();
    e.run.game.sector.setNavHazard(77);  // a change of this encounter not yet written
    DropDefences(e);
    // The file must end up with 77 though both odds are 0. DropDefences is thus also the step that
    // saves earlier changes to the sector, and returning early when nothing is dropped would lose
    // them.
    SectorRecord expected = t.fixture.sectors[kSector];
    expected.setNavHazard(77);
    EXPECT_EQ(t.records<SectorRecord>("TWSECT.DAT")[kSector].bytes, expected.bytes);
    EXPECT_TRUE(t.screenLines().empty());
}

TEST(PlanetActions, NothingIsDroppedOrWrittenInTheNebulaOrWhenDropsAreOff) {
    for (bool home : {true, false}) {
        SCOPED_TRACE(home ? "home nebula" : "drops off");
        ActionGame t;
        t.settings.FighterDropOdds = 100;
        t.settings.MineDropOdds = 100;
        if (home)
            t.fixture.sectors[kSector].setNebula("Morvath Drift");
        else
            t.settings.AllowFighterMineDrop = false;
        Encounter& e = t.enter();
        // Changed in memory only. The file still holding the fixture's 10 afterwards shows that
        // these two refusals come before the write, unlike odds of 0, where the sector is saved
        // all the same.
        e.run.game.sector.setNavHazard(77);
        DropDefences(e);
        EXPECT_EQ(t.records<SectorRecord>("TWSECT.DAT")[kSector].bytes, t.fixture.sectors[kSector].bytes);
        EXPECT_TRUE(t.screenLines().empty());
    }
}

// What AssaultPlanets makes of a beaten planet (record 300, without defences) under the two
// settings: the claim, the destruction, or neither; then the alien is recorded at home.
enum class Fate { Claimed, Destroyed, Left };

// Sets up and runs one assault, checks what holds for every outcome, and then works out the fate
// from the planet record on disk, confirming it by the screen line. It calls enter() itself, so it
// needs a fresh ActionGame each time.
Fate assaultUndefendedPlanet(ActionGame& t, bool claim, bool destroy, std::uint64_t seed) {
    t.settings.AllowClaimPlanets = claim;
    t.settings.AllowDestroyPlanets = destroy;
    // Bob's planet is moved out of kSector, so the assault has a single target and the fate read
    // below can only be that planet's.
    t.fixture.planets[kPlanetNo - 1].setSectorNumber(3);  // the only enemy planet in the sector
    Encounter& e = t.enter();
    e.strength = 1000;
    seedRandomWith(seed);
    AssaultPlanets(e);
    EXPECT_TRUE(e.goesOn());
    EXPECT_EQ(t.records<UserRecord>("TWUSER.DAT")[kAlienNo].sectorNumber(), 1) << "recorded at home";
    const ShipRecord ship = t.records<ShipRecord>("TWSHIP.DAT")[1];
    EXPECT_EQ(ship.sectorNumber(), 1);
    EXPECT_EQ(ship.fighters(), 0);
    const PlanetRecord planet = t.records<PlanetRecord>("TWPLAN.DAT")[kPlanetNo];
    const auto lines = t.screenLines();
    // Looks for one line instead of comparing the whole screen, since the assault may print other
    // lines around it.
    const auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    // Tested first because a destroyed planet keeps its old owner: -13 is found both there and on
    // a planet left alone, and only inUse tells them apart.
    if (planet.inUse() == 0) {
        EXPECT_EQ(planet.ownerId(), -13);
        EXPECT_TRUE(has(shown("Kaltor Destroys planet Nerrigan, [300]...")));
        return Fate::Destroyed;
    }
    if (planet.ownerId() == kRaceCode) {
        EXPECT_TRUE(has(shown("Kaltor Claims ownership of planet Nerrigan, [300]...")));
        return Fate::Claimed;
    }
    EXPECT_EQ(planet.ownerId(), -13);
    // This line is indented by two spaces and not six, so shown() cannot build it.
    EXPECT_TRUE(has("  \xC2\xBB Kaltor has done enough destruction for one day; returning to home sector..."));
    return Fate::Left;
}

TEST(PlanetActions, TheClaimAndDestroySettingsDecideABeatenPlanetsFate) {
    struct Case {
        bool claim, destroy;
        Fate fate;
    };
    for (const Case& c : {Case{true, false, Fate::Claimed}, Case{false, true, Fate::Destroyed},
                          Case{false, false, Fate::Left}}) {
        SCOPED_TRACE(std::to_string(c.claim) + " " + std::to_string(c.destroy));
        ActionGame t;
        // The seed does not matter here, as at most one of the two actions is allowed.
        EXPECT_EQ(assaultUndefendedPlanet(t, c.claim, c.destroy, 1), c.fate);
    }
    // Both allowed: an even draw between the two, never neither.
    std::set<Fate> seen;
    // With an even draw, 30 seeds giving the same fate throughout is practically ruled out, and
    // fixed seeds make the result repeatable.
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        ActionGame t;
        const Fate fate = assaultUndefendedPlanet(t, true, true, seed);
        EXPECT_NE(fate, Fate::Left);
        seen.insert(fate);
    }
    EXPECT_EQ(seen, (std::set<Fate>{Fate::Claimed, Fate::Destroyed}));
}

}  // namespace
}  // namespace rv
