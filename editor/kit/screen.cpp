// The full-screen mode over ncurses: colours as PC attributes, keys, cursor and beep.
#include <langinfo.h>
#include <unistd.h>

#include <array>
#include <clocale>
#include <cstring>
#include <map>

#include "frame/cp437.h"
#include "kit/cursesglue.h"
#include "kit/keys.h"
#include "kit/layers.h"

namespace rv {

namespace {

// Sets up ncurses and translates between its world and the kit's: PC attributes become colour
// pairs, code page 437 text becomes UTF-8, and key codes or typed characters become the kit's key
// numbers. startScreen prepares the tables and the screen window before it sets gActive, and
// endScreen clears that flag. Writes gather in the layers' windows and reach the terminal through
// showNow, which readKey and pauseMs call first.
SCREEN* gScreen = nullptr;
bool gActive = false;   // between a successful startScreen and endScreen
ScreenSize gSize;
bool gBright = false;
bool gCursor = true;
// Sized for pairs 1 to 256, the most that 16 by 16 colours need; pair 0 is the terminal's default.
std::array<bool, 257> gPairReady{};
std::map<wchar_t, int> gFromUnicode;   // code page 437 byte of each character above 127

// PC colour order (black, blue, green, cyan, red, magenta, brown, grey) to the terminal's.
constexpr int kTerminalColour[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Decodes one UTF-8 character (the translation of a single code page 437 byte).
wchar_t decodeUtf8(const std::string& s) {
    const auto* b = reinterpret_cast<const unsigned char*>(s.data());
    // C3 A9 gives (3 << 6) | 0x29 = 0xE9, the letter é.
    if (s.size() == 2) return static_cast<wchar_t>(((b[0] & 0x1F) << 6) | (b[1] & 0x3F));
    if (s.size() == 3) return static_cast<wchar_t>(((b[0] & 0x0F) << 12) | ((b[1] & 0x3F) << 6) | (b[2] & 0x3F));
    return s.empty() ? 0 : static_cast<wchar_t>(b[0]);
}

// Lets keyFromCharacter turn a typed é (U+00E9) into its byte 130; characters below 128 need no
// entry.
void buildReverseMap() {
    gFromUnicode.clear();
    for (int b = 128; b < 256; ++b)
        gFromUnicode[decodeUtf8(cp437ToUtf8(std::string(1, static_cast<char>(b))))] = b;
}

// The terminal must take UTF-8: the screen's characters are written in it.
void useUtf8Locale() {
    std::setlocale(LC_ALL, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

// Numbers pairs by colour and sets each up on first use. White on blue (15, 1) is 1 + 15 + 16 = 32
// with 16 colours; with 8 it is cut to 7 on 1, pair 16, and useAttr adds bold for the lost
// brightness.
int pairFor(int fg, int bg) {
    const bool many = COLORS >= 16;
    const int f = many ? fg : fg & 7;
    const int b = many ? bg : bg & 7;
    const int pair = 1 + f + b * (many ? 16 : 8);
    // Beyond what the terminal offers, the default pair stands in.
    if (pair >= COLOR_PAIRS || pair >= static_cast<int>(gPairReady.size())) return 0;
    if (!gPairReady[static_cast<std::size_t>(pair)]) {
        // The PC and the terminal order colours differently: light red, 12, becomes COLOR_RED + 8
        // = 9.
        auto terminal = [many](int c) { return kTerminalColour[c & 7] + (many && c >= 8 ? 8 : 0); };
        init_pair(static_cast<short>(pair), static_cast<short>(terminal(f)), static_cast<short>(terminal(b)));
        gPairReady[static_cast<std::size_t>(pair)] = true;
    }
    return pair;
}

int keyFromCode(wint_t code) {
    switch (code) {
    case KEY_UP: return kKeyUp;
    case KEY_DOWN: return kKeyDown;
    case KEY_LEFT: return kKeyLeft;
    case KEY_RIGHT: return kKeyRight;
    case KEY_HOME: return kKeyHome;
    case KEY_END: return kKeyEnd;
    case KEY_PPAGE: return kKeyPageUp;
    case KEY_NPAGE: return kKeyPageDown;
    case KEY_BTAB: return kKeyShiftTab;
    case KEY_BACKSPACE: return kKeyBackspace;
    case KEY_DC: return kKeyDelete;
    case KEY_ENTER: return kKeyEnter;
    // Makes readKey draw again and wait on, so callers don't see a resize.
    case KEY_RESIZE: return kKeyNone;
    default: break;
    }
    if (code == static_cast<wint_t>(KEY_F(2))) return kKeyF2;
    if (code == static_cast<wint_t>(KEY_F(10))) return kKeyF10;
    return kKeyOther;
}

int keyFromCharacter(wint_t ch) {
    switch (ch) {
    case 27: return kKeyEsc;
    case 9: return kKeyTab;
    case 10:
    case 13: return kKeyEnter;
    // Terminals differ in which of the two their Backspace key sends.
    case 8:
    case 127: return kKeyBackspace;
    default: break;
    }
    if (ch < 32) return kKeyOther;
    if (ch < 128) return static_cast<int>(ch);
    auto found = gFromUnicode.find(static_cast<wchar_t>(ch));
    return found == gFromUnicode.end() ? kKeyOther : found->second;
}

}  // namespace

void useAttr(WINDOW* win, Attr attr) {
    int fg = attr & 15;
    int bg = (attr >> 4) & 15;
    attr_t extra = A_NORMAL;
    // With blinking in force, 0xB0 has background 11, which becomes cyan, 3, with A_BLINK.
    if (!gBright && bg >= 8) {
        bg -= 8;
        extra |= A_BLINK;
    }
    if (!has_colors()) {
        // Without colours, reverse video sets bars, fields and messages apart from lists, whose
        // blue background stays plain.
        if (bg != Black && bg != Blue) extra |= A_REVERSE;
        wattr_set(win, extra, 0, nullptr);
        return;
    }
    if (COLORS < 16 && fg >= 8) extra |= A_BOLD;
    wattr_set(win, extra, static_cast<short>(pairFor(fg, bg)), nullptr);
}

void putText(WINDOW* win, int y, int x, const std::string& text) {
    std::string shown = text;
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 32) c = '?';
    mvwaddstr(win, y, x, cp437ToUtf8(shown).c_str());
}

ScreenStart startScreen(int columns, int rows) {
    // The screen record outlives endScreen, so a start after that answers NoTerminal; while
    // active, a second start changes nothing.
    if (gScreen != nullptr) return gActive ? ScreenStart::Started : ScreenStart::NoTerminal;
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return ScreenStart::NoTerminal;
    // Must come before newterm, as ncurses goes by the locale in force when it starts.
    useUtf8Locale();
    gScreen = newterm(nullptr, stdout, stdin);
    if (gScreen == nullptr) return ScreenStart::NoTerminal;
    set_term(gScreen);
    gSize = {COLS, LINES};
    if (COLS < columns || LINES < rows) {
        // Undone completely and the pointer cleared, so a later call can try again; gSize keeps
        // the size found.
        endwin();
        delscreen(gScreen);
        gScreen = nullptr;
        return ScreenStart::TooSmall;
    }
    // Ctrl-C and the like now arrive as characters instead of signals.
    raw();
    noecho();
    nonl();
    // Milliseconds to wait after an Esc byte to tell the Esc key from the start of a function
    // key's sequence.
    set_escdelay(25);
    if (has_colors()) start_color();
    gPairReady.fill(false);
    buildReverseMap();
    gCursor = true;
    createScreenWindow(columns, rows);
    gActive = true;
    return ScreenStart::Started;
}

ScreenSize terminalSize() { return gSize; }

// The screen record itself stays until the process ends: freeing it would lose the panel
// library's own record of the screen, which it does not free.
void endScreen() {
    if (!gActive) return;
    // The windows go while curses is still running; clearing gActive afterwards makes a second
    // call do nothing.
    destroyWindows();
    curs_set(1);
    gCursor = true;
    endwin();
    gActive = false;
}

void setBrightBackgrounds(bool on) { gBright = on; }

void hideCursor() {
    if (gActive) curs_set(0);
    // Recorded even outside the full-screen mode, so cursorShown answers with the last request.
    gCursor = false;
}

void showCursor() {
    if (gActive) curs_set(1);
    gCursor = true;
}

bool cursorShown() { return gCursor; }

void refusalBeep() {
    if (gActive) beep();
}

void showNow() {
    if (!gActive) return;
    // Composes the panels in their stacking order; doupdate then sends the differences to the
    // terminal.
    update_panels();
    doupdate();
}

void pauseMs(int ms) {
    showNow();
    napms(ms);
}

int readKey() {
    // A terminal that keeps failing to deliver keys is gone: leave as with Esc.
    for (int failures = 0; failures < 50;) {
        showNow();
        wint_t ch = 0;
        const int got = wget_wch(newestWindow(), &ch);
        if (got == ERR) {
            ++failures;
            continue;
        }
        // Only failures in a row count towards the limit.
        failures = 0;
        const int key = got == KEY_CODE_YES ? keyFromCode(ch) : keyFromCharacter(ch);
        if (key != kKeyNone) return key;
    }
    return kKeyEsc;
}

}  // namespace rv
