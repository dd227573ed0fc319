/*
 * Pins down the text helpers with tables of inputs and exact results: numbers to text and back,
 * blanks, padding, digit grouping and the file name check. Widths are minimums, so a longer text
 * is left whole, but repeated, padded and formatted results stop at kMaxText. All but the file
 * check work on text alone; that one takes a Storage and real files.
 */
#include "frame/text.h"
#include "storage/filenames.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <fstream>

namespace rv {
namespace {

// The width counts the sign: -45 in 4 places gets one blank. INT32_MIN is here because its
// positive counterpart does not fit in 32 bits, so a conversion that simply negates would
// overflow.
TEST(NumberText, RightAlignsAndNeverCuts) {
    struct Case { std::int32_t v; int width; const char* expected; };
    const Case cases[] = {
        {5, 4, "   5"},
        {-45, 4, " -45"},
        {123456, 4, "123456"},
        {0, 0, "0"},
        {INT32_MIN, 1, "-2147483648"},
    };
    for (const auto& c : cases) EXPECT_EQ(numberText(c.v, c.width), c.expected) << c.v << ":" << c.width;
    EXPECT_EQ(decimalText(7), "7");
    EXPECT_EQ(decimalText(-12345), "-12345");
}

TEST(BlankHandling, TrimRemoveRepeat) {
    EXPECT_EQ(trimLeft("  a b  "), "a b  ");
    EXPECT_EQ(trimRight("  a b  "), "  a b");
    EXPECT_EQ(trimBoth("  a b  "), "a b");
    EXPECT_EQ(trimBoth("    "), "");
    EXPECT_EQ(trimLeft("\ta"), "\ta");  // only the space is a blank
    EXPECT_EQ(removeBlanks(" 1 2  3 "), "123");
    EXPECT_EQ(repeatChar(3, '-'), "---");
    EXPECT_EQ(repeatChar(0, '-'), "");
    EXPECT_EQ(repeatChar(-2, '-'), "");
    EXPECT_EQ(repeatChar(300, '-').size(), kMaxText);
}

// When the blanks cannot be shared evenly the extra one goes right: 20 characters in 79 leave 59,
// so 29 before and 30 after.
TEST(PadAndCentre, FillToWidthOrLeaveLongerTexts) {
    struct Case { std::string result; std::string expected; };
    const std::string nineteen(19, 'x');
    const std::string twenty(20, 'x');
    const Case cases[] = {
        {padText("ab", 5, true), "ab   "},
        {padText("ab", 5, false), "   ab"},
        {padText("abcdef", 5, true), "abcdef"},
        {padText("ab", -1, true), "ab"},
        {centreText(nineteen, 79), std::string(30, ' ') + nineteen + std::string(30, ' ')},
        {centreText(twenty, 79), std::string(29, ' ') + twenty + std::string(30, ' ')},
        {centreText("abc", 2), "abc"},
        {centreText("ab", 3), "ab "},
    };
    for (const auto& c : cases) EXPECT_EQ(c.result, c.expected);
    EXPECT_EQ(padText("a", 400, true).size(), kMaxText);
}

// Each comma takes the place of a leading blank, so a right-aligned column stays aligned: three
// blanks and 1234 are 7 characters, as are two blanks and 1,234. Without blanks to use up, the
// text grows. Digits after the point are not grouped.
TEST(InsertThousands, KeepsRightAlignedWidth) {
    struct Case { const char* in; const char* expected; };
    const Case cases[] = {
        {"1234567", "1,234,567"},
        {"123", "123"},
        {"1000", "1,000"},
        {"1234.5", "1,234.5"},
        {"1234567.25", "1,234,567.25"},
        {"   1234", "  1,234"},
        {"      1234567", "    1,234,567"},
        {"", ""},
        {"-123456", "-123,456"},  // no comma straight after the sign
        {"-123", "-123"},
    };
    for (const auto& c : cases) EXPECT_EQ(insertThousands(c.in), c.expected) << '"' << c.in << '"';
}

// Rounding has to come before grouping, or 999.999 would become 1000.00 without its comma. The
// width covers the commas and the sign: -1,234.50 is 9 characters, so a width of 10 adds one
// blank.
TEST(FormatReal, FixedPointRightAlignedWithThousands) {
    struct Case { double x; int width; int decimals; const char* expected; };
    const Case cases[] = {
        {65, 10, 2, "     65.00"},
        {1234.5, 10, 2, "  1,234.50"},
        {1234567.891, 10, 2, "1,234,567.89"},
        {999.999, 10, 2, "  1,000.00"},  // rounding carries into a new group
        {1234567, 0, 0, "1,234,567"},
        {12345.67, 0, 2, "12,345.67"},
        {0, 1, 0, "0"},
        {1.5, 0, 30, "1.500000000000000000000000"},  // decimals capped at 24
        {-1234.5, 10, 2, " -1,234.50"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatReal(c.x, c.width, c.decimals), c.expected) << c.x << ":" << c.width << ":" << c.decimals;
    }
    // 1e300 has 301 digits before any commas, more than the result may hold, so it is cut.
    EXPECT_EQ(formatReal(1e300, 0, 0).size(), kMaxText);
}

// Blanks go first, which is why a sign may stand apart from its digits. Zero stands for both a
// real 0 and bad text, so a caller cannot tell them apart. One past either end of the range counts
// as bad text and does not wrap: 2147483647 is kept, 2147483648 gives 0.
TEST(TextToNumber, BlanksRemovedAndBadTextIsZero) {
    struct Case { const char* in; std::int32_t expected; };
    const Case cases[] = {
        {" 1 2  3 ", 123},
        {"12a", 0},
        {"", 0},
        {"   ", 0},
        {"-45", -45},
        {"- 45", -45},
        {"+7", 7},
        {"+", 0},
        {"-", 0},
        {"+-5", 0},
        {"--5", 0},
        {"1-2", 0},
        {"1.5", 0},
        {"\t5", 0},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"2147483648", 0},
        {"007", 7},
    };
    for (const auto& c : cases) EXPECT_EQ(textToNumber(c.in), c.expected) << '"' << c.in << '"';
}

TEST(CutText, At255) {
    EXPECT_EQ(cutText(std::string(300, 'a')), std::string(255, 'a'));
    EXPECT_EQ(cutText("abc"), "abc");
}

TEST(FileExists, RegularFilesOnlyAndNameCutAt79) {
    Storage storage;   // the real disk
    const std::string dir = testing::TempDir();
    const std::string plain = dir + "rv_text_exists.dat";
    // The unnamed stream is closed at the end of this statement, so the file is complete before it
    // is looked for.
    std::ofstream(plain) << "x";
    // A name of exactly 79 characters, so that anything after it is cut off.
    ASSERT_LT(dir.size(), 70u);
    // The directory's length counts towards the 79: a directory of 5 characters gets 74 letters.
    // The check above keeps the unsigned subtraction from wrapping.
    const std::string long79 = dir + std::string(79 - dir.size(), 'L');
    std::ofstream(long79) << "x";

    EXPECT_TRUE(fileExists(storage, plain));
    // No file has this longer name; it is found only because the name is cut back to long79.
    EXPECT_TRUE(fileExists(storage, long79 + "tail"));
    EXPECT_FALSE(fileExists(storage, plain + ".missing"));
    // The directory exists, but only a regular file counts.
    EXPECT_FALSE(fileExists(storage, dir));
    EXPECT_FALSE(fileExists(storage, ""));
    EXPECT_FALSE(fileExists(storage, "   "));

    std::remove(plain.c_str());
    std::remove(long79.c_str());
}

}  // namespace
}  // namespace rv
