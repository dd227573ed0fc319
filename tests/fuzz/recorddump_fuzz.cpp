// twdump's record decoders: the first byte picks the kind of file, the rest (cut or padded
// with zeros to a record) is the record. Every line is one line of printable text.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "hostfiles/recorddump.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto kinds = rv::gameFileKinds();
    const rv::GameFileKind* kind = rv::dumpKindOf(kinds[data[0] % kinds.size()].fileName);
    FUZZ_CHECK(kind != nullptr);
    std::vector<std::uint8_t> record(kind->recordSize, 0);
    std::memcpy(record.data(), data + 1, std::min(size - 1, record.size()));
    const std::vector<std::string> lines = rv::dumpRecord(*kind, record.data());
    FUZZ_CHECK(!lines.empty());
    for (const std::string& line : lines) {
        FUZZ_CHECK(!line.empty());
        for (unsigned char c : line) FUZZ_CHECK(c >= 32 && c != 127);
    }
    return 0;
}
