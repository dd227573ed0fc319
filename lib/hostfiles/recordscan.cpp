#include "hostfiles/recordscan.h"

#include <algorithm>
#include <cstring>

#include "hostfiles/session.h"

namespace rv {

namespace {

// A block holds at most this many bytes: large enough that a scan of a whole file takes few
// reads, small enough that a scan that stops early reads little past where it stopped, and
// below the size from which the allocator maps fresh pages for each block.
constexpr std::size_t kLargestBlock = 64 * 1024;

}  // namespace

RecordScan::RecordScan(GameSession& g, GameFile f, const char* op, std::int32_t lastRecord)
    : game(g), file(f), operation(op), last(lastRecord) {
    hostFile(game, file).scans.push_back(&block);
}

RecordScan::~RecordScan() {
    std::vector<RecordBlock*>& scans = hostFile(game, file).scans;
    scans.erase(std::find(scans.begin(), scans.end(), &block));
}

void scanRecord(RecordScan& scan, std::int32_t k, std::uint8_t* dest) {
    const HostFile& file = hostFile(scan.game, scan.file);
    // The run's store holds the file in memory already: a record is one copy from it, and a
    // block would only add a second.
    if (servedFromMemory(file)) {
        readGameRecord(scan.game, scan.file, scan.operation, k, dest);
        return;
    }
    const std::size_t size = file.recordSize;
    const std::int64_t at = static_cast<std::int64_t>(k) * static_cast<std::int64_t>(size);
    RecordBlock& block = scan.block;
    if (k >= 0 && at >= block.offset && at + static_cast<std::int64_t>(size) <=
                                            block.offset + static_cast<std::int64_t>(block.bytes.size())) {
        std::memcpy(dest, block.bytes.data() + (at - block.offset), size);
        return;
    }
    if (k < 0 || k > scan.last) {
        readGameRecord(scan.game, scan.file, scan.operation, k, dest);
        return;
    }
    const std::int32_t records = std::min(scan.nextBlockRecords, scan.last - k + 1);
    const auto largest = static_cast<std::int32_t>(std::max<std::size_t>(kLargestBlock / size, 1));
    scan.nextBlockRecords = std::min(scan.nextBlockRecords * 2, largest);
    block.offset = at;
    // Room for the largest block at once, so that the growing blocks are not moved each time.
    if (block.bytes.capacity() == 0)
        block.bytes.reserve(static_cast<std::size_t>(std::min(largest, scan.last - k + 1)) * size);
    block.bytes.resize(static_cast<std::size_t>(records) * size);
    const std::int32_t got = readGameRecords(scan.game, scan.file, scan.operation, k, records, block.bytes.data());
    block.bytes.resize(static_cast<std::size_t>(got) * size);
    std::memcpy(dest, block.bytes.data(), size);
}

void scanRecordPart(RecordScan& scan, std::int32_t k, std::size_t from, std::size_t size, std::uint8_t* dest) {
    if (servedFromMemory(hostFile(scan.game, scan.file)))
        readGameRecordPart(scan.game, scan.file, scan.operation, k, from, size, dest);
    else
        scanRecord(scan, k, dest);
}

void updateScannedBlocks(HostFile& file, std::int64_t offset, const std::uint8_t* src, std::size_t size) {
    const std::int64_t end = offset + static_cast<std::int64_t>(size);
    for (RecordBlock* block : file.scans) {
        const std::int64_t from = std::max(offset, block->offset);
        const std::int64_t to = std::min(end, block->offset + static_cast<std::int64_t>(block->bytes.size()));
        if (from < to)
            std::memcpy(block->bytes.data() + (from - block->offset), src + (from - offset),
                        static_cast<std::size_t>(to - from));
    }
}

}  // namespace rv
