// A small game for running the stages of one encounter in-process: the alien Kaltor (player
// 3, corporation 7) with its ship 1 has just entered sector 5; two human players (Ann of
// corporation 3 and Bob on his own) own whatever a test puts there. The screen is taken as
// plain lines, and every record, message and journal entry can be read back.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "enginescreen.h"
#include "engine/assault.h"
#include "engine/encounter.h"
#include "engine/encounterorder.h"
#include "engine/encounterstages.h"
#include "engine/enginerun.h"
#include "engine/planetactions.h"
#include "engine/shipcombat.h"
#include "frame/clock.h"
#include "frame/random.h"
#include "hostfiles/config.h"
#include "hostfiles/hostfile.h"
#include "hostfiles/session.h"
#include "hostfiles/userfile.h"
#include "navigation/navigation.h"
#include "settings/settings.h"
#include "support/fixture.h"

namespace rv::encountertest {

using namespace rv::test;

inline constexpr std::int32_t kSector = 5;       // the sector entered
inline constexpr std::int16_t kHome = 9;         // the race's home sector
inline constexpr std::int32_t kAnn = 1;          // corporation 3
inline constexpr std::int32_t kBob = 2;          // no corporation
inline constexpr std::int32_t kAlienNo = 3;
inline constexpr std::int32_t kAlienShip = 1;
inline constexpr std::uint8_t kAnnCorp = 3;
inline constexpr std::int16_t kAnnCorpCode = -13;
inline constexpr std::int16_t kRaceCorp = 7;
inline constexpr std::int16_t kRaceCorpCode = -17;
inline constexpr std::int16_t kNoSuchPlayer = 99;  // an owner code past userCount

struct EncounterGame {
    TempDir dir;
    HostFixture fixture;
    GameSession game;
    Settings settings;
    Navigation nav;
    std::optional<EngineRun> run;
    std::optional<Encounter> encounter;
    ScreenFile screen{dir.path / "screen.txt"};

    EncounterGame(const EncounterGame&) = delete;
    EncounterGame& operator=(const EncounterGame&) = delete;
    EncounterGame() {
        setWallClockForTest(LocalTime{2026, 12, 22, 21, 5, 0, 0});
        seedRandomWith(7);
        settings.EnableSound = false;
        settings.EnableTimeSlices = false;
        fixture.config = makeConfig(1000, 100, 10, 2);
        UserRecord ann = makePlayer("Ann", "Ann", 990, 40, 11);
        ann.setCorpNumber(kAnnCorp);
        ann.setShipNumber(0);
        UserRecord bob = makePlayer("Bob", "Bob", 990, 40, 12);
        bob.setCorpNumber(0);
        bob.setShipNumber(0);
        UserRecord alien = makePlayer("Kaltor    ", "VELKARI1", 1000, 60, 13);
        alien.setCorpNumber(kRaceCorp);
        alien.setShipNumber(kAlienShip);
        alien.setSectorNumber(kSector);
        alien.setTimesKilled(4);
        alien.setAlignment(200);
        alien.setExperience(1000);
        fixture.users = {UserRecord{}, ann, bob, alien};
        fixture.sectors = makeUniverse(10, {{4, 5}, {5, 6}, {5, 9}});
        fixture.sectors[kSector].setNebula("Rigel Drift");
        ShipRecord ship = makeShip("Sorvek-1", 1, kSector, kRaceCorpCode, 14);
        ship.setFighters(2000);
        ship.setShields(400);
        ship.setPhotons(0);
        fixture.ships = {ShipRecord{}, ship};
        fixture.planets = {PlanetRecord{}};
        fixture.corps.assign(51, CorpRecord{});
        fixture.corps[kAnnCorp] = makeCorp("Free Traders", "Ann", 15);
        fixture.corps[kRaceCorp] = makeCorp("THE VELKARI PROVISIONAL GOVERNMENT", "Kaltor", 16);
        fixture.messages = {makeMessage(0, 0, "")};
        // Each test turns on what it looks at.
        settings.AllowPortDestruction = false;
        settings.AllowFighterMineDrop = false;
    }
    ~EncounterGame() {
        CloseHostFiles(game);
        screen.close();
        setWallClockForTest(std::nullopt);
    }

    // Writes the game, opens it and holds the alien as the mover does after its warp.
    void open() {
        writeHostDirectory(fixture, dir.path);
        settings.PathToTW = dir.path.string();
        ASSERT_TRUE(OpenConfig(game, settings));
        OpenHostFiles(game);
        screen.open();
        ReadUser(game, kAlienNo, game.user);
        run.emplace(EngineRun{game, settings, nav, kHome, kRaceCorp});
    }
    // open(), then the encounter's state after its first stages: ship and sector read, no
    // photon, strength computed from the ship.
    Encounter& enter() {
        open();
        encounter.emplace(startEncounter(*run, kSector, sessionAlien(game, kAlienNo)));
        readEncounter(*encounter);
        computeStrength(*encounter);
        return *encounter;
    }

    std::vector<std::string> screenLines() { return screen.lines(); }
    UserRecord user(std::size_t k) { return readRecords<UserRecord>(dir.path / "TWUSER.DAT").at(k); }
    ShipRecord ship(std::size_t k) { return readRecords<ShipRecord>(dir.path / "TWSHIP.DAT").at(k); }
    SectorRecord sector(std::size_t k = kSector) { return readRecords<SectorRecord>(dir.path / "TWSECT.DAT").at(k); }
    PlanetRecord planet(std::size_t k) { return readRecords<PlanetRecord>(dir.path / "TWPLAN.DAT").at(k); }
    // The messages sent during the test (record 0 is the fixture's).
    std::vector<MessageRecord> sent() {
        const auto all = readRecords<MessageRecord>(dir.path / "TWSMF.DAT");
        return {all.begin() + 1, all.end()};
    }
    std::vector<std::string> journal() {
        std::vector<std::string> texts;
        for (const JournalRecord& j : readRecords<JournalRecord>(dir.path / "TWOPENG.DAT")) texts.push_back(j.text());
        return texts;
    }
    // (toUser, fromUser) of every message sent.
    std::vector<std::pair<int, int>> recipients() {
        std::vector<std::pair<int, int>> r;
        for (const MessageRecord& m : sent()) r.emplace_back(m.toUser(), m.fromUser());
        return r;
    }
};

// A progress line as the plain screen shows it: "»" in UTF-8.
inline std::string shown(const std::string& indent, const std::string& text) { return indent + "\xC2\xBB " + text; }
inline std::string line6(const std::string& text) { return shown("      ", text); }

// Whether any text holds the fragment.
inline bool anyHolds(const std::vector<std::string>& texts, const std::string& fragment) {
    return !linesWith(texts, fragment).empty();
}

// A planet of an owner in the sector, with the given citadel, fuel ore and defences.
inline PlanetRecord enemyPlanet(const std::string& name, std::int16_t owner, std::uint8_t citadel, std::int32_t fuelOre,
                                std::uint32_t seed = 30) {
    PlanetRecord p = makePlanet(name, "Ann", static_cast<std::int16_t>(kSector), owner, seed);
    p.setCitadelLevel(citadel);
    p.setFuelOre(fuelOre);
    p.setShields(0);
    p.setFighters(0);
    p.setMilitaryReaction(0);
    p.setQCannonAtmosphere(0);
    p.setQCannonSector(0);
    return p;
}

}  // namespace rv::encountertest
