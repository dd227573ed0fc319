// Loading the warp table from the sector file.
#include <gtest/gtest.h>

#include "frame/console_capture.h"
#include "hostfiles/config.h"
#include "hostfiles/hostfile.h"
#include "hostfiles/session.h"
#include "navigation/course.h"
#include "navigation/navigation.h"
#include "navigation/warparray.h"
#include "settings/settings.h"
#include "support/fixture.h"

namespace rv {
namespace {

// On the in-memory disk.
struct WarpLoading : ::testing::Test {
    test::MemoryGame files;   // before the session, which closes its files on it
    GameSession game;
    Settings settings;
    Navigation nav;
    test::ConsoleCapture screen{false};

    // Must come before write(), whose OpenConfig and openGameFile go through this storage.
    void SetUp() override { game.storage.disk = &files.disk; }
    // Puts a game with these sectors on the in-memory disk and opens its configuration and sector
    // file, which the loaders read from. The vector is indexed by sector number.
    void write(std::vector<SectorRecord> sectors) {
        test::HostFixture f;
        f.config = test::makeConfig(1000);
        f.sectors = std::move(sectors);
        files.write(f);
        settings.PathToTW = test::MemoryGame::kDirectory;
        ASSERT_TRUE(OpenConfig(game, settings));
        openGameFile(game, GameFile::Sector);
    }
    void TearDown() override { CloseHostFiles(game); }
};

TEST_F(WarpLoading, CopiesEverySlotAndWritesItsLines) {
    std::vector<SectorRecord> sectors = test::makeUniverse(4, {});
    // The zeros between warps check that each warp keeps its slot number instead of moving down to
    // fill gaps.
    sectors[1] = test::makeSector({0, 3, 0, 0, 0, 2});
    // The record's signed -1 arrives in the unsigned table as 65535, and the repeated warp to 1
    // stays. Loading filters nothing, so a search has to reject targets above sectorCount itself.
    sectors[2] = test::makeSector({-1, 1, 1, 4, 0, 0});
    sectors[4] = test::makeSector({4, 0, 0, 0, 0, 3});
    write(sectors);
    // Whatever the table held before is gone, past the universe too.
    nav.warps.entries.assign(kMaxSectors + 1, WarpEntry{7, 7, 7, 7, 7, 7});
    loadWarps(game, nav.warps);
    const WarpArray& w = nav.warps;
    EXPECT_EQ(w.sectorCount, 4);
    EXPECT_EQ(w.entries[1], (WarpEntry{0, 3, 0, 0, 0, 2}));
    EXPECT_EQ(w.entries[2], (WarpEntry{65535, 1, 1, 4, 0, 0}));
    EXPECT_EQ(w.entries[3], (WarpEntry{}));
    EXPECT_EQ(w.entries[4], (WarpEntry{4, 0, 0, 0, 0, 3}));
    EXPECT_EQ(w.entries[5], (WarpEntry{}));
    // The last entry of the table: clearing only the four loaded sectors would leave the 7s here.
    EXPECT_EQ(w.entries[kMaxSectors], (WarpEntry{}));
    EXPECT_EQ(screen.take(),
              "Interlink established with VELKARI Navigation system...\n"
              "Sector transit information being downloaded.\n\n"
              "Transmission complete, ready for warp calculations.\n");
}

// The table stops at 5,000 sectors: a larger universe's sectors past it are never reached.
TEST_F(WarpLoading, SectorsPast5000AreNotLoadedNorFollowed) {
    // A chain across the limit: sector 5000 is loaded, and its own warp leads to 5001, which is
    // not.
    write(test::makeUniverse(5002, {{4999, 5000}, {5000, 5001}, {5001, 5002}, {5002, 1}}));
    readWarpTable(game, nav.warps);
    EXPECT_EQ(nav.warps.sectorCount, kMaxSectors);
    // The widest limit, so hops cannot explain a failure: 4999 to 1 would take just four, through
    // 5000, 5001 and 5002.
    setMaxHops(nav, 255);
    { CourseState c; EXPECT_FALSE(findCourse(nav, 4999, 1, c)); }
    { CourseState c; EXPECT_FALSE(findCourse(nav, 4999, 5001, c)); }
    { CourseState c; EXPECT_TRUE(findCourse(nav, 4999, 5000, c)); }
}

}  // namespace
}  // namespace rv
