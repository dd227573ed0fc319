// The player message record of TWSMF.DAT and the daily journal record of TWOPENG.DAT.
#pragma once
#include "hostfiles/record.h"

namespace rv {

namespace MessageLayout {
// A string has a length byte before its characters, so 160 characters take bytes 0 to 160 and
// toUser starts at 161.
inline constexpr FieldDef text{"text", 0, FieldType::String, 160};
// A player record number, or 0 for a slot that AppendMessage may fill again.
inline constexpr FieldDef toUser{"toUser", 161, FieldType::Integer};
inline constexpr FieldDef fromUser{"fromUser", 163, FieldType::Integer};
inline constexpr FieldDef sentTime{"sentTime", 165, FieldType::String, 11};
inline constexpr FieldDef sentDate{"sentDate", 177, FieldType::String, 8};
inline constexpr FieldDef fields[] = {text, toUser, fromUser, sentTime, sentDate};
}  // namespace MessageLayout

struct MessageRecord {
    static constexpr std::size_t size = 186;
    // Starts as all zero: empty strings and toUser 0, which reads as a free slot until a recipient
    // is set.
    std::array<std::uint8_t, size> bytes{};

    RV_FIELD(MessageLayout, text, setText)
    RV_FIELD(MessageLayout, toUser, setToUser)
    RV_FIELD(MessageLayout, fromUser, setFromUser)
    RV_FIELD(MessageLayout, sentTime, setSentTime)
    RV_FIELD(MessageLayout, sentDate, setSentDate)
};
// The widths 161 + 2 + 2 + 12 + 9 come to 186, so the fields fill the record without a gap.
static_assert(layoutFits(MessageLayout::fields, MessageRecord::size));

namespace JournalLayout {
inline constexpr FieldDef text{"text", 0, FieldType::String, 160};
// There are no user numbers between text and time here, so the offsets differ from those of a
// message: 161 + 12 = 173 for the date, and 173 + 9 = 182 for the record size.
inline constexpr FieldDef entryTime{"entryTime", 161, FieldType::String, 11};
inline constexpr FieldDef entryDate{"entryDate", 173, FieldType::String, 8};
inline constexpr FieldDef fields[] = {text, entryTime, entryDate};
}  // namespace JournalLayout

struct JournalRecord {
    static constexpr std::size_t size = 182;
    std::array<std::uint8_t, size> bytes{};

    RV_FIELD(JournalLayout, text, setText)
    RV_FIELD(JournalLayout, entryTime, setEntryTime)
    RV_FIELD(JournalLayout, entryDate, setEntryDate)
};
static_assert(layoutFits(JournalLayout::fields, JournalRecord::size));

}  // namespace rv
