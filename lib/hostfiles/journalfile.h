// The daily journal TWOPENG.DAT: entries are only ever appended.
#pragma once
#include <string>

namespace rv {

struct GameSession;

// Appends one entry stamped now (the text cut to 160 characters); any failure ends the
// program with exit code 1.
void AppendJournal(GameSession& game, const std::string& text);

}  // namespace rv
