// The console writer: progress lines with embedded ANSI colour sequences, shown on the
// terminal (rendered, or as plain text when output is not a terminal) and copied to the run log.
#pragma once
#include <cstdio>
#include <string>

namespace rv {

std::string ansiColour(int foreground, int background);

// The fourteen colour shorthands, each ansiColour(n, 0).
std::string green();          // 2
std::string red();            // 4
std::string magenta();        // 5
std::string lightGrey();      // 7
std::string darkGrey();       // 8
std::string lightBlue();      // 9
std::string blinkLightBlue(); // 25
std::string lightGreen();     // 10
std::string lightCyan();      // 11
std::string lightRed();       // 12
std::string blinkLightRed();  // 28
std::string lightMagenta();   // 13
std::string yellow();         // 14
std::string white();          // 15

std::string separatorLine();  // 79 characters "-=-=...=-"
std::string stripAnsi(const std::string& text);

// Shows text through the console interpreter (CR LF after it when newline), then copies it
// to the run log when toLog, logging is enabled and the log is open.
void writeLine(const std::string& text, bool newline = true, bool toLog = true);
// Writes text straight to the screen, bypassing the interpreter (prompts).
void writeDirect(const std::string& text);
void setTextColour(int colour);
void clearScreen();
// Confines the following output to rows firstRow..lastRow (1-based); a scroll region on a terminal.
void setTextWindowFromCursor(int lastRow);
void restoreFullWindow();
void moveCursor(int column, int row);  // 1-based, within the screen
// 1-based within the text window; a row below the window is taken as its last row.
void moveCursorInWindow(int column, int row);
// Sends on all the screen holds back: a gathered screen, and off a terminal the start of a line
// not yet ended.
void flushConsole();
// Leaves the terminal as a shell expects it: full scroll region, default colours (at exit).
void restoreConsole();

// A quiet run: from holdScreenOutput on, what the console would show is kept in memory. The
// run shows it after all when it fails (showHeldOutput, which also ends the holding), or
// forgets it when it ends well (dropHeldOutput). A prompt (writeDirect) shows it at once.
void holdScreenOutput();
void showHeldOutput();
void dropHeldOutput();

// Where screen output goes and whether it is a terminal; tests point it at a file. Each line
// goes out as it is written, the run log's gathered lines before it; unless the target is
// gathered (nobody watches it line by line: a file or a pipe), when the screen goes out in
// large pieces, at a prompt and at the end, and the log at its own steps (runlog.h).
struct ConsoleTarget {
    std::FILE* out = nullptr;     // nullptr: standard output
    bool terminal = false;        // render sequences (true) or write plain text (false)
    bool gathered = false;        // sent in large pieces instead of line by line
};
void setConsoleTarget(ConsoleTarget target);
// Decides terminal or plain from standard output, NO_COLOR and TERM, and gathered when
// standard output is not a terminal.
void detectConsoleTarget();

}  // namespace rv
