// Game records as "fieldName: value" lines, from the layout tables the programs use (twdump
// shows them, twdiff compares by them).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "hostfiles/record.h"
#include "hostfiles/recordkinds.h"

namespace rv {

// The kind of the file named `path` (by its stem, in any case, whatever its extension);
// nullptr for a file of no kind known here.
const GameFileKind* dumpKindOf(const std::string& path);
// "TWUSER, TWCFIG, ..." for the message about an unknown file, in the order twdump's usage
// names them.
std::string knownStems();

// The value of field `f` whose bytes start at `p`: numbers in decimal, a string as its text
// (control characters as \xNN), bytes as hex ("0A FF").
std::string fieldValueText(const FieldDef& f, const std::uint8_t* p);
std::string hexBytes(const std::uint8_t* p, std::size_t n);

// The lines of one record: every field of the layout in order, named fields as their values
// (strings as their text, the explored-sector map as the sector numbers it holds), unnamed
// fields and bytes no field covers as hex.
std::vector<std::string> dumpRecord(const GameFileKind& kind, const std::uint8_t* bytes);

}  // namespace rv
