#include "frame/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace rv {
namespace {

TEST(UpperCase, LettersAndTheBuiltInMap) {
    struct Case { unsigned char in; unsigned char expected; };
    const Case cases[] = {
        {'a', 'A'}, {'z', 'Z'}, {'A', 'A'}, {'{', '{'}, {'`', '`'}, {'5', '5'},
        {0x81, 0x9A}, {0x82, 0x90}, {0x84, 0x8E}, {0x86, 0x8F},  // ü é ä å
        {0x87, 0x80}, {0x91, 0x92}, {0x94, 0x99}, {0xA4, 0xA5},  // ç æ ö ñ
        {0x83, 'A'}, {0x85, 'A'}, {0xA0, 'A'},                    // â à á
        {0x88, 'E'}, {0x89, 'E'}, {0x8A, 'E'},                    // ê ë è
        {0x8B, 'I'}, {0x8C, 'I'}, {0x8D, 'I'}, {0xA1, 'I'},       // ï î ì í
        {0x93, 'O'}, {0x95, 'O'}, {0xA2, 'O'},                    // ô ò ó
        {0x96, 'U'}, {0x97, 'U'}, {0xA3, 'U'},                    // û ù ú
        {0x98, 'Y'},                                              // ÿ
        {0x9A, 0x9A}, {0x80, 0x80}, {0xE1, 0xE1}, {0xAF, 0xAF}, {0xFF, 0xFF},  // unchanged
    };
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<unsigned char>(upperCaseChar(static_cast<char>(c.in))), c.expected) << int(c.in);
    }
    EXPECT_EQ(upperCase("The velkari \x81"), "THE VELKARI \x9A");
}

TEST(Cp437ToUtf8, HighHalfTranslatedRestUnchanged) {
    struct Case { const char* in; const char* expected; };
    const Case cases[] = {
        {"\xAF Elapsed", "» Elapsed"},
        {"\x80\x9E\x9F", "Ç₧ƒ"},
        {"\xA9\xB0\xCD\xDB", "⌐░═█"},
        {"\xE0\xE1\xE6\xEC\xFB", "αßµ∞√"},
        {"\xFE\xFF", "■\u00A0"},
        {"\x1B[0;32m\r\n\x01~a", "\x1B[0;32m\r\n\x01~a"},
    };
    for (const auto& c : cases) EXPECT_EQ(cp437ToUtf8(c.in), c.expected) << c.in;

    // Every byte of the high half becomes its own multi-byte character.
    std::set<std::string> seen;
    for (int b = 128; b < 256; ++b) {
        const std::string u = cp437ToUtf8(std::string(1, static_cast<char>(b)));
        ASSERT_GE(u.size(), 2u) << b;
        EXPECT_GE(static_cast<unsigned char>(u[0]), 0xC2) << b;
        EXPECT_TRUE(seen.insert(u).second) << b << " repeats another byte";
    }
}

}  // namespace
}  // namespace rv
