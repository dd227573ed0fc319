// A pass that reads a file's records in order reads them a block at a time: one read of many
// whole records instead of one read of each (where the run's store serves the file from memory,
// each record is taken from there directly). The session's own writes of the file while the
// scan is on go into its block as well, so a record taken from the block is what reading that
// record would give, and a failed read is reported for the record the pass asked for, as
// reading that record alone reports it.
#pragma once
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "hostfiles/hostfile.h"
#include "storage/uninitialised.h"

namespace rv {

struct GameSession;

// Whole records of a file read in one go, from byte `offset` of the file on.
struct RecordBlock {
    std::int64_t offset = 0;
    UninitialisedBytes bytes;
};

// A scan of records up to `last` of one file: no block reaches past it. While the scan lives
// the file's writes reach its block.
struct RecordScan {
    GameSession& game;
    GameFile file;
    const char* operation;  // the reads' name in a report, e.g. "ReadSector"
    std::int32_t last;
    RecordBlock block;
    std::int32_t nextBlockRecords = 16;  // blocks grow as the scan goes on, to a limit

    RecordScan(GameSession& game, GameFile file, const char* operation, std::int32_t last);
    ~RecordScan();
    RecordScan(const RecordScan&) = delete;
    RecordScan& operator=(const RecordScan&) = delete;
};

// Record k into dest, from the block when it holds it, else from a new block that starts at k.
void scanRecord(RecordScan& scan, std::int32_t k, std::uint8_t* dest);
template <typename Record>
void scanRecord(RecordScan& scan, std::int32_t k, Record& r) {
    scanRecord(scan, k, r.bytes.data());
}

// Bytes [from, from + size) of record k into the same place of dest, for a pass that wants a few
// fields of each record: where the store serves the file from memory only they are copied, else
// the whole record is taken as scanRecord takes it.
void scanRecordPart(RecordScan& scan, std::int32_t k, std::size_t from, std::size_t size, std::uint8_t* dest);

// Called by every write of a file: the bytes written go into the blocks of its scans.
void updateScannedBlocks(HostFile& file, std::int64_t offset, const std::uint8_t* src, std::size_t size);

}  // namespace rv
