// Pick lists, with the tag mode of the day lists.
#include "kit/picklist.h"

#include <algorithm>

#include "kit/keys.h"
#include "kit/listbar.h"
#include "kit/palette.h"
#include "kit/windows.h"

namespace rv {

namespace {

// Runs a list in a window that is first moved to fit the screen, then redrawn before each key
// until Enter or Esc. When the caller passes tags, each line gains a mark column and the space bar
// writes straight into the caller's array, so flips stay even after Esc.
constexpr char kTagMark = '\xFB';   // the check mark of code page 437

}  // namespace

int runPickList(const std::vector<std::string>& entries, int column, int row, const std::string& title,
                int start, std::array<bool, 7>* tags) {
    if (entries.empty()) return 0;
    std::size_t longest = title.size();
    for (const std::string& e : entries) longest = std::max(longest, e.size());
    const int count = static_cast<int>(entries.size());
    const int markWidth = tags != nullptr ? 2 : 0;
    // The 4 are the two frame columns and a blank on each side of the line.
    const int width = static_cast<int>(longest) + markWidth + 4;
    // Kept on the screen as a whole.
    const ScreenSize screen = screenArea();
    // On 80 columns a width of 30 allows left up to 51, so the right edge is at most 80. The inner
    // maximum keeps the upper bound from falling below 1, which std::clamp doesn't allow.
    const int left = std::clamp(column, 1, std::max(1, screen.columns - width + 1));
    const int top = std::clamp(row, 1, std::max(1, screen.rows - count - 1));
    openWindow(left, top, left + width - 1, top + count + 1, kListFrame, kListEntry);
    if (!title.empty()) writeTitle(title, Border::Top, kListTitle);
    const bool cursor = cursorShown();
    hideCursor();
    auto leave = [cursor](int result) {
        closeWindow();
        if (cursor) showCursor();
        return result;
    };
    int at = std::clamp(start, 1, count);
    auto tagged = [tags](int entry) {
        // Entries past the seventh have no flag, so they show unmarked and must not index the
        // array.
        return tags != nullptr && entry <= static_cast<int>(tags->size()) && (*tags)[static_cast<std::size_t>(entry - 1)];
    };
    for (;;) {
        for (int i = 1; i <= count; ++i) {
            std::string line = " ";
            if (tags != nullptr) line += tagged(i) ? std::string(1, kTagMark) + " " : "  ";
            line += entries[static_cast<std::size_t>(i - 1)];
            line.resize(static_cast<std::size_t>(width - 2), ' ');
            writeAt(left + 1, top + i, line, i == at ? kListBar : kListEntry);
        }
        const int key = readKey();
        if (moveListBar(key, count, at)) continue;
        switch (key) {
        case kKeyEnter: return leave(at);
        case kKeyEsc: return leave(0);
        case ' ':
            // Without tags, or on an entry that has no flag, the space bar is refused like any
            // unknown key.
            if (tags != nullptr && at <= static_cast<int>(tags->size())) {
                (*tags)[static_cast<std::size_t>(at - 1)] = !(*tags)[static_cast<std::size_t>(at - 1)];
                break;
            }
            refusalBeep();
            break;
        default: refusalBeep(); break;
        }
    }
}

}  // namespace rv
