/*
 * Ties the corporation record to the shared record access and free-record search. A corporation is
 * deleted by emptying its record in place, after which CorpInUse is false and FindEmptyCorp can
 * give its number out again.
 */
#include "hostfiles/corpfile.h"

#include "hostfiles/freerecords.h"
#include "hostfiles/hostfile.h"
#include "hostfiles/session.h"

namespace rv {

void ReadCorp(GameSession& game, std::int32_t k, CorpRecord& r) { readRecord(game, GameFile::Corp, "ReadCorp", k, r); }
void WriteCorp(GameSession& game, std::int32_t k, const CorpRecord& r) { writeRecord(game, GameFile::Corp, "WriteCorp", k, r); }

bool CorpInUse(const CorpRecord& r) { return !r.name().empty() && !r.ceoName().empty(); }

std::int32_t FindEmptyCorp(GameSession& game) {
    // Gives the lowest free number from 1 to 50, or 0 when none is free.
    return findFreeRecord<CorpRecord>(game, GameFile::Corp, "ReadCorp", kCorpCount, CorpInUse);
}

std::int32_t CountEmptyCorps(GameSession& game) {
    return countFreeRecords<CorpRecord>(game, GameFile::Corp, "ReadCorp", kCorpCount, CorpInUse);
}

void emptyCorp(CorpRecord& r) {
    // Only the length byte is cleared; the old characters stay behind it.
    r.bytes[CorpLayout::name.offset] = 0;
    r.bytes[CorpLayout::ceoName.offset] = 0;
    r.setCreatedDate(std::string(8, ' '));
    r.bytes[CorpLayout::password.offset] = 0;
    zeroBytes(r.bytes, CorpLayout::unnamed102.offset, CorpRecord::size - 1);
}

void DeleteCorp(GameSession& game, CorpRecord& r, std::int32_t k) {
    emptyCorp(r);
    WriteCorp(game, k, r);
}

}  // namespace rv
