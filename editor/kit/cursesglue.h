// What the curses backend's files share of ncurses; nothing outside editor/kit includes this.
#pragma once
#include <curses.h>
#include <panel.h>

#include <string>

#include "kit/screen.h"

namespace rv {

// Sets the window's colour for the following writes.
void useAttr(WINDOW* win, Attr attr);
// Writes code page 437 text at the window's row y, column x (0-based, within the window).
void putText(WINDOW* win, int y, int x, const std::string& text);
// The newest layer's window, which takes the keys.
WINDOW* newestWindow();

}  // namespace rv
