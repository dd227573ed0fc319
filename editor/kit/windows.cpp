// Framed windows on the backend's layers: clipping, frames and titles, the same over each
// backend.
#include "kit/windows.h"

#include <algorithm>
#include <vector>

#include "kit/layers.h"

namespace rv {

namespace {

// Keeps the windows' rectangles in a stack that grows and shrinks together with the backend's
// layers, so the newest rectangle describes the layer being written. The screen itself is the
// first window and must exist before others open. Frames, titles and fills all go through writeAt,
// which clips to the newest window before handing text to the layer.
struct KitWindow {
    int left = 1, top = 1, right = 1, bottom = 1;   // screen rectangle, inclusive
};

std::vector<KitWindow> gWindows;   // [0] is the screen

struct FrameChars {
    char topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};
constexpr FrameChars kSingle{'\xDA', '\xBF', '\xC0', '\xD9', '\xC4', '\xB3'};
constexpr FrameChars kDouble{'\xC9', '\xBB', '\xC8', '\xBC', '\xCD', '\xBA'};

const KitWindow* newest() { return gWindows.empty() ? nullptr : &gWindows.back(); }

int widthOf(const KitWindow& w) { return w.right - w.left + 1; }

}  // namespace

void createScreenWindow(int columns, int rows) {
    // Closes what an earlier screen left, so the new one becomes the first entry.
    destroyWindows();
    KitWindow w;
    w.right = columns;
    w.bottom = rows;
    gWindows.push_back(w);
    openLayer(w.left, w.top, w.right, w.bottom);
}

void destroyWindows() {
    while (!gWindows.empty()) {
        closeLayer();
        gWindows.pop_back();
    }
}

void openWindow(int left, int top, int right, int bottom, Attr frame, Attr body, FrameStyle style) {
    if (gWindows.empty()) return;
    const KitWindow& screen = gWindows.front();
    // Clamped in this order, right can't fall left of left, nor bottom above top, so the window
    // has at least one cell.
    left = std::clamp(left, 1, screen.right);
    right = std::clamp(right, left, screen.right);
    top = std::clamp(top, 1, screen.bottom);
    bottom = std::clamp(bottom, top, screen.bottom);
    KitWindow w;
    w.left = left;
    w.top = top;
    w.right = right;
    w.bottom = bottom;
    // Pushed before anything is drawn, because writeAt clips to the newest window. The push may
    // move the vector's storage, so the screen reference must not be used after it.
    gWindows.push_back(w);
    openLayer(left, top, right, bottom);

    fillRect(left, top, right, bottom, ' ', body);
    const FrameChars& c = style == FrameStyle::Double ? kDouble : kSingle;
    // A window one column wide would give -1, which the cast would turn into a huge length.
    const int inner = std::max(0, right - left - 1);
    const std::string line(static_cast<std::size_t>(inner), c.horizontal);
    writeAt(left, top, std::string(1, c.topLeft) + line + c.topRight, frame);
    writeAt(left, bottom, std::string(1, c.bottomLeft) + line + c.bottomRight, frame);
    for (int row = top + 1; row < bottom; ++row) {
        writeAt(left, row, std::string(1, c.vertical), frame);
        writeAt(right, row, std::string(1, c.vertical), frame);
    }
}

void closeWindow() {
    // The screen's own window stays; only destroyWindows closes it.
    if (gWindows.size() <= 1) return;
    closeLayer();
    gWindows.pop_back();
}

int openWindowCount() { return gWindows.empty() ? 0 : static_cast<int>(gWindows.size()) - 1; }

ScreenSize screenArea() {
    if (gWindows.empty()) return {};
    // This is the size asked for at the start, which may be smaller than the terminal.
    return {gWindows.front().right, gWindows.front().bottom};
}

void writeTitle(const std::string& text, Border where, Attr attr) {
    const KitWindow* w = newest();
    if (w == nullptr) return;
    // Leaves the corners alone. In a window 20 wide at column 11, a title of 4 has room 18 and
    // starts at 11 + 1 + 7 = 19.
    const int room = widthOf(*w) - 2;
    const std::string shown = text.substr(0, static_cast<std::size_t>(std::max(0, room)));
    const int column = w->left + 1 + (room - static_cast<int>(shown.size())) / 2;
    writeAt(column, where == Border::Top ? w->top : w->bottom, shown, attr);
}

void writeAt(int column, int row, const std::string& text, Attr attr) {
    const KitWindow* w = newest();
    if (w == nullptr || row < w->top || row > w->bottom || text.empty()) return;
    int first = 0;
    if (column < w->left) {
        // With left 10, ABCDEF at column 7 loses its first 3 characters, and DEF is written at 10.
        first = w->left - column;
        column = w->left;
    }
    const int room = w->right - column + 1;
    if (room <= 0 || first >= static_cast<int>(text.size())) return;
    // The cut at the right edge matters, as curses would carry longer text on to the next line.
    const std::string shown = text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(room));
    putInLayer(column, row, shown, attr);
}

void fillRect(int left, int top, int right, int bottom, char ch, Attr attr) {
    // Must come before the cast, which a negative width would turn into a huge length.
    if (right < left) return;
    const std::string line(static_cast<std::size_t>(right - left + 1), ch);
    for (int row = top; row <= bottom; ++row) writeAt(left, row, line, attr);
}

void centreAt(int row, const std::string& text, Attr attr) {
    const KitWindow* w = newest();
    if (w == nullptr) return;
    // Text wider than the window starts left of it, and writeAt then cuts both ends.
    const int column = w->left + (widthOf(*w) - static_cast<int>(text.size())) / 2;
    writeAt(column, row, text, attr);
}

void placeCursor(int column, int row) {
    const KitWindow* w = newest();
    if (w == nullptr) return;
    // Held inside the window, since curses refuses a move outside it.
    placeLayerCursor(std::clamp(column, w->left, w->right), std::clamp(row, w->top, w->bottom));
}

}  // namespace rv
