// The fields in which two records of the same layout differ.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "snapshot.h"

namespace rv {

struct FieldChange {
    std::string field;          // the layout's name, or "bytes 90-92" for an unnamed run
    bool pastLength = false;    // a string whose text is the same: only bytes past its length differ
    std::string before, after;  // the values as text; empty when too long to show
};

// Every field of the layout, and every run of bytes between fields, whose bytes differ.
std::vector<FieldChange> changedFields(const GameFileKind& kind, const std::uint8_t* before, const std::uint8_t* after);

// The field's name as a report shows it: "nebula (past its length)" for such a change.
std::string shownFieldName(const FieldChange& c);

}  // namespace rv
