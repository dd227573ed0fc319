// A scan that reads records a block at a time gives every record as reading that record alone
// would: with the session's own writes made while it runs, and with the same report when a
// record is missing or its read fails.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>

#include "frame/console.h"
#include "storage/faultydisk.h"
#include "support/storagedisk.h"
#include "storage/fileops.h"
#include "storage/store.h"
#include "hostfiles/config.h"
#include "hostfiles/hostfile.h"
#include "hostfiles/messagefile.h"
#include "hostfiles/recordscan.h"
#include "hostfiles/sectorfile.h"
#include "hostfiles/session.h"
#include "settings/settings.h"
#include "support/failure.h"
#include "support/fixture.h"
#include "support/platform.h"

namespace rv {
namespace {

constexpr std::int32_t kSectors = 60;

// On the in-memory disk.
struct RecordScanTest : ::testing::Test {
    test::MemoryGame files;   // before the session, which closes its files on it
    GameSession game;
    Settings settings;
    test::HostFixture f;
    std::FILE* screen = std::fopen(test::nullDevice(), "w");   // the failures' reports

    void SetUp() override {
        game.storage.disk = &files.disk;
        setConsoleTarget({screen, false});
        f.config = test::makeConfig(1000, 100, kSectors);
        f.sectors = test::makeUniverse(kSectors, {});
        for (std::int32_t s = 1; s <= kSectors; ++s) f.sectors[static_cast<std::size_t>(s)].setBeacon("old");
        files.write(f);
    }
    void open() {
        settings.PathToTW = test::MemoryGame::kDirectory;
        ASSERT_TRUE(OpenConfig(game, settings));
        OpenHostFiles(game);
    }
    void TearDown() override {
        CloseHostFiles(game);
        setConsoleTarget({});
        std::fclose(screen);
    }
};

// Writes behind, at and ahead of the record the scan is at, each seen when the scan gets there.
TEST_F(RecordScanTest, ASectorWrittenWhileTheScanRunsIsReadAsWritten) {
    open();
    RecordScan scan{game, GameFile::Sector, "ReadSector", kSectors};
    SectorRecord sector;
    for (std::int32_t s = 1; s <= kSectors; ++s) {
        scanRecord(scan, s, sector);
        EXPECT_EQ(sector.beacon(), s % 7 == 0 || s == 40 ? "new" : "old") << "sector " << s;
        if (s % 7 == 6) {
            SectorRecord ahead;
            ReadSector(game, s + 1, ahead);
            ahead.setBeacon("new");
            WriteSector(game, s + 1, ahead);
        }
        if (s == 3) {
            sector.setBeacon("new");
            WriteSector(game, 40, sector);   // a record far ahead, in a later block or this one
        }
    }
    SectorRecord again;
    scanRecord(scan, 40, again);             // back to a record already passed
    EXPECT_EQ(again.beacon(), "new");
    EXPECT_EQ(again.warp(1), f.sectors[3].warp(1));
}

// Torn inside record 31, past its warps: on the disk and from the run's store, a scan of whole
// records or of the warps alone fails at record 31 as reading it alone does.
TEST_F(RecordScanTest, ARecordMissingFromAShortFileIsReportedAsItsOwnReadReportsIt) {
    const std::string sectors = files.disk.bytesOf(files.path("TWSECT.DAT"));
    files.put("TWSECT.DAT", sectors.substr(0, 31 * SectorRecord::size + 100));   // 0 to 30, torn 31
    for (const bool stored : {false, true}) {
        if (stored) beginStoredRun(game.storage);
        open();
        SectorRecord sector;
        const ProgramFailure alone = test::catchFailure([&] { ReadSector(game, 31, sector); });
        for (const bool warpsAlone : {false, true}) {
            SCOPED_TRACE(std::string(stored ? "from the store" : "on the disk") + (warpsAlone ? ", warps" : ", records"));
            RecordScan scan{game, GameFile::Sector, "ReadSector", kSectors};
            std::int32_t reached = 0;
            const ProgramFailure scanned = test::catchFailure([&] {
                for (std::int32_t s = 1; s <= kSectors; ++s) {
                    reached = s;
                    if (warpsAlone)
                        scanRecordPart(scan, s, SectorLayout::warp1.offset, 12, sector.bytes.data());
                    else
                        scanRecord(scan, s, sector);
                }
            });
            EXPECT_EQ(reached, 31);
            EXPECT_EQ(scanned.exitCode, 7);
            EXPECT_EQ(scanned.ioCode, alone.ioCode);
            EXPECT_EQ(scanned.context, alone.context);
        }
        CloseHostFiles(game);
        if (stored) discardStoredRun(game.storage);
    }
}

TEST_F(RecordScanTest, AFailedReadIsReportedForTheRecordTheScanAskedFor) {
    open();
    RecordScan scan{game, GameFile::Sector, "ReadSector", kSectors};
    SectorRecord sector;
    scanRecord(scan, 1, sector);
    FaultyDisk faults(files.disk);
    const test::DiskBeneath beneath(game.storage, faults);
    faults.failAt(1, EIO);
    std::int32_t reached = 1;
    const ProgramFailure failure = test::catchFailure([&] {
        for (std::int32_t s = 2; s <= kSectors; ++s) {
            reached = s;
            scanRecord(scan, s, sector);
        }
    });
    EXPECT_EQ(failure.exitCode, 7);
    EXPECT_EQ(failure.ioCode, ioCodeFromErrno(EIO));
    EXPECT_EQ(failure.context, "READING Record #" + std::to_string(reached) + ", " +
                                   hostFile(game, GameFile::Sector).path);
}

}  // namespace
}  // namespace rv
