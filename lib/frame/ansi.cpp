// Colour sequences, the colour shorthands, the separator line and the removal of escape
// sequences from a text.
#include "frame/console.h"

#include "frame/ansicodes.h"

namespace rv {

// The leading 0 clears intensity and blink left by an earlier colour, so each sequence stands
// alone. Colour 12 on 0 has the intensity bit and low bits 4, which the table turns into digit 1,
// giving ESC[0;1;31;40m. Only the low three bits of the background count.
std::string ansiColour(int foreground, int background) {
    // Bits of a PC colour: 0..7 the colour, 8 intensity, 16 blink.
    std::string t = "\x1b[0;";
    if (foreground & 8) t += "1;";
    if (foreground & 16) t += "5;";
    t += '3';
    t += kPcToAnsiDigit[foreground & 7];
    t += ";4";
    t += kPcToAnsiDigit[background & 7];
    t += 'm';
    return t;
}

std::string green() { return ansiColour(2, 0); }
std::string red() { return ansiColour(4, 0); }
std::string magenta() { return ansiColour(5, 0); }
std::string lightGrey() { return ansiColour(7, 0); }
std::string darkGrey() { return ansiColour(8, 0); }
std::string lightBlue() { return ansiColour(9, 0); }
// 25 is 16 + 8 + 1: blink, intensity and blue.
std::string blinkLightBlue() { return ansiColour(25, 0); }
std::string lightGreen() { return ansiColour(10, 0); }
std::string lightCyan() { return ansiColour(11, 0); }
std::string lightRed() { return ansiColour(12, 0); }
std::string blinkLightRed() { return ansiColour(28, 0); }
std::string lightMagenta() { return ansiColour(13, 0); }
std::string yellow() { return ansiColour(14, 0); }
std::string white() { return ansiColour(15, 0); }

std::string separatorLine() {
    std::string t(79, '-');
    // Odd positions change, so the 79 characters begin and end with '-'.
    for (std::size_t i = 1; i < t.size(); i += 2) t[i] = '=';
    return t;
}

std::string stripAnsi(const std::string& text) {
    static constexpr const char* kFinals = "JDCABHmfsuK\r";
    std::string t = text;
    for (std::size_t pos = t.find("\x1b["); pos != std::string::npos; pos = t.find("\x1b[")) {
        // The two opening characters go first, then everything through the first final character.
        // A sequence without one takes the rest of the text with it.
        t.erase(pos, 2);
        std::size_t end = t.find_first_of(kFinals, pos);
        if (end == std::string::npos)
            t.erase(pos);
        else
            t.erase(pos, end - pos + 1);
    }
    return t;
}

}  // namespace rv
