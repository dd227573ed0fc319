/*
 * Turns colour numbers into the game's tilde codes through fixed tables, and strips such codes
 * from a text. A number outside its table selects no colour, so callers need not check the range
 * first.
 */
#include "hostfiles/hostcolour.h"

namespace rv {

namespace {

constexpr const char* kForeground[16] = {"~a", "~e", "~c", "~g", "~b", "~f", "~d", "~h",
                                         "~A", "~E", "~C", "~G", "~B", "~F", "~D", "~H"};
constexpr const char* kBackground[8] = {"~i", "~m", "~k", "~o", "~j", "~n", "~l", "~p"};
constexpr const char* kBlink = "~8";

struct ColourPair {
    int foreground;
    int background;
};
// Ship classes 0 to 19.
constexpr ColourPair kClassColours[] = {
    {137, 0}, {2, 0},  {5, 0},  {6, 0},  {14, 0}, {4, 0},  {3, 0}, {9, 0}, {10, 0}, {11, 1},
    {13, 0},  {11, 0}, {1, 7},  {12, 0}, {14, 1}, {4, 7},  {0, 4}, {12, 0}, {12, 0}, {12, 0}};

}  // namespace

std::string hostColour(int f, int b) {
    std::string code;
    if (f >= 128 && f <= 255) {
        // A blinking colour ignores the background: 137 on 0 gives "~E~8", the code of colour 9
        // and then the blink code.
        if (f - 128 <= 15) code = kForeground[f - 128];
        return code + kBlink;
    }
    // Colour 14 on background 1 gives "~D~m".
    if (f >= 0 && f <= 15) code = kForeground[f];
    if (b >= 0 && b <= 7) code += kBackground[b];
    return code;
}

std::string classColour(int c) {
    if (c < 0 || c >= static_cast<int>(std::size(kClassColours))) return {};
    const ColourPair& p = kClassColours[c];
    return hostColour(p.foreground, p.background);
}

std::string stripHostColours(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "~aRed" becomes "Red"; a lone tilde at the end is dropped as well.
        if (text[i] == '~') {
            ++i;  // the code's letter goes with it
            continue;
        }
        out += text[i];
    }
    return out;
}

}  // namespace rv
