#include "hostfiles/corpfile.h"

#include "hostfiles/hostfile.h"

namespace rv {

void ReadCorp(std::int32_t k, CorpRecord& r) { readRecord(GameFile::Corp, "ReadCorp", k, r); }
void WriteCorp(std::int32_t k, const CorpRecord& r) { writeRecord(GameFile::Corp, "WriteCorp", k, r); }

bool CorpInUse(const CorpRecord& r) { return !r.name().empty() && !r.ceoName().empty(); }

std::int32_t FindEmptyCorp() {
    CorpRecord scratch;
    for (std::int32_t i = 1; i <= kCorpCount; ++i) {
        ReadCorp(i, scratch);
        if (!CorpInUse(scratch)) return i;
    }
    return 0;
}

std::int32_t CountEmptyCorps() {
    CorpRecord scratch;
    std::int32_t free = 0;
    for (std::int32_t i = 1; i <= kCorpCount; ++i) {
        ReadCorp(i, scratch);
        if (!CorpInUse(scratch)) ++free;
    }
    return free;
}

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
