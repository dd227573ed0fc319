// The windows' layers as ncurses panels: closing the newest shows again what lay under it.
#include <vector>

#include "kit/cursesglue.h"
#include "kit/layers.h"

namespace rv {

namespace {

// Keeps a stack of ncurses windows, each with a panel, so that the newest takes the writes and the
// keys and uncovers the others when it closes. Callers give 1-based screen positions; subtracting
// the layer's left and top makes them 0-based within its window.
struct Layer {
    WINDOW* win = nullptr;
    PANEL* panel = nullptr;
    int left = 1, top = 1;
};

std::vector<Layer> gLayers;   // [0] is the screen

}  // namespace

WINDOW* newestWindow() { return gLayers.empty() ? stdscr : gLayers.back().win; }

void openLayer(int left, int top, int right, int bottom) {
    Layer l;
    l.left = left;
    l.top = top;
    // Columns 10 to 20 and rows 5 to 8 give 4 lines of 11 columns at y 4, x 9.
    l.win = newwin(bottom - top + 1, right - left + 1, top - 1, left - 1);
    keypad(l.win, TRUE);
    l.panel = new_panel(l.win);
    gLayers.push_back(l);
}

void closeLayer() {
    if (gLayers.empty()) return;
    // The panel refers to the window, so it goes first.
    del_panel(gLayers.back().panel);
    delwin(gLayers.back().win);
    gLayers.pop_back();
    update_panels();
}

void putInLayer(int column, int row, const std::string& text, Attr attr) {
    if (gLayers.empty()) return;
    const Layer& l = gLayers.back();
    useAttr(l.win, attr);
    putText(l.win, row - l.top, column - l.left, text);
}

void placeLayerCursor(int column, int row) {
    if (gLayers.empty()) return;
    const Layer& l = gLayers.back();
    wmove(l.win, row - l.top, column - l.left);
}

}  // namespace rv
