// A titled vertical menu.
#pragma once
#include <string>
#include <vector>

namespace rv {

inline constexpr int kMenuEscaped = 0;

// Shows the entries in a window at column, row with the title in its top border, starting
// on entry start; returns the chosen entry (1-based), or kMenuEscaped when left with Esc.
int runMenu(const std::string& title, const std::vector<std::string>& entries, int column, int row,
            int start);

}  // namespace rv
