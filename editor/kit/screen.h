// The terminal as a PC colour text screen: start and end of the full-screen mode (saving and
// restoring what the terminal showed), colour attributes, the cursor, keys and the beep.
#pragma once
#include <cstdint>

namespace rv {

// A text attribute as on the PC's colour screen: foreground in the low four bits, background
// in the high four (the top bit selects blinking, or a bright background once switched).
using Attr = std::uint8_t;

enum Colour : int {
    Black, Blue, Green, Cyan, Red, Magenta, Brown, LightGrey,
    DarkGrey, LightBlue, LightGreen, LightCyan, LightRed, LightMagenta, Yellow, White
};

constexpr Attr colour(int foreground, int background) {
    return static_cast<Attr>(((background & 15) << 4) | (foreground & 15));
}

struct ScreenSize {
    int columns = 0;
    int rows = 0;
};

enum class ScreenStart { Started, NoTerminal, TooSmall };

// Enters the full-screen mode over a screen of columns by rows at the terminal's top left.
// A terminal smaller than that is left as it was (TooSmall), and so is no terminal at all.
ScreenStart startScreen(int columns, int rows);
ScreenSize terminalSize();             // as found by the last startScreen
void endScreen();                      // closes every window, restores the terminal's screen

void setBrightBackgrounds(bool on);    // the attribute's top bit: bright background, not blink
void hideCursor();
void showCursor();
bool cursorShown();
void refusalBeep();                    // the terminal bell stands for the PC speaker's tone
void pauseMs(int ms);                  // shows the screen as it is, then waits
void showNow();                        // brings the terminal up to date

// Brings the terminal up to date, then waits for a key (keys.h).
int readKey();

}  // namespace rv
