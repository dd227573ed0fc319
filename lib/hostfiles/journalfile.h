// The daily journal TWOPENG.DAT: entries are only ever appended.
#pragma once
#include <string>

namespace rv {

// Appends one entry stamped now (the text cut to 160 characters); any failure ends the
// program with exit code 1.
void AppendJournal(const std::string& text);

}  // namespace rv
