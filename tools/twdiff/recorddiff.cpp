/*
 * Compares two records of one layout and returns their differences as text. changedFields walks
 * the layout in offset order and hands each field, and each stretch of bytes between fields, to
 * compareRun, which adds a change only when the bytes differ. Both records must be present and
 * hold the full record size.
 */
#include "recorddiff.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "hostfiles/recorddump.h"

namespace rv {

namespace {

constexpr std::size_t kLongestValue = 40;

int bitsSet(const std::uint8_t* p, std::size_t n) {
    int count = 0;
    for (std::size_t i = 0; i < n; ++i) count += std::popcount(p[i]);
    return count;
}

std::string valueText(const FieldDef& f, const std::uint8_t* p) {
    if (f.name != nullptr && std::strcmp(f.name, "exploredSectors") == 0)
        return std::to_string(bitsSet(p, f.count)) + " sectors";
    // The quotes keep an empty text apart from the empty value that means "not shown".
    if (f.type == FieldType::String) return "\"" + fieldValueText(f, p) + "\"";
    return fieldValueText(f, p);
}

std::string runName(std::size_t first, std::size_t width) {
    return width == 1 ? "byte " + std::to_string(first)
                      : "bytes " + std::to_string(first) + "-" + std::to_string(first + width - 1);
}

void compareRun(const FieldDef& f, const std::uint8_t* before, const std::uint8_t* after,
                std::vector<FieldChange>& out) {
    const std::size_t width = fieldWidth(f);
    if (std::memcmp(before + f.offset, after + f.offset, width) == 0) return;
    FieldChange c;
    c.field = f.name != nullptr ? f.name : runName(f.offset, width);
    c.before = valueText(f, before + f.offset);
    c.after = valueText(f, after + f.offset);
    // Has to come before the next line, which blanks long values and would make them look equal.
    // The bytes are known to differ here, so equal text puts the difference past the length.
    c.pastLength = f.type == FieldType::String && c.before == c.after;
    if (c.before.size() > kLongestValue || c.after.size() > kLongestValue || c.pastLength) c.before = c.after = "";
    out.push_back(c);
}

}  // namespace

std::vector<FieldChange> changedFields(const GameFileKind& kind, const std::uint8_t* before, const std::uint8_t* after) {
    std::vector<FieldChange> out;
    std::size_t at = 0;
    for (const FieldDef& f : kind.fields) {
        // A field ending before byte 90 and a next one starting at 93 leave a gap of 3, named
        // "bytes 90-92".
        if (f.offset > at) compareRun({nullptr, at, FieldType::Bytes, f.offset - at}, before, after, out);
        compareRun(f, before, after, out);
        at = f.offset + fieldWidth(f);
    }
    if (at < kind.recordSize) compareRun({nullptr, at, FieldType::Bytes, kind.recordSize - at}, before, after, out);
    return out;
}

std::string shownFieldName(const FieldChange& c) { return c.pastLength ? c.field + " (past its length)" : c.field; }

}  // namespace rv
