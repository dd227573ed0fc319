// What the kit's files share of ncurses; nothing outside editor/kit includes this.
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
// The screen window (the oldest) and the newest.
WINDOW* screenWindow();
WINDOW* newestWindow();
void createScreenWindow(int columns, int rows);
void destroyWindows();

}  // namespace rv
