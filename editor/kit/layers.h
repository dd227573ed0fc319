// Between the windows and the screen backend (ncurses, or the Windows console): layers
// stacked over the screen, each a rectangle shown above those before it; closing the newest
// shows again what lay under it. Rectangles and positions are screen columns and rows,
// 1-based. Nothing outside editor/kit includes this.
#pragma once
#include <string>

#include "kit/screen.h"

namespace rv {

// The backend's side, for the windows.
void openLayer(int left, int top, int right, int bottom);
void closeLayer();                                        // the newest
// Code page 437 text on the newest layer, already clipped to it.
void putInLayer(int column, int row, const std::string& text, Attr attr);
void placeLayerCursor(int column, int row);               // within the newest layer

// The windows' side, for the backend: the screen as the oldest window of columns by rows
// (at startScreen), and every window closed, the screen's too (at endScreen).
void createScreenWindow(int columns, int rows);
void destroyWindows();

}  // namespace rv
