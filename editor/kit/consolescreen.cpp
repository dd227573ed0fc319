// The full-screen mode on the Windows console: a screen buffer of its own (the one the console
// showed comes back at the end), PC attributes as the console's own, keys from its input
// events, the cursor and the beep; and the windows' layers, each saving the cells it covers.
#include <windows.h>

#include <map>
#include <vector>

#include "frame/cp437.h"
#include "kit/keys.h"
#include "kit/layers.h"
#include "kit/screen.h"

namespace rv {

namespace {

struct Layer {
    int left = 1, top = 1, right = 1, bottom = 1;
    std::vector<CHAR_INFO> under;   // the cells it covers, row by row, as they were
};

HANDLE gInput = INVALID_HANDLE_VALUE;
HANDLE gShown = INVALID_HANDLE_VALUE;    // the buffer the console showed before
HANDLE gBuffer = INVALID_HANDLE_VALUE;   // the full-screen mode's own
DWORD gInputMode = 0;
bool gActive = false;
ScreenSize gSize;
int gColumns = 0, gRows = 0;
bool gBright = false;
bool gCursor = true;
COORD gCursorAt{0, 0};
std::vector<CHAR_INFO> gCells;           // the screen as it is to be shown
std::vector<Layer> gLayers;              // [0] is the screen
wchar_t gGlyph[256];                     // what each code page 437 byte shows
std::map<wchar_t, int> gFromUnicode;     // code page 437 byte of each character above 127

void buildGlyphs() {
    gFromUnicode.clear();
    for (int b = 0; b < 256; ++b) {
        gGlyph[b] = b < 32 ? L'?' : static_cast<wchar_t>(b);
        if (b < 128) continue;
        const std::string utf8 = cp437ToUtf8(std::string(1, static_cast<char>(b)));
        wchar_t wide[2] = {};
        if (MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide, 2) == 1)
            gGlyph[b] = wide[0];
        gFromUnicode[gGlyph[b]] = b;
    }
}

// The console's attribute bits are the PC's; its top bit is a bright background, never blink.
WORD consoleAttr(Attr attr) { return static_cast<WORD>(gBright ? attr : attr & 0x7F); }

CHAR_INFO* cellAt(int column, int row) {
    if (column < 1 || column > gColumns || row < 1 || row > gRows) return nullptr;
    return &gCells[static_cast<std::size_t>((row - 1) * gColumns + (column - 1))];
}

void applyCursor() {
    const CONSOLE_CURSOR_INFO info{25, gCursor ? TRUE : FALSE};
    SetConsoleCursorInfo(gBuffer, &info);
}

int keyFromEvent(const KEY_EVENT_RECORD& key) {
    switch (key.wVirtualKeyCode) {
    case VK_UP: return kKeyUp;
    case VK_DOWN: return kKeyDown;
    case VK_LEFT: return kKeyLeft;
    case VK_RIGHT: return kKeyRight;
    case VK_HOME: return kKeyHome;
    case VK_END: return kKeyEnd;
    case VK_PRIOR: return kKeyPageUp;
    case VK_NEXT: return kKeyPageDown;
    case VK_TAB: return (key.dwControlKeyState & SHIFT_PRESSED) != 0 ? kKeyShiftTab : kKeyTab;
    case VK_BACK: return kKeyBackspace;
    case VK_DELETE: return kKeyDelete;
    case VK_RETURN: return kKeyEnter;
    case VK_ESCAPE: return kKeyEsc;
    case VK_F2: return kKeyF2;
    case VK_F10: return kKeyF10;
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
    case VK_LWIN:
    case VK_RWIN: return kKeyNone;   // a modifier alone is no key
    default: break;
    }
    const wchar_t ch = key.uChar.UnicodeChar;
    if (ch < 32) return kKeyOther;
    if (ch < 128) return static_cast<int>(ch);
    const auto found = gFromUnicode.find(ch);
    return found == gFromUnicode.end() ? kKeyOther : found->second;
}

}  // namespace

ScreenStart startScreen(int columns, int rows) {
    if (gActive) return ScreenStart::Started;
    gInput = GetStdHandle(STD_INPUT_HANDLE);
    gShown = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD outputMode = 0;
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleMode(gInput, &gInputMode) == 0 || GetConsoleMode(gShown, &outputMode) == 0 ||
        GetConsoleScreenBufferInfo(gShown, &info) == 0)
        return ScreenStart::NoTerminal;
    gSize = {info.srWindow.Right - info.srWindow.Left + 1, info.srWindow.Bottom - info.srWindow.Top + 1};
    if (gSize.columns < columns || gSize.rows < rows) return ScreenStart::TooSmall;
    gBuffer = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (gBuffer == INVALID_HANDLE_VALUE || SetConsoleActiveScreenBuffer(gBuffer) == 0) {
        if (gBuffer != INVALID_HANDLE_VALUE) CloseHandle(gBuffer);
        gBuffer = INVALID_HANDLE_VALUE;
        return ScreenStart::NoTerminal;
    }
    // Keys as they are pressed, Ctrl-C among them; no echo, no line editing, no mouse.
    SetConsoleMode(gInput, ENABLE_EXTENDED_FLAGS);
    gColumns = columns;
    gRows = rows;
    CHAR_INFO blank{};
    blank.Char.UnicodeChar = L' ';
    blank.Attributes = colour(LightGrey, Black);
    gCells.assign(static_cast<std::size_t>(columns * rows), blank);
    buildGlyphs();
    gCursor = true;
    gCursorAt = {0, 0};
    gActive = true;
    createScreenWindow(columns, rows);
    return ScreenStart::Started;
}

ScreenSize terminalSize() { return gSize; }

void endScreen() {
    if (!gActive) return;
    destroyWindows();
    SetConsoleActiveScreenBuffer(gShown);
    SetConsoleMode(gInput, gInputMode);
    CloseHandle(gBuffer);
    gBuffer = INVALID_HANDLE_VALUE;
    gCursor = true;
    gActive = false;
}

void setBrightBackgrounds(bool on) { gBright = on; }

void hideCursor() {
    gCursor = false;
    if (gActive) applyCursor();
}

void showCursor() {
    gCursor = true;
    if (gActive) applyCursor();
}

bool cursorShown() { return gCursor; }

void refusalBeep() {
    if (gActive) MessageBeep(MB_OK);
}

void showNow() {
    if (!gActive) return;
    SMALL_RECT region{0, 0, static_cast<SHORT>(gColumns - 1), static_cast<SHORT>(gRows - 1)};
    WriteConsoleOutputW(gBuffer, gCells.data(), {static_cast<SHORT>(gColumns), static_cast<SHORT>(gRows)}, {0, 0},
                        &region);
    SetConsoleCursorPosition(gBuffer, gCursorAt);
    applyCursor();
}

void pauseMs(int ms) {
    showNow();
    Sleep(static_cast<DWORD>(ms));
}

int readKey() {
    // A console that keeps failing to deliver keys is gone: leave as with Esc.
    for (int failures = 0; failures < 50;) {
        showNow();
        INPUT_RECORD event{};
        DWORD got = 0;
        if (ReadConsoleInputW(gInput, &event, 1, &got) == 0 || got == 0) {
            ++failures;
            continue;
        }
        failures = 0;
        if (event.EventType != KEY_EVENT || !event.Event.KeyEvent.bKeyDown) continue;
        const int key = keyFromEvent(event.Event.KeyEvent);
        if (key != kKeyNone) return key;
    }
    return kKeyEsc;
}

void openLayer(int left, int top, int right, int bottom) {
    Layer l{left, top, right, bottom, {}};
    for (int row = top; row <= bottom; ++row)
        for (int column = left; column <= right; ++column)
            if (const CHAR_INFO* cell = cellAt(column, row)) l.under.push_back(*cell);
    gLayers.push_back(std::move(l));
}

void closeLayer() {
    if (gLayers.empty()) return;
    const Layer& l = gLayers.back();
    std::size_t next = 0;
    for (int row = l.top; row <= l.bottom; ++row)
        for (int column = l.left; column <= l.right; ++column)
            if (CHAR_INFO* cell = cellAt(column, row)) *cell = l.under[next++];
    gLayers.pop_back();
}

void putInLayer(int column, int row, const std::string& text, Attr attr) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        CHAR_INFO* cell = cellAt(column + static_cast<int>(i), row);
        if (cell == nullptr) continue;
        cell->Char.UnicodeChar = gGlyph[static_cast<unsigned char>(text[i])];
        cell->Attributes = consoleAttr(attr);
    }
}

void placeLayerCursor(int column, int row) {
    gCursorAt = {static_cast<SHORT>(column - 1), static_cast<SHORT>(row - 1)};
}

}  // namespace rv
