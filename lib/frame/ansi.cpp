// Colour sequences, the colour shorthands, the separator line and the removal of escape
// sequences from a text.
#include "frame/console.h"

#include "frame/ansicodes.h"

namespace rv {

// The leading 0 resets earlier attributes, so intensity or blink from a previous colour can't
// carry over. Colour 12 on 0 sets bit 8 and leaves colour 4, whose ANSI digit is 1, giving
// ESC[0;1;31;40m.
std::string ansiColour(int foreground, int background) {
    // Bits of a PC colour: 0..7 the colour, 8 intensity, 16 blink.
    std::string t = "\x1b[0;";
    if (foreground & 8) t += "1;";
    if (foreground & 16) t += "5;";
    t += '3';
    t += kPcToAnsiDigit[foreground & 7];
    t += ";4";
    // The mask keeps the index inside the eight-digit table; a background's intensity bit is
    // dropped.
    t += kPcToAnsiDigit[background & 7];
    t += 'm';
    return t;
}

namespace {

// A shorthand's sequence, made once.
template <int Colour>
std::string colourOf() {
    // Each Colour has its own static; callers get a copy they can append to.
    static const std::string sequence = ansiColour(Colour, 0);
    return sequence;
}

}  // namespace

std::string green() { return colourOf<2>(); }
std::string red() { return colourOf<4>(); }
std::string magenta() { return colourOf<5>(); }
std::string lightGrey() { return colourOf<7>(); }
std::string darkGrey() { return colourOf<8>(); }
std::string lightBlue() { return colourOf<9>(); }
// 25 is 16 (blink) + 8 (intensity) + 1 (blue).
std::string blinkLightBlue() { return colourOf<25>(); }
std::string lightGreen() { return colourOf<10>(); }
std::string lightCyan() { return colourOf<11>(); }
std::string lightRed() { return colourOf<12>(); }
std::string blinkLightRed() { return colourOf<28>(); }
std::string lightMagenta() { return colourOf<13>(); }
std::string yellow() { return colourOf<14>(); }
std::string white() { return colourOf<15>(); }

std::string separatorLine() {
    std::string t(79, '-');
    // Only odd positions change, so the 79 characters begin and end with '-'.
    for (std::size_t i = 1; i < t.size(); i += 2) t[i] = '=';
    return t;
}

std::string stripAnsi(const std::string& text) {
    static constexpr const char* kFinals = "JDCABHmfsuK\r";
    std::string t = text;
    // Searching restarts from the beginning after each removal, and every pass shortens the text,
    // so the loop ends.
    for (std::size_t pos = t.find("\x1b["); pos != std::string::npos; pos = t.find("\x1b[")) {
        t.erase(pos, 2);
        std::size_t end = t.find_first_of(kFinals, pos);
        // A sequence with no final character takes the rest of the text with it.
        if (end == std::string::npos)
            t.erase(pos);
        else
            t.erase(pos, end - pos + 1);
    }
    return t;
}

}  // namespace rv
