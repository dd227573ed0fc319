// A small universe for playing an alien's day in-process: the host directory, an open session
// with the warp table loaded, the engine run, and the screen taken as plain lines.
#pragma once
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "enginescreen.h"
#include "engine/alien.h"
#include "engine/enginerun.h"
#include "frame/clock.h"
#include "frame/random.h"
#include "hostfiles/config.h"
#include "hostfiles/hostfile.h"
#include "hostfiles/session.h"
#include "hostfiles/shipfile.h"
#include "hostfiles/userfile.h"
#include "navigation/navigation.h"
#include "navigation/warparray.h"
#include "settings/settings.h"
#include "support/fixture.h"

namespace rv::test {

inline constexpr std::int16_t kRaceCorp = 1;
inline constexpr std::int16_t kRaceCode = -11;  // the race corporation's owner code

// A race player in its corporation, in sector `sector` with ship `shipNumber`, that has explored
// nothing; random bytes elsewhere.
inline UserRecord racePlayer(const std::string& name, std::int16_t sector, std::int16_t shipNumber,
                             std::int16_t turns, std::int16_t lastOnDay, std::uint32_t seed = 21) {
    UserRecord u = makePlayer(name, "VELKARI1", lastOnDay, turns, seed);
    const std::size_t first = UserLayout::exploredSectors.offset;
    std::fill(u.bytes.begin() + static_cast<long>(first),
              u.bytes.begin() + static_cast<long>(first + UserLayout::exploredSectors.count), std::uint8_t{0});
    u.setSectorNumber(sector);
    u.setShipNumber(shipNumber);
    u.setCorpNumber(static_cast<std::uint8_t>(kRaceCorp));
    u.setTimesKilled(3);
    u.setKilledBy(0);
    return u;
}

// A human player in no corporation, far from everything.
inline UserRecord humanPlayer(const std::string& name, std::uint32_t seed) {
    UserRecord u = makePlayer(name, name, 995, 50, seed);
    u.setCorpNumber(0);
    u.setShipNumber(0);
    u.setSectorNumber(0);
    return u;
}

struct AlienDayTest : ::testing::Test {
    TempDir dir;
    HostFixture fixture;
    GameSession game;
    Settings settings;
    Navigation nav;
    std::optional<EngineRun> run;
    ScreenFile screen{dir.path / "screen.txt"};
    std::int16_t homeSector = 11;

    void SetUp() override {
        setWallClockForTest(LocalTime{2026, 12, 25, 21, 5, 0, 0});
        seedRandomWith(1);
        fixture.config = makeConfig(1000, 100, 40, 2);
        fixture.config.setSpecialSector1(1);
        fixture.config.setSpecialSector2(2);
        fixture.config.setSpecialSector3(3);
        fixture.messages = {makeMessage(0, 0, "")};
        settings.AllowFighterMineDrop = false;
        settings.EnableSound = false;
        settings.EnableTimeSlices = false;
        settings.AllowFedSpace = true;
    }
    void TearDown() override {
        CloseHostFiles(game);
        screen.close();
        setWallClockForTest(std::nullopt);
    }

    void open() {
        writeHostDirectory(fixture, dir.path);
        settings.PathToTW = dir.path.string();
        ASSERT_TRUE(OpenConfig(game, settings));
        OpenHostFiles(game);
        reserveWarpArray(nav.warps);
        readWarpTable(game, nav.warps);
        run.emplace(EngineRun{game, settings, nav, homeSector, kRaceCorp});
        screen.open();
    }
    // The alien of record k as the engine holds it while it plays.
    void takeAlien(std::int32_t k) {
        ReadUser(game, k, game.user);
        ReadShip(game, game.user.shipNumber(), game.ship);
    }
    // The value naming that alien, taken after takeAlien(k).
    Alien alien(std::int32_t k) { return sessionAlien(game, k); }

    std::vector<std::string> screenLines() { return screen.lines(); }
    UserRecord user(std::size_t k) { return readRecords<UserRecord>(dir.path / "TWUSER.DAT").at(k); }
    ShipRecord ship(std::size_t k) { return readRecords<ShipRecord>(dir.path / "TWSHIP.DAT").at(k); }
    std::vector<MessageRecord> messages() { return readRecords<MessageRecord>(dir.path / "TWSMF.DAT"); }
    std::vector<JournalRecord> journal() { return readRecords<JournalRecord>(dir.path / "TWOPENG.DAT"); }
};

}  // namespace rv::test
