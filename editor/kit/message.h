// One-line message windows.
#pragma once
#include <string>

#include "kit/palette.h"

namespace rv {

// Opens a window around the text with its top left corner at column, row; 0 centres it on
// the screen in that direction. It stays until closeWindow.
void openMessage(const std::string& text, int column = 0, int row = 0, Attr attr = kMessage);
// Shows the message for the time, then closes it.
void showMessageFor(const std::string& text, int ms, Attr attr = kMessage);
// Shows the message until a key is pressed, then closes it.
void showMessageUntilKey(const std::string& text, int row, Attr attr = kErrorMessage);

}  // namespace rv
