// The record indexes answer "which planets (ships) lie in sector s", "which ships belong to, or
// carry a limpet of, owner o", "who flies ship j", "who is in corporation c" and "which
// messages are to player u" exactly as a scan of the whole file would, also after the
// session's own writes have moved records between values and appended messages.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <vector>

#include "frame/console.h"
#include "hostfiles/config.h"
#include "hostfiles/hostfile.h"
#include "hostfiles/messagefile.h"
#include "hostfiles/planetfile.h"
#include "hostfiles/recordindex.h"
#include "hostfiles/session.h"
#include "hostfiles/shipfile.h"
#include "hostfiles/userfile.h"
#include "settings/settings.h"
#include "support/failure.h"
#include "support/fixture.h"
#include "support/platform.h"

namespace rv {
namespace {

using Walk = std::function<std::int32_t(std::int32_t after)>;

std::vector<std::int32_t> visited(const Walk& next) {
    std::vector<std::int32_t> found;
    for (std::int32_t k = next(0); k != 0; k = next(k)) found.push_back(k);
    return found;
}

// On the in-memory disk.
struct RecordIndexTest : ::testing::Test {
    test::MemoryGame files;   // before the session, which closes its files on it
    GameSession game;
    Settings settings;
    test::HostFixture f;
    std::FILE* screen = std::fopen(test::nullDevice(), "w");   // the deletions' and failures' reports

    void SetUp() override {
        game.storage.disk = &files.disk;
        setConsoleTarget({screen, false});
        f.config = test::makeConfig(1000, 100, 20);
        f.planets = {PlanetRecord{}};
        for (std::int16_t s : {3, 5, 3, 0, 7, 3}) f.planets.push_back(test::makePlanet("P", "Someone", s, 1));
        f.ships = {ShipRecord{}};
        for (std::int16_t s : {4, 4, 9}) f.ships.push_back(test::makeShip("S", 1, s, 1));
        f.ships[2].setOwnerId(2);
        f.ships[3].setLimpetOwner(-11);
        f.users = {UserRecord{}};
        for (std::int16_t ship : {2, 0, 2}) {
            f.users.push_back(test::makePlayer("U", "U", 5));
            f.users.back().setShipNumber(ship);
            f.users.back().setCorpNumber(ship == 0 ? 0 : 4);
        }
        f.messages = {test::makeMessage(1, 0, ""), test::makeMessage(2, 1, "a"), test::makeMessage(0, 0, ""),
                      test::makeMessage(2, 3, "b")};
    }
    void open() {
        files.write(f);
        settings.PathToTW = test::MemoryGame::kDirectory;
        ASSERT_TRUE(OpenConfig(game, settings));
        OpenHostFiles(game);
    }
    void TearDown() override {
        CloseHostFiles(game);
        setConsoleTarget({});
        std::fclose(screen);
    }

    Walk planetsIn(std::int32_t s) { return [this, s](std::int32_t a) { return nextPlanetInSector(game, s, a); }; }
    Walk shipsIn(std::int32_t s) { return [this, s](std::int32_t a) { return nextShipInSector(game, s, a); }; }
    Walk shipsOf(std::int32_t o) { return [this, o](std::int32_t a) { return nextShipOwnedBy(game, o, a); }; }
    Walk limpetsOf(std::int32_t o) { return [this, o](std::int32_t a) { return nextShipWithLimpetOf(game, o, a); }; }
    Walk pilotsOf(std::int32_t j) { return [this, j](std::int32_t a) { return nextPlayerFlying(game, j, a); }; }
    Walk membersOf(std::int32_t c) { return [this, c](std::int32_t a) { return nextPlayerInCorporation(game, c, a); }; }
    Walk messagesTo(std::int32_t u) { return [this, u](std::int32_t a) { return nextMessageTo(game, u, a); }; }
};

using Records = std::vector<std::int32_t>;

TEST_F(RecordIndexTest, PlanetsAndShipsFollowTheSessionsOwnWrites) {
    open();
    EXPECT_EQ(visited(planetsIn(3)), (Records{1, 3, 6}));
    EXPECT_EQ(visited(planetsIn(8)), Records{});
    PlanetRecord moved;
    ReadPlanet(game, 2, moved);
    moved.setSectorNumber(3);
    WritePlanet(game, 2, moved);       // into the sector, between two of its planets
    ReadPlanet(game, 1, moved);
    DeletePlanet(game, moved, 1);      // out of it
    EXPECT_EQ(visited(planetsIn(3)), (Records{2, 3, 6}));
    EXPECT_EQ(visited(planetsIn(5)), Records{});
    EXPECT_EQ(visited(planetsIn(0)), (Records{1, 4}));

    EXPECT_EQ(visited(shipsIn(4)), (Records{1, 2}));
    EXPECT_EQ(visited(shipsOf(1)), (Records{1, 3}));
    EXPECT_EQ(visited(limpetsOf(-11)), Records{3});
    ShipRecord ship;
    ReadShip(game, 3, ship);
    ship.setSectorNumber(4);
    ship.setLimpetOwner(0);
    WriteShip(game, 3, ship);
    ReadShip(game, 1, ship);
    ship.setLimpetOwner(-11);
    WriteShip(game, 1, ship);
    ReadShip(game, 2, ship);
    ClearShip(game, ship, 2);
    EXPECT_EQ(visited(shipsIn(4)), (Records{1, 3}));
    EXPECT_EQ(visited(shipsIn(9)), Records{});
    EXPECT_EQ(visited(shipsOf(2)), Records{});
    EXPECT_EQ(visited(shipsOf(0)), Records{2});
    EXPECT_EQ(visited(limpetsOf(-11)), Records{1});
}

TEST_F(RecordIndexTest, PlayersFollowTheSessionsOwnWrites) {
    open();
    EXPECT_EQ(visited(pilotsOf(2)), (Records{1, 3}));
    EXPECT_EQ(visited(membersOf(4)), (Records{1, 3}));
    UserRecord u;
    ReadUser(game, 2, u);
    u.setShipNumber(2);
    u.setCorpNumber(4);
    WriteUser(game, 2, u);
    ReadUser(game, 1, u);
    DeleteUser(game, u, 1);
    EXPECT_EQ(visited(pilotsOf(2)), (Records{2, 3}));
    EXPECT_EQ(visited(membersOf(4)), (Records{2, 3}));
    EXPECT_EQ(visited(membersOf(0)), Records{1});
}

// Deleted messages leave free records that appends fill lowest first, and a message appended at
// the end is found by the next deletion.
TEST_F(RecordIndexTest, MessagesFollowDeletionsAndAppends) {
    open();
    EXPECT_EQ(visited(messagesTo(2)), (Records{1, 3}));
    EXPECT_EQ(FindEmptyMessage(game), 2);
    DeleteMessagesTo(game, 2);
    EXPECT_EQ(visited(messagesTo(0)), (Records{1, 2, 3}));
    for (std::int16_t to : {3, 3, 2, 2, 2}) AppendMessage(game, test::makeMessage(to, 1, "new"));
    EXPECT_EQ(visited(messagesTo(2)), (Records{3, 4, 5}));
    EXPECT_EQ(FindEmptyMessage(game), 0);
    DeleteMessagesTo(game, 2);
    EXPECT_EQ(FindEmptyMessage(game), 3);
    const auto onDisk = files.records<MessageRecord>("TWSMF.DAT");
    ASSERT_EQ(onDisk.size(), 6u);
    for (std::size_t k = 1; k < onDisk.size(); ++k) EXPECT_EQ(onDisk[k].toUser(), k <= 2 ? 3 : 0) << "record " << k;
}

TEST_F(RecordIndexTest, WithTheIndexesOffEveryRecordIsVisited) {
    open();
    game.indexes.enabled = false;
    EXPECT_EQ(visited(planetsIn(3)), (Records{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(visited(shipsIn(42)), (Records{1, 2, 3}));
    EXPECT_EQ(visited(pilotsOf(9)), (Records{1, 2, 3}));
    EXPECT_EQ(visited(messagesTo(7)), (Records{1, 2, 3}));
}

// A planet file shorter than planetCount: the records it lacks are in every walk, so the walk
// fails on the first of them, as a scan of the whole file would.
TEST_F(RecordIndexTest, RecordsMissingFromAShortFileAreInEveryWalk) {
    files.write(f);
    const std::string planets = files.disk.bytesOf(files.path("TWPLAN.DAT"));
    files.put("TWPLAN.DAT", planets.substr(0, 5 * PlanetRecord::size));   // records 0 to 4
    settings.PathToTW = test::MemoryGame::kDirectory;
    ASSERT_TRUE(OpenConfig(game, settings));
    OpenHostFiles(game);
    EXPECT_EQ(visited(planetsIn(3)), (Records{1, 3, 5, 6}));
    EXPECT_EQ(visited(planetsIn(8)), (Records{5, 6}));
    PlanetRecord p;
    EXPECT_EQ(test::catchFailure([&] { ReadPlanet(game, 5, p); }).exitCode, 5);
}

// A walk that ran to its end leaves the last record in the session's buffer, as a scan of the
// whole file does, so that a later write of the buffer writes the same bytes.
TEST_F(RecordIndexTest, AFinishedWalkLeavesTheLastRecordInTheBuffer) {
    open();
    std::int32_t last = 0;
    for (std::int32_t p = nextPlanetInSector(game, 5, 0); p != 0; p = nextPlanetInSector(game, 5, p)) {
        ReadPlanet(game, p, game.planet);
        last = p;
    }
    ASSERT_EQ(last, 2);
    finishPlanetScan(game, last);
    EXPECT_EQ(game.planet.bytes, f.planets[6].bytes);
    ReadShip(game, 1, game.ship);
    finishShipScan(game, 1);
    EXPECT_EQ(game.ship.bytes, f.ships[3].bytes);
}

}  // namespace
}  // namespace rv
