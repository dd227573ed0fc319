// Pick lists: fixed-width entries in a window, one chosen with Enter; in tag mode the space
// bar marks entries in a seven-flag array.
#pragma once
#include <array>
#include <string>
#include <vector>

namespace rv {

// Returns the chosen entry (1-based), or 0 when the list was left with Esc. The title may be
// empty. With tags, entry i is shown marked while tags[i - 1] is set, and the space bar flips it.
int runPickList(const std::vector<std::string>& entries, int column, int row, const std::string& title,
                int start, std::array<bool, 7>* tags);

}  // namespace rv
