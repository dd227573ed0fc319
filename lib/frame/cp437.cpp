// Code page 437: upper-casing with the built-in map, and translation to UTF-8 for screen and log.
#include "frame/cp437.h"

#include <cstdint>

namespace rv {

namespace {

// Unicode code points of bytes 128 to 255.
constexpr std::uint16_t kHighHalf[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// The built-in upper-case map for bytes 128 to 255; every byte not listed stays as it is.
constexpr unsigned char upperOf(unsigned char c) {
    switch (c) {
        case 0x81: return 0x9A;  // ü Ü
        case 0x82: return 0x90;  // é É
        case 0x84: return 0x8E;  // ä Ä
        case 0x86: return 0x8F;  // å Å
        case 0x87: return 0x80;  // ç Ç
        case 0x91: return 0x92;  // æ Æ
        case 0x94: return 0x99;  // ö Ö
        case 0xA4: return 0xA5;  // ñ Ñ
        case 0x83: case 0x85: case 0xA0: return 'A';             // â à á
        case 0x88: case 0x89: case 0x8A: return 'E';             // ê ë è
        case 0x8B: case 0x8C: case 0x8D: case 0xA1: return 'I';  // ï î ì í
        case 0x93: case 0x95: case 0xA2: return 'O';             // ô ò ó
        case 0x96: case 0x97: case 0xA3: return 'U';             // û ù ú
        case 0x98: return 'Y';                                   // ÿ
        default: return c;
    }
}

}  // namespace

char upperCaseChar(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 'a' && byte <= 'z') return static_cast<char>(byte - 'a' + 'A');
    return static_cast<char>(upperOf(byte));
}

std::string upperCase(const std::string& t) {
    std::string out = t;
    for (char& c : out) c = upperCaseChar(c);
    return out;
}

void appendUtf8Of(std::string& out, unsigned char byte) {
    if (byte < 0x80) {
        out += static_cast<char>(byte);
        return;
    }
    const std::uint16_t u = kHighHalf[byte - 0x80];
    if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
    } else {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (u & 0x3F));
}

void appendUtf8(std::string& out, std::string_view t) {
    std::size_t i = 0;
    while (i < t.size()) {
        std::size_t plain = i;   // a run of ASCII goes across as it is
        while (plain < t.size() && static_cast<unsigned char>(t[plain]) < 0x80) ++plain;
        out.append(t.substr(i, plain - i));
        if (plain == t.size()) break;
        appendUtf8Of(out, static_cast<unsigned char>(t[plain]));
        i = plain + 1;
    }
}

std::string cp437ToUtf8(const std::string& t) {
    std::string out;
    out.reserve(t.size() + t.size() / 4);
    appendUtf8(out, t);
    return out;
}

}  // namespace rv
