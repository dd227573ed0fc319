// One-line message windows.
#include "kit/message.h"

#include "kit/windows.h"

namespace rv {

// Builds one-line messages on an ordinary framed window, opened by openMessage and closed by the
// two show functions after a pause or a key.
void openMessage(const std::string& text, int column, int row, Attr attr) {
    const ScreenSize screen = screenArea();
    const int width = static_cast<int>(text.size()) + 2;
    // On 80 columns a text of 20 makes a width of 22 and left 30, with 29 columns free on each
    // side.
    const int left = column > 0 ? column : (screen.columns - width) / 2 + 1;
    const int top = row > 0 ? row : (screen.rows - 3) / 2 + 1;
    openWindow(left, top, left + width - 1, top + 2, attr, attr, FrameStyle::Single);
    writeAt(left + 1, top + 1, text, attr);
}

void showMessageFor(const std::string& text, int ms, Attr attr) {
    openMessage(text, 0, 0, attr);
    pauseMs(ms);
    closeWindow();
}

void showMessageUntilKey(const std::string& text, int row, Attr attr) {
    const bool cursor = cursorShown();
    hideCursor();
    openMessage(text, 0, row, attr);
    // The key is dropped, so it doesn't act on whatever lies under the message.
    readKey();
    closeWindow();
    if (cursor) showCursor();
}

}  // namespace rv
