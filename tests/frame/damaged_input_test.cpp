// Damaged input to the frame's readers: game texts full of stray escape sequences, control
// bytes and huge numbers through the console interpreter, and damaged parameter files.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "console_capture.h"
#include "frame/console.h"
#include "frame/parameters.h"
#include "support/fixture.h"

namespace rv {
namespace {

using test::ConsoleCapture;

const std::string E = "\x1b";

// A text such as a damaged game record might carry: escape sequences cut short, parameters
// of any length, unknown finals, control bytes and code page 437 bytes, in any order.
std::string hostileText(std::mt19937& gen) {
    static const std::string kFinals = "ABCDHJKfmsuqzh?[\x1b";
    auto pick = [&](int n) { return static_cast<int>(gen() % static_cast<unsigned>(n)); };
    std::string t;
    for (int piece = pick(60); piece > 0; --piece) {
        switch (pick(9)) {
        case 0: t += E + "["; break;
        case 1: t += std::to_string(gen()); break;
        case 2: t += std::string(static_cast<std::size_t>(pick(400)), static_cast<char>('0' + pick(10))); break;
        case 3: t += std::string(static_cast<std::size_t>(1 + pick(6)), ';'); break;
        case 4: t += kFinals[static_cast<std::size_t>(pick(static_cast<int>(kFinals.size())))]; break;
        case 5: t += static_cast<char>(pick(32)); break;
        case 6: t += static_cast<char>(128 + pick(128)); break;
        case 7: t += std::string(static_cast<std::size_t>(pick(100)), 'x'); break;
        default: t += static_cast<char>(gen()); break;
        }
    }
    return t;
}

// The number of bytes of the UTF-8 character starting at s[i], 0 when it is not well formed.
std::size_t utf8Length(const std::string& s, std::size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    std::size_t n = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    return n;
}

std::vector<int> numbersOf(const std::string& parameters) {
    std::vector<int> values;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = parameters.find(';', start);
        const std::string one = parameters.substr(start, end - start);
        values.push_back(one.empty() ? 0 : std::stoi(one));
        if (end == std::string::npos) return values;
        start = end + 1;
    }
}

// Empty when the screen output is what the console may send: valid UTF-8 text, the line and
// bell controls, and (on a terminal only) the console's own sequences with the cursor and the
// scroll region inside the 80 by 25 screen; else what is wrong with it.
std::string screenFault(const std::string& out, bool terminal) {
    for (std::size_t i = 0; i < out.size();) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c == 27) {
            if (!terminal) return "an escape byte in plain output";
            if (i + 1 < out.size() && out[i + 1] == 'D') {
                i += 2;
                continue;
            }
            if (i + 1 >= out.size() || out[i + 1] != '[') return "a lone escape byte";
            std::size_t end = out.find_first_not_of("0123456789;", i + 2);
            if (end == std::string::npos) return "an unfinished sequence";
            const std::string parameters = out.substr(i + 2, end - i - 2);
            const char final = out[end];
            if (parameters.size() > 40) return "a parameter text of " + std::to_string(parameters.size());
            const std::vector<int> v = numbersOf(parameters);
            if (final == 'H') {
                if (v.size() != 2 || v[0] < 1 || v[0] > 25 || v[1] < 1 || v[1] > 80) return "cursor at " + parameters;
            } else if (final == 'r') {
                if (!parameters.empty() && (v.size() != 2 || v[0] < 1 || v[0] > v[1] || v[1] > 25))
                    return "scroll region " + parameters;
            } else if (final == 'm') {
                for (int n : v)
                    if (n != 0 && n != 1 && n != 5 && !(n >= 30 && n <= 37) && !(n >= 40 && n <= 47))
                        return "attribute " + std::to_string(n);
            } else if (final != 'J' && final != 'K') {
                return std::string("a sequence ending in ") + final;
            }
            i = end + 1;
            continue;
        }
        if (c < 32 && c != '\r' && c != '\n' && c != '\b' && c != '\a' && !(c == '\t' && !terminal))
            return "control byte " + std::to_string(c);
        if (c == 127) return "control byte 127";
        const std::size_t n = utf8Length(out, i);
        if (n == 0) return "broken UTF-8 at byte " + std::to_string(i);
        i += n;
    }
    return {};
}

TEST(DamagedGameTexts, TheScreenOnlyGetsTextAndTheConsolesOwnSequences) {
    std::mt19937 gen(2002);
    std::vector<std::string> texts = {
        E + "[" + std::string(1000, '9') + ";" + std::string(1000, '9') + "H",   // far past the screen
        E + "[4294967296;-5H" + E + "[99999999999999999999C",
        E,
        E + "[",
        std::string("\0\x01\x7F\xFF", 4),
    };
    for (int i = 0; i < 300; ++i) texts.push_back(hostileText(gen));
    for (bool terminal : {false, true}) {
        ConsoleCapture screen(terminal);
        for (const std::string& text : texts) {
            writeLine(text, true, false);
            const std::string out = screen.take();
            EXPECT_EQ(screenFault(out, terminal), "") << (terminal ? "terminal" : "plain") << ", text of "
                                                      << text.size() << " bytes";
            // The sequences are gone from what the log keeps without colour.
            EXPECT_EQ(stripAnsi(text).find(E + "["), std::string::npos);
        }
    }
}

TEST(DamagedGameTexts, HugeNumbersStopAtTheScreenEdge) {
    struct Case { std::string in, out; };
    const Case cases[] = {
        {E + "[3;3H" + E + "[" + std::string(1000, '9') + "B", E + "[3;3H" + E + "[25;3H"},
        {E + "[3;3H" + E + "[" + std::string(300, '9') + "D", E + "[3;3H" + E + "[3;1H"},
        {E + "[" + std::string(2000, ';') + "m", E + "[0;37;40m"},
    };
    for (const Case& c : cases) {
        ConsoleCapture screen(true);
        writeLine(c.in, false, false);
        EXPECT_EQ(screen.take(), c.out) << c.in.size();
    }
}

ParameterTable readParameterFile(const std::string& path) {
    std::string program = "VELKUNIN", parameter = "@" + path;
    char* argv[] = {program.data(), parameter.data(), nullptr};
    return readParameters(2, argv);
}

// The lines a reader of CR LF or LF lines sees in a text: a last line without its end counts.
std::size_t lineCount(const std::string& text) {
    std::size_t n = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    return n + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

TEST(DamagedParameterFiles, GiveAtMostTwentyShortUpperCaseEntriesOnePerLine) {
    test::TempDir dir;
    const std::string path = (dir.path / "PARAMS.TXT").string();
    std::mt19937 gen(12);
    std::vector<std::string> files = {
        "",
        "\n\n\n",
        "\r\r\r",
        std::string(100000, 'n') + ":" + std::string(10, 'v'),     // one line without a line end
        "-path:" + std::string(5000, 'p') + "\r\n/k\r\n",
        std::string("na\0me:va\0lue\r\n", 14),
    };
    for (int i = 0; i < 60; ++i) {
        std::string bytes(gen() % 3000, '\0');
        for (char& b : bytes) b = gen() % 8 == 0 ? '\n' : static_cast<char>(gen());
        files.push_back(bytes);
    }
    for (const std::string& content : files) {
        test::writeFileText(path, content);
        const ParameterTable table = readParameterFile(path);
        EXPECT_TRUE(table.parameterFileUsed);
        EXPECT_EQ(table.entries.size(), std::min<std::size_t>(20, lineCount(content))) << content.size();
        for (const Parameter& p : table.entries) {
            EXPECT_LE(p.name.size(), 40u);
            EXPECT_LE(p.value.size(), 40u);
            EXPECT_EQ((p.name + p.value).find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace rv
