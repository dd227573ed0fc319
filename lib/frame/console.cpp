// The console interpreter: every byte written to the screen passes through a three-state
// machine (plain text, after ESC, inside a sequence) that tracks the cursor, the colour and the
// text window. On a terminal what it understood is re-emitted as ANSI sequences and the text
// window becomes a scroll region; in plain mode only the text itself is written.
#include "frame/console.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "frame/ansicodes.h"
#include "frame/cp437.h"
#include "frame/portable.h"
#include "frame/program.h"
#include "frame/runlog.h"

namespace rv {
namespace {

constexpr int kColumns = 80;
constexpr int kRows = 25;
constexpr std::size_t kMaxParameterText = 255;
constexpr int kMaxParameter = 9999;
// A gathered screen goes out in pieces of at least this size (and at the end).
constexpr std::size_t kGatheredScreen = 64 * 1024;

enum class ParseState { Plain, Escape, Sequence };

struct Screen {
    ConsoleTarget target;
    ParseState state = ParseState::Plain;
    std::string parameters;
    int column = 1, row = 1;
    bool pendingWrap = false;  // a character went into column 80; the next one wraps first
    int savedColumn = 1, savedRow = 1;
    int foreground = 7;        // colour bits 0..7
    bool intensity = false;
    bool blink = false;
    int background = 0;
    int top = 1, bottom = kRows;
    bool coloured = false;     // a colour was sent to the terminal
    std::string pending;       // bytes not yet handed to the target
    bool holding = false;      // a quiet run: what would be shown is kept in `held`
    std::string held;
};

Screen screen;

// What the screen shows for the control bytes that the console does not act on (code page
// 437 glyphs), so that no raw control byte from a game text reaches the terminal.
constexpr const char* kControlGlyphs[32] = {
    " ",            "\u263A", "\u263B", "\u2665", "\u2666", "\u2663", "\u2660", "\u2022",
    "\u25D8",       "\u25CB", "\u25D9", "\u2642", "\u2640", "\u266A", "\u266B", "\u263C",
    "\u25BA",       "\u25C4", "\u2195", "\u203C", "\u00B6", "\u00A7", "\u25AC", "\u21A8",
    "\u2191",       "\u2193", "\u2192", "\u2190", "\u221F", "\u2194", "\u25B2", "\u25BC",
};

std::FILE* targetStream() { return screen.target.out ? screen.target.out : stdout; }

void emitTerminal(std::string_view s) {
    if (screen.target.terminal) screen.pending += s;
}

// Hands what is pending to the target: at once (the log's gathered lines first, so that the log
// never lags behind what was seen), or for a gathered target once a large piece has gathered
// or when `now` (a prompt, the end), the log's lines then too.
void sendScreen(bool now) {
    if (screen.holding) {
        screen.held += screen.pending;
        screen.pending.clear();
        return;
    }
    if (!now && screen.target.gathered && screen.pending.size() < kGatheredScreen) return;
    if (now || !screen.target.gathered) writeGatheredLog();
    if (!screen.pending.empty()) {
        writeScreenText(targetStream(), screen.pending);
        screen.pending.clear();
    }
    std::fflush(targetStream());
}

void flushScreen() { sendScreen(false); }

// The sequences below are made only for a terminal: plain output has no use for them.
void emitPosition() {
    if (!screen.target.terminal) return;
    emitTerminal("\x1b[" + std::to_string(screen.row) + ";" + std::to_string(screen.column) + "H");
}

void emitAttributes() {
    if (!screen.target.terminal) return;
    std::string t = "\x1b[0;";
    if (screen.intensity) t += "1;";
    if (screen.blink) t += "5;";
    t += '3';
    t += kPcToAnsiDigit[screen.foreground & 7];
    t += ";4";
    t += kPcToAnsiDigit[screen.background & 7];
    t += 'm';
    emitTerminal(t);
    screen.coloured = screen.coloured || screen.target.terminal;
}

void moveTo(int column, int row) {
    screen.column = std::clamp(column, 1, kColumns);
    screen.row = std::clamp(row, 1, kRows);
    screen.pendingWrap = false;
    emitPosition();
}

// Down one row; at the bottom of the text window the window scrolls instead.
void lineFeed() {
    if (screen.row == screen.bottom) return;
    if (screen.row < kRows) ++screen.row;
}

void putCharacter(unsigned char c) {
    if (screen.pendingWrap) {
        screen.pendingWrap = false;
        screen.column = 1;
        lineFeed();
    }
    if (c < 32)
        screen.pending += kControlGlyphs[c];
    else if (c == 127)
        screen.pending += "\u2302";
    else if (c < 128)
        screen.pending += static_cast<char>(c);
    else
        appendUtf8Of(screen.pending, c);
    if (screen.column < kColumns)
        ++screen.column;
    else
        screen.pendingWrap = true;
}

void clearWindow() {
    if (screen.top == 1 && screen.bottom == kRows) {
        emitTerminal("\x1b[2J");
    } else {
        for (int r = screen.top; r <= screen.bottom; ++r)
            emitTerminal("\x1b[" + std::to_string(r) + ";1H\x1b[2K");
    }
    moveTo(1, screen.top);
}

void carriageReturn(bool beforeLineFeed) {
    screen.column = 1;
    screen.pendingWrap = false;
    // A CR LF pair is one line end: plain output gets a bare LF.
    if (screen.target.terminal)
        screen.pending += '\r';
    else if (!beforeLineFeed)
        screen.pending += '\r';
}

void lineFeedCharacter() {
    // At column 1 "\n" is exact whatever the terminal does with it; elsewhere ESC D moves down
    // one row in the same column, as the console does.
    if (screen.target.terminal && screen.column != 1)
        screen.pending += "\x1b" "D";
    else
        screen.pending += '\n';
    screen.pendingWrap = false;
    lineFeed();
}

void tab() {
    int next = (screen.column & 0xF8) + 8;
    if (!screen.target.terminal) screen.pending += '\t';
    if (next > kColumns) return;
    screen.column = next;
    screen.pendingWrap = false;
    emitPosition();
}

void backspace() {
    screen.pending += '\b';
    screen.pendingWrap = false;
    if (screen.column > 1) --screen.column;
}

void plainCharacter(unsigned char c, bool beforeLineFeed) {
    switch (c) {
    case 9: tab(); break;
    case 12: clearWindow(); break;
    case 13: carriageReturn(beforeLineFeed); break;
    case 10: lineFeedCharacter(); break;
    case 7: screen.pending += '\a'; break;
    case 8: backspace(); break;
    default: putCharacter(c); break;
    }
}

// Reads the parameters of a sequence one at a time: a number up to the next ";" (consumed);
// a missing number reads as 0.
struct ParameterReader {
    std::string_view rest;
    bool empty() const { return rest.empty(); }
    int next() {
        int v = 0;
        std::size_t i = 0;
        for (; i < rest.size() && rest[i] != ';'; ++i)
            v = std::min(kMaxParameter, v * 10 + (rest[i] - '0'));
        rest.remove_prefix(i < rest.size() ? i + 1 : i);
        return v;
    }
};

int pcColourOfAnsi(int digit) { return kPcToAnsiDigit[digit] - '0'; }

void setAttributes(std::string_view parameters) {
    ParameterReader p{parameters.empty() ? std::string_view("0") : std::string_view(parameters)};
    while (!p.empty()) {
        int v = p.next();
        if (v == 0) {
            screen.intensity = false;
            screen.blink = false;
            screen.foreground = 7;
            screen.background = 0;
        } else if (v == 1) {
            screen.intensity = true;
        } else if (v == 5) {
            screen.blink = true;
        } else if (v == 7) {
            screen.intensity = false;
            std::swap(screen.foreground, screen.background);
        } else if (v >= 30 && v <= 37) {
            screen.foreground = pcColourOfAnsi(v - 30);
        } else if (v >= 40 && v <= 47) {
            screen.background = pcColourOfAnsi(v - 40);
        }
    }
    emitAttributes();
}

void actOnSequence(char final, std::string_view parameters) {
    ParameterReader p{parameters};
    auto count = [&] { return std::max(1, p.next()); };
    switch (final) {
    case 'A': moveTo(screen.column, screen.row - count()); break;
    case 'B': moveTo(screen.column, screen.row + count()); break;
    case 'C': moveTo(screen.column + count(), screen.row); break;
    case 'D': moveTo(screen.column - count(), screen.row); break;
    case 'H':
    case 'f': {
        int r = std::max(1, p.next());
        int c = std::max(1, p.next());
        moveTo(c, r);
        break;
    }
    case 'J': clearWindow(); break;
    case 'K': emitTerminal("\x1b[K"); break;
    case 'm': setAttributes(parameters); break;
    case 's':
        screen.savedColumn = screen.column;
        screen.savedRow = screen.row;
        break;
    case 'u': moveTo(screen.savedColumn, screen.savedRow); break;
    default: break;
    }
}

bool isPrintableAscii(char c) { return c >= 32 && c < 127; }

// Printable ASCII from text[i] on, as many as fit in the row (each what putCharacter makes of
// it); returns where the run ended.
std::size_t putAsciiRun(std::string_view text, std::size_t i) {
    if (screen.pendingWrap) {
        screen.pendingWrap = false;
        screen.column = 1;
        lineFeed();
    }
    std::size_t end = i;
    const std::size_t room = static_cast<std::size_t>(kColumns - screen.column + 1);
    while (end < text.size() && end - i < room && isPrintableAscii(text[end])) ++end;
    screen.pending.append(text.substr(i, end - i));
    screen.column += static_cast<int>(end - i);
    if (screen.column > kColumns) {
        screen.column = kColumns;
        screen.pendingWrap = true;
    }
    return end;
}

// Where the sequence that starts at text[i] (ESC [) ends, when it ends within text; else 0.
std::size_t wholeSequenceEnd(std::string_view text, std::size_t i) {
    if (text[i] != 27 || i + 1 >= text.size() || text[i + 1] != '[') return 0;
    std::size_t end = i + 2;
    while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == ';')) ++end;
    return end < text.size() ? end : 0;
}

void interpret(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        switch (screen.state) {
        case ParseState::Plain:
            if (isPrintableAscii(static_cast<char>(c))) {
                i = putAsciiRun(text, i) - 1;
            } else if (const std::size_t end = wholeSequenceEnd(text, i); end != 0) {
                actOnSequence(text[end], text.substr(i + 2, std::min(end - i - 2, kMaxParameterText)));
                i = end;
            } else if (c == 27)
                screen.state = ParseState::Escape;
            else
                plainCharacter(c, i + 1 < text.size() && text[i + 1] == '\n');
            break;
        case ParseState::Escape:
            if (c == '[') {
                screen.state = ParseState::Sequence;
                screen.parameters.clear();
            } else {
                screen.state = ParseState::Plain;
            }
            break;
        case ParseState::Sequence:
            if ((c >= '0' && c <= '9') || c == ';') {
                if (screen.parameters.size() < kMaxParameterText) screen.parameters += static_cast<char>(c);
            } else {
                actOnSequence(static_cast<char>(c), screen.parameters);
                screen.state = ParseState::Plain;
                screen.parameters.clear();
            }
            break;
        }
    }
}

}  // namespace

void writeLine(const std::string& text, bool newline, bool toLog) {
    stopIfInterrupted();
    interpret(text);
    if (newline) interpret("\r\n");
    // The log's copy first: a line sent at once sends the log's lines before it.
    if (toLog && logOptions().enableLogging && logIsOpen()) writeLogLine(text, newline);
    // A terminal shows every piece at once; elsewhere (a file, a pipe) a line goes out whole.
    if (newline || screen.target.terminal) flushScreen();
}

void writeDirect(const std::string& text) {
    // A prompt must be seen: a quiet run that asks shows its screen from here on.
    showHeldOutput();
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == 7 || c == 8 || c == 9 || c == 10 || c == 13)
            plainCharacter(c, i + 1 < text.size() && text[i + 1] == '\n');
        else
            putCharacter(c);
    }
    sendScreen(true);
}

void setTextColour(int colour) {
    screen.foreground = colour & 7;
    screen.intensity = (colour & 8) != 0;
    screen.blink = (colour & 16) != 0;
    emitAttributes();
    flushScreen();
}

void clearScreen() {
    clearWindow();
    flushScreen();
}

void setTextWindowFromCursor(int lastRow) {
    int first = screen.row;
    if (lastRow < first || lastRow > kRows) return;
    screen.top = first;
    screen.bottom = lastRow;
    emitTerminal("\x1b[" + std::to_string(first) + ";" + std::to_string(lastRow) + "r");
    moveTo(1, first);
    flushScreen();
}

void restoreFullWindow() {
    screen.top = 1;
    screen.bottom = kRows;
    emitTerminal("\x1b[r");
    moveTo(1, 1);
    flushScreen();
}

void moveCursor(int column, int row) {
    moveTo(column, row);
    flushScreen();
}

void moveCursorInWindow(int column, int row) {
    moveTo(column, std::min(screen.top + std::max(row, 1) - 1, screen.bottom));
    flushScreen();
}

void flushConsole() { sendScreen(true); }

void restoreConsole() {
    if (screen.top != 1 || screen.bottom != kRows) {
        screen.top = 1;
        screen.bottom = kRows;
        emitTerminal("\x1b[r");  // also homes the cursor: put it back where it was
        emitPosition();
    }
    if (screen.coloured) {
        emitTerminal("\x1b[0m");
        screen.coloured = false;
    }
    sendScreen(true);
}

void holdScreenOutput() {
    sendScreen(true);
    screen.holding = true;
}

void showHeldOutput() {
    if (!screen.holding) return;
    screen.holding = false;
    screen.pending.insert(0, screen.held);
    screen.held.clear();
    sendScreen(true);
}

void dropHeldOutput() { screen.held.clear(); }

void setConsoleTarget(ConsoleTarget target) {
    sendScreen(true);   // what the old target gathered goes out to it
    screen = Screen{};
    screen.target = target;
}

void detectConsoleTarget() {
    const char* term = std::getenv("TERM");
    const bool terminal = prepareStandardOutput() && std::getenv("NO_COLOR") == nullptr &&
                    !(term != nullptr && std::strcmp(term, "dumb") == 0);
    setConsoleTarget({nullptr, terminal, !isTerminal(stdout)});
}

}  // namespace rv
