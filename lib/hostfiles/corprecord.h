// The corporation record of TWCORP.DAT.
#pragma once
#include "hostfiles/record.h"

namespace rv {

// The corporation file always holds records 1 to 50 (the configuration has no count for them).
inline constexpr std::int32_t kCorpCount = 50;

namespace CorpLayout {
// A String field takes a length byte besides its characters: the 41 of name fill offsets 0 to 41,
// so ceoName starts at 42.
inline constexpr FieldDef name{"name", 0, FieldType::String, 41};
inline constexpr FieldDef ceoName{"ceoName", 42, FieldType::String, 41};
inline constexpr FieldDef createdDate{"createdDate", 84, FieldType::String, 8};
inline constexpr FieldDef password{"password", 93, FieldType::String, 8};
// The nameless fields are listed too, so that the table reaches the end of the record.
inline constexpr FieldDef unnamed102{nullptr, 102, FieldType::LongInt};
inline constexpr FieldDef unnamed106{nullptr, 106, FieldType::LongInt};
inline constexpr FieldDef fields[] = {name, ceoName, createdDate, password, unnamed102, unnamed106};
}  // namespace CorpLayout

struct CorpRecord {
    static constexpr std::size_t size = 110;
    // The record is held as the very bytes of the file, so reading and writing it needs no
    // conversion.
    std::array<std::uint8_t, size> bytes{};

    RV_FIELD(CorpLayout, name, setName)
    RV_FIELD(CorpLayout, ceoName, setCeoName)
    RV_FIELD(CorpLayout, createdDate, setCreatedDate)
    RV_FIELD(CorpLayout, password, setPassword)
    RV_FIELD(CorpLayout, unnamed102, setUnnamed102)
    RV_FIELD(CorpLayout, unnamed106, setUnnamed106)
};
static_assert(layoutFits(CorpLayout::fields, CorpRecord::size));
// The last field must end at 106 + 4 = 110, the record size, or the build stops.
static_assert(CorpLayout::unnamed106.offset + 4 == CorpRecord::size, "every corporation byte is listed");

}  // namespace rv
