// Framed windows over the screen, closed newest first with what was under them restored.
// Positions are screen columns and rows, 1-based; writes go to the newest window, clipped
// to it. The screen itself is the oldest window and is never closed.
#pragma once
#include <string>

#include "kit/screen.h"

namespace rv {

enum class FrameStyle { Single, Double };
enum class Border { Top, Bottom };

void openWindow(int left, int top, int right, int bottom, Attr frame, Attr body,
                FrameStyle style = FrameStyle::Double);
void closeWindow();
int openWindowCount();                 // windows above the screen
ScreenSize screenArea();               // the screen the windows lie on

// Texts are code page 437 bytes.
void writeTitle(const std::string& text, Border where, Attr attr);   // centred in the border
void writeAt(int column, int row, const std::string& text, Attr attr);
void fillRect(int left, int top, int right, int bottom, char ch, Attr attr);
void centreAt(int row, const std::string& text, Attr attr);          // centred in the window's width
void placeCursor(int column, int row);

}  // namespace rv
