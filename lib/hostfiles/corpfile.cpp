#include "hostfiles/corpfile.h"

#include "hostfiles/freerecords.h"
#include "hostfiles/hostfile.h"

namespace rv {

void ReadCorp(std::int32_t k, CorpRecord& r) { readRecord(GameFile::Corp, "ReadCorp", k, r); }
void WriteCorp(std::int32_t k, const CorpRecord& r) { writeRecord(GameFile::Corp, "WriteCorp", k, r); }

bool CorpInUse(const CorpRecord& r) { return !r.name().empty() && !r.ceoName().empty(); }

std::int32_t FindEmptyCorp() { return findFreeRecord<CorpRecord>(kCorpCount, ReadCorp, CorpInUse); }

std::int32_t CountEmptyCorps() { return countFreeRecords<CorpRecord>(kCorpCount, ReadCorp, CorpInUse); }

void emptyCorp(CorpRecord& r) {
    r.bytes[CorpLayout::name.offset] = 0;
    r.bytes[CorpLayout::ceoName.offset] = 0;
    r.setCreatedDate(std::string(8, ' '));
    r.bytes[CorpLayout::password.offset] = 0;
    zeroBytes(r.bytes, CorpLayout::unnamed102.offset, CorpRecord::size - 1);
}

void DeleteCorp(CorpRecord& r, std::int32_t k) {
    emptyCorp(r);
    WriteCorp(k, r);
}

}  // namespace rv
