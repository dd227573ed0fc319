// Game records as "fieldName: value" lines, from the layout tables the programs use (twdump
// shows them, twdiff compares by them).
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "hostfiles/record.h"

namespace rv {

// A kind of game file: the stem of its name and the layout of its records.
struct DumpKind {
    const char* stem;                    // "TWSECT"
    std::span<const FieldDef> fields;
    std::size_t recordSize;
};

// The kind of the file named `path` (by its stem, in any case, whatever its extension);
// nullptr for a file of no kind known here.
const DumpKind* dumpKindOf(const std::string& path);
// "TWUSER, TWCFIG, ..." for the message about an unknown file.
std::string knownStems();

// The value of field `f` whose bytes start at `p`: numbers in decimal, a string as its text
// (control characters as \xNN), bytes as hex ("0A FF").
std::string fieldValueText(const FieldDef& f, const std::uint8_t* p);
std::string hexBytes(const std::uint8_t* p, std::size_t n);

// The lines of one record: every field of the layout in order, named fields as their values
// (strings as their text, the explored-sector map as the sector numbers it holds), unnamed
// fields and bytes no field covers as hex.
std::vector<std::string> dumpRecord(const DumpKind& kind, const std::uint8_t* bytes);

}  // namespace rv
