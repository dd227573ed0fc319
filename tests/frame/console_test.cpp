#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console_capture.h"
#include "frame/console.h"
#include "support/platform.h"

namespace rv {
namespace {

using test::ConsoleCapture;

const std::string E = "\x1b";

TEST(AnsiColour, BuildsTheSequenceFromTheColourBits) {
    struct Case { int f, b; const char* expected; };
    const std::vector<Case> cases = {
        {0, 0, "\x1b[0;30;40m"},       {1, 0, "\x1b[0;34;40m"},     {6, 0, "\x1b[0;33;40m"},
        {8, 0, "\x1b[0;1;30;40m"},     {11, 0, "\x1b[0;1;36;40m"},  {16, 0, "\x1b[0;5;30;40m"},
        {20, 0, "\x1b[0;5;31;40m"},    {31, 0, "\x1b[0;1;5;37;40m"}, {2, 1, "\x1b[0;32;44m"},
        {2, 3, "\x1b[0;32;46m"},       {2, 4, "\x1b[0;32;41m"},     {24, 7, "\x1b[0;1;5;30;47m"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ansiColour(c.f, c.b), c.expected) << c.f << "," << c.b;
        EXPECT_LE(ansiColour(c.f, c.b).size(), 14u);
    }
}

TEST(AnsiColour, ShorthandsUseTheirColourOnBlack) {
    struct Case { std::string (*colour)(); const char* expected; };
    const std::vector<Case> cases = {
        {green, "\x1b[0;32;40m"},          {red, "\x1b[0;31;40m"},
        {magenta, "\x1b[0;35;40m"},        {lightGrey, "\x1b[0;37;40m"},
        {darkGrey, "\x1b[0;1;30;40m"},     {lightBlue, "\x1b[0;1;34;40m"},
        {blinkLightBlue, "\x1b[0;1;5;34;40m"}, {lightGreen, "\x1b[0;1;32;40m"},
        {lightCyan, "\x1b[0;1;36;40m"},    {lightRed, "\x1b[0;1;31;40m"},
        {blinkLightRed, "\x1b[0;1;5;31;40m"}, {lightMagenta, "\x1b[0;1;35;40m"},
        {yellow, "\x1b[0;1;33;40m"},       {white, "\x1b[0;1;37;40m"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.colour(), c.expected);
}

TEST(SeparatorLine, AlternatesDashAndEqualsOver79Columns) {
    std::string s = separatorLine();
    ASSERT_EQ(s.size(), 79u);
    for (std::size_t i = 0; i < s.size(); ++i) EXPECT_EQ(s[i], i % 2 == 0 ? '-' : '=') << i;
}

TEST(StripAnsi, RemovesEscapeSequences) {
    struct Case { std::string in, out; };
    const std::vector<Case> cases = {
        {"ab" + E + "[1;3", "ab"},                    // no final character: cut to the end
        {green() + "X", "X"},
        {"a" + E + "b", "a" + E + "b"},               // lone ESC stays
        {"plain", "plain"},
        {green() + "one " + yellow() + "two" + E + "[K", "one two"},
        {"a" + E + "[12\rb", "ab"},                   // CR ends a sequence and goes with it
        {E + "[2J" + E + "[5;10Hx" + E + "[s" + E + "[u", "x"},
        {"a" + E + "[?25hb" + E + "[m", "a"},         // 'h' is no final: up to the next "m"
        {E + E + "[[m", E},                           // a second sequence formed by the first deletion
    };
    for (const Case& c : cases) EXPECT_EQ(stripAnsi(c.in), c.out) << c.in;
}

// In plain mode colour and cursor sequences vanish, the text stays, a line ends in LF.
TEST(ConsolePlain, DropsSequencesAndKeepsTheText) {
    struct Case { std::string in, out; };
    const std::vector<Case> cases = {
        {green() + "Hello" + red() + " world", "Hello world\n"},
        {"\f" + E + "[2Jtop" + E + "[K", "top\n"},
        {E + "[10;20Hat" + E + "[3A" + E + "[2Cx" + E + "[s" + E + "[u", "atx\n"},
        {E + "xy", "y\n"},                          // ESC and the character after it are dropped
        {E + "[31;1", "\n"},                        // the CR of the line end closes the sequence
        {"a\tb", "a\tb\n"},
        {"one\r\ntwo", "one\ntwo\n"},
        {"over\rwrite", "over\rwrite\n"},
    };
    for (const Case& c : cases) {
        ConsoleCapture screen(false);
        writeLine(c.in, true, false);
        EXPECT_EQ(screen.take(), c.out) << c.in;
    }
}

TEST(ConsolePlain, WindowAndCursorCallsWriteNothing) {
    ConsoleCapture screen(false);
    clearScreen();
    setTextColour(12);
    setTextWindowFromCursor(23);
    moveCursor(1, 24);
    restoreFullWindow();
    restoreConsole();
    EXPECT_EQ(screen.take(), "");
}

// Output nobody watches line by line is held and sent in large pieces of whole lines, and at
// the end (flushConsole) the rest: the same bytes as line by line.
TEST(ConsoleGathered, HoldsLinesAndSendsThemWholeInLargePieces) {
    std::FILE* file = rv::test::scratchStream();
    setConsoleTarget({file, false, true});
    auto written = [&] {
        std::fflush(file);
        std::rewind(file);
        std::string t;
        for (int c; (c = std::fgetc(file)) != EOF;) t += static_cast<char>(c);
        std::fseek(file, 0, SEEK_END);
        return t;
    };
    writeLine(green() + "first");
    EXPECT_EQ(written(), "");
    const std::string line(99, 'x');
    std::string expected = "first\n";
    for (int k = 0; k < 1000; ++k) {
        writeLine(line);
        expected += line.substr(0, 80) + line.substr(80) + "\n";
    }
    const std::string early = written();
    EXPECT_GT(early.size(), 0u);
    EXPECT_LT(early.size(), expected.size());
    EXPECT_EQ(early.back(), '\n');
    EXPECT_EQ(early, expected.substr(0, early.size()));
    flushConsole();
    EXPECT_EQ(written(), expected);
    setConsoleTarget({});
    std::fclose(file);
}

TEST(Console, SequenceSplitOverTwoWritesIsUnderstood) {
    for (bool terminal : {false, true}) {
        ConsoleCapture screen(terminal);
        writeLine("ab" + E + "[0;3", false, false);
        writeLine("2mcd", false, false);
        EXPECT_EQ(screen.take(), terminal ? "ab" + E + "[0;32;40mcd" : "abcd");
    }
    ConsoleCapture screen(false);
    writeLine("x" + E, false, false);
    writeLine("[1;31my", false, false);
    EXPECT_EQ(screen.take(), "xy");
}

// On a terminal what the interpreter understood is sent on in ANSI terms.
TEST(ConsoleTerminal, RendersWhatItUnderstood) {
    struct Case { std::string in, out; };
    const std::vector<Case> cases = {
        {green() + "X", E + "[0;32;40mX"},
        {"\f", E + "[2J" + E + "[1;1H"},
        {E + "[J", E + "[2J" + E + "[1;1H"},
        {E + "[1m", E + "[0;1;37;40m"},            // intensity on the light grey of the start
        {E + "[m", E + "[0;37;40m"},                 // empty parameters mean 0
        {E + "[0;32;44;7m", E + "[0;34;42m"},        // reverse exchanges colour and background
        {E + "[1;36;7m", E + "[0;30;46m"},           // reverse drops intensity
        {E + "[5;99;43m", E + "[0;5;37;43m"},        // unknown numbers ignored
        {E + "[3;5Hx", E + "[3;5Hx"},
        {E + "[;f", E + "[1;1H"},
        {E + "[99;120H", E + "[25;80H"},
        {E + "[5A", E + "[1;1H"},                    // not above row 1
        {E + "[4;4H" + E + "[2D" + E + "[0B" + E + "[C", E + "[4;4H" + E + "[4;2H" + E + "[5;2H" + E + "[5;3H"},
        {E + "[2;3H" + E + "[s" + E + "[9;9H" + E + "[u", E + "[2;3H" + E + "[9;9H" + E + "[2;3H"},
        {"ab" + E + "[K", "ab" + E + "[K"},
        {E + "[7qz", "z"},                           // unknown final ignored
        {"\xAF Go", "\xC2\xBB Go"},                  // code page 437 to UTF-8
        {"\x0E\x01", "\xE2\x99\xAB\xE2\x98\xBA"},   // control bytes shown as their glyphs
        {"ab\tX", "ab" + E + "[1;8HX"},             // tab to (column AND F8h) + 8
        {"a\nb", "a" + E + "Db"},                   // LF keeps the column
    };
    for (const Case& c : cases) {
        ConsoleCapture screen(true);
        writeLine(c.in, false, false);
        EXPECT_EQ(screen.take(), c.out) << c.in;
    }
}

TEST(ConsoleTerminal, LineEndsInCrLf) {
    ConsoleCapture screen(true);
    writeLine("line", true, false);
    writeLine("", true, false);
    EXPECT_EQ(screen.take(), "line\r\n\r\n");
}

TEST(ConsolePlain, TranslatesCodePage437) {
    ConsoleCapture screen(false);
    writeLine(std::string("\xAF Sector \xB3 ok"), true, false);
    EXPECT_EQ(screen.take(), "\xC2\xBB Sector \xE2\x94\x82 ok\n");
}

// The cursor is followed as far as the terminal moves it, so later absolute moves and the
// text window land on the right row.
TEST(ConsoleTerminal, TracksWrapAndScrolling) {
    // After each text, "one column right" shows where the cursor is believed to be.
    struct Case { std::string in; std::string probe; };
    const std::vector<Case> cases = {
        {std::string(80, 'x'), E + "[1;80H"},          // column 80 with the wrap still pending
        {std::string(81, 'x'), E + "[2;3H"},           // the 81st character wrapped to row 2
        {E + "[25;80Hx", E + "[25;80H"},               // bottom-right cell does not scroll
        {E + "[25;80Hxy", E + "[25;3H"},               // the next character scrolls
        {E + "[24;1H\r\n\r\n\r\n", E + "[25;2H"},      // line feeds stop at the bottom row
        {"\f\n\n\n", E + "[4;2H"},
    };
    for (const Case& c : cases) {
        ConsoleCapture screen(true);
        writeLine(c.in, false, false);
        screen.take();
        writeLine(E + "[C", false, false);
        EXPECT_EQ(screen.take(), c.probe) << c.in;
    }
}

TEST(ConsoleTerminal, TextWindowBecomesAScrollRegion) {
    ConsoleCapture screen(true);
    clearScreen();
    for (int i = 0; i < 6; ++i) writeLine("banner", true, false);
    screen.take();
    setTextWindowFromCursor(23);
    EXPECT_EQ(screen.take(), E + "[7;23r" + E + "[7;1H");
    // the window clears within its rows and scrolls at its bottom row
    writeLine("\f", false, false);
    std::string clear;
    for (int r = 7; r <= 23; ++r) clear += E + "[" + std::to_string(r) + ";1H" + E + "[2K";
    EXPECT_EQ(screen.take(), clear + E + "[7;1H");
    for (int i = 0; i < 30; ++i) writeLine("p", true, false);
    screen.take();
    writeLine(E + "[C", false, false);
    EXPECT_EQ(screen.take(), E + "[23;2H");
    restoreFullWindow();
    moveCursor(1, 24);
    EXPECT_EQ(screen.take(), E + "[r" + E + "[1;1H" + E + "[24;1H");
}

TEST(ConsoleTerminal, RestoreConsoleUndoesWindowAndColour) {
    ConsoleCapture screen(true);
    restoreConsole();
    EXPECT_EQ(screen.take(), "");  // nothing was changed
    moveCursor(1, 5);
    setTextWindowFromCursor(20);
    writeLine(green() + "x", false, false);
    screen.take();
    restoreConsole();
    EXPECT_EQ(screen.take(), E + "[r" + E + "[5;2H" + E + "[0m");
}

TEST(ConsoleTerminal, SetTextColourKeepsTheBackground) {
    ConsoleCapture screen(true);
    writeLine(E + "[44m", false, false);
    screen.take();
    setTextColour(7);
    setTextColour(28);
    EXPECT_EQ(screen.take(), E + "[0;37;44m" + E + "[0;1;5;31;44m");
}

TEST(Console, WriteDirectShowsEscapesAsGlyphs) {
    for (bool terminal : {false, true}) {
        ConsoleCapture screen(terminal);
        writeDirect(E + "[2J? \xAF\r\n");
        EXPECT_EQ(screen.take(), std::string("\xE2\x86\x90[2J? \xC2\xBB") + (terminal ? "\r\n" : "\n"));
    }
}

}  // namespace
}  // namespace rv
