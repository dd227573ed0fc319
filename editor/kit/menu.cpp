// A titled vertical menu with a moving bar.
#include "kit/menu.h"

#include <algorithm>

#include "frame/text.h"
#include "kit/keys.h"
#include "kit/listbar.h"
#include "kit/palette.h"
#include "kit/windows.h"

namespace rv {

// Sizes a window to the longest entry or title, then redraws all entries and reads a key until
// Enter or Esc. Bar moves go to moveListBar, which changes the position in place; other keys beep.
// An empty list returns as if escaped, before a window is opened.
int runMenu(const std::string& title, const std::vector<std::string>& entries, int column, int row,
            int start) {
    if (entries.empty()) return kMenuEscaped;
    std::size_t longest = title.size();
    for (const std::string& e : entries) longest = std::max(longest, e.size());
    // Two columns of frame, a blank before the text and one after: a longest entry of 10 makes 14.
    const int width = static_cast<int>(longest) + 4;
    const int count = static_cast<int>(entries.size());
    openWindow(column, row, column + width - 1, row + count + 1, kListFrame, kListEntry);
    writeTitle(title, Border::Top, kListTitle);
    const bool cursor = cursorShown();
    hideCursor();
    // Both ways out go through here, so the window is closed and the caller's cursor state
    // restored.
    auto leave = [cursor](int result) {
        closeWindow();
        if (cursor) showCursor();
        return result;
    };
    // A start outside the list lands on its nearest end.
    int at = std::clamp(start, 1, count);
    for (;;) {
        for (int i = 1; i <= count; ++i)
            writeAt(column + 1, row + i, " " + padText(entries[static_cast<std::size_t>(i - 1)], width - 3, true),
                    i == at ? kListBar : kListEntry);
        const int key = readKey();
        if (moveListBar(key, count, at)) continue;
        switch (key) {
        case kKeyEnter: return leave(at);
        case kKeyEsc: return leave(kMenuEscaped);
        default: refusalBeep(); break;
        }
    }
}

}  // namespace rv
