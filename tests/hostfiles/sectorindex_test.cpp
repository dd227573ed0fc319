// The sector index answers "which planets (ships) lie in sector s" exactly as a scan of the
// whole file would, also after the session's own writes have moved records between sectors.
#include <gtest/gtest.h>

#include <vector>

#include "hostfiles/config.h"
#include "hostfiles/hostfile.h"
#include "hostfiles/planetfile.h"
#include "hostfiles/sectorindex.h"
#include "hostfiles/session.h"
#include "hostfiles/shipfile.h"
#include "settings/settings.h"
#include "support/fixture.h"

namespace rv {
namespace {

struct SectorIndexTest : ::testing::Test {
    test::TempDir dir;
    GameSession game;
    Settings settings;

    void SetUp() override {
        test::HostFixture f;
        f.config = test::makeConfig(1000, 100, 20);
        f.planets = {PlanetRecord{}};
        for (std::int16_t s : {3, 5, 3, 0, 7, 3}) f.planets.push_back(test::makePlanet("P", "Someone", s, 1));
        f.ships = {ShipRecord{}};
        for (std::int16_t s : {4, 4, 9}) f.ships.push_back(test::makeShip("S", 1, s, 1));
        test::writeHostDirectory(f, dir.path);
        settings.PathToTW = dir.path.string();
        ASSERT_TRUE(OpenConfig(game, settings));
        OpenHostFiles(game);
    }
    void TearDown() override { CloseHostFiles(game); }

    std::vector<std::int32_t> planetsIn(std::int32_t sector) {
        std::vector<std::int32_t> found;
        for (std::int32_t p = nextPlanetInSector(game, sector, 0); p != 0; p = nextPlanetInSector(game, sector, p))
            found.push_back(p);
        return found;
    }
    std::vector<std::int32_t> shipsIn(std::int32_t sector) {
        std::vector<std::int32_t> found;
        for (std::int32_t j = nextShipInSector(game, sector, 0); j != 0; j = nextShipInSector(game, sector, j))
            found.push_back(j);
        return found;
    }
};

TEST_F(SectorIndexTest, FollowsTheSessionsOwnWrites) {
    EXPECT_EQ(planetsIn(3), (std::vector<std::int32_t>{1, 3, 6}));
    EXPECT_EQ(planetsIn(8), (std::vector<std::int32_t>{}));
    PlanetRecord moved;
    ReadPlanet(game, 2, moved);
    moved.setSectorNumber(3);
    WritePlanet(game, 2, moved);       // into the sector, between two of its planets
    ReadPlanet(game, 1, moved);
    DeletePlanet(game, moved, 1);      // out of it
    EXPECT_EQ(planetsIn(3), (std::vector<std::int32_t>{2, 3, 6}));
    EXPECT_EQ(planetsIn(5), (std::vector<std::int32_t>{}));
    EXPECT_EQ(planetsIn(0), (std::vector<std::int32_t>{1, 4}));

    EXPECT_EQ(shipsIn(4), (std::vector<std::int32_t>{1, 2}));
    ShipRecord ship;
    ReadShip(game, 3, ship);
    ship.setSectorNumber(4);
    WriteShip(game, 3, ship);
    ReadShip(game, 1, ship);
    ClearShip(game, ship, 1);
    EXPECT_EQ(shipsIn(4), (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(shipsIn(9), (std::vector<std::int32_t>{}));
}

TEST_F(SectorIndexTest, WithTheIndexOffEveryRecordIsVisited) {
    game.planetIndex.enabled = false;
    game.shipIndex.enabled = false;
    EXPECT_EQ(planetsIn(3), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(shipsIn(42), (std::vector<std::int32_t>{1, 2, 3}));
}

// A scan that ran to its end leaves the last planet record in the session's buffer, as a scan
// of the whole file does, so that a later write of the buffer writes the same bytes.
TEST_F(SectorIndexTest, AFinishedScanLeavesTheLastRecordInTheBuffer) {
    std::int32_t last = 0;
    for (std::int32_t p = nextPlanetInSector(game, 5, 0); p != 0; p = nextPlanetInSector(game, 5, p)) {
        ReadPlanet(game, p, game.planet);
        last = p;
    }
    ASSERT_EQ(last, 2);
    finishPlanetScan(game, last);
    PlanetRecord sixth;
    ReadPlanet(game, 6, sixth);
    EXPECT_EQ(game.planet.bytes, sixth.bytes);
}

}  // namespace
}  // namespace rv
