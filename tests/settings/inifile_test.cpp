// The section/key lookup and the line writer.
#include "settings/inifile.h"

#include <gtest/gtest.h>

#include "helpers.h"

namespace rv::test {
namespace {

// One lookup: the file's whole text, what is asked for, and the value that must come back. An
// expected "" means that nothing was found or that the line taken has no value.
struct LookupCase {
    const char* what;
    std::string text;
    const char* section;
    const char* key;
    std::string expected;
};
// GoogleTest finds this overload by the argument's type and prints the label in place of the
// struct's raw bytes.
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.what; }

// SettingsFileTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LookupTest : public SettingsFileTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(LookupTest, FindsTheValue) {
    IniReader ini;
    const LookupCase& c = GetParam();
    writeIni(c.text);
    ASSERT_TRUE(iniOpen(ini, file()));
    EXPECT_EQ(iniGet(ini, c.section, c.key), c.expected) << c.what;
    iniClose(ini);
}

// Longer than the 255 characters of a line that are looked at. After "Key=" takes 4 of them, 251
// letters are left as the value; a key placed after all 300 letters is not seen.
const std::string kLong(300, 'a');

// The search runs from the section's header down through later sections, so RestockPlanetShields
// asked for in PLANETS gives the 7 that stands under HOME SECTOR. The first line that holds the
// key's name anywhere decides: "Note=see AllowPhotons" gives "see AllowPhotons", and "AllowPhotons
// Y" gives "" although the next line says N. Semicolon lines and the line with a bracketed value
// are passed over. In the last case the file has the small accented letter (0x82) and the key
// asked for has its capital (0x90).
INSTANTIATE_TEST_SUITE_P(
    Quirks, LookupTest,
    ::testing::Values(
        LookupCase{"key in its section", "[PLANETS]\r\nRestockPlanetShields=12\r\n", "PLANETS", "RestockPlanetShields", "12"},
        LookupCase{"key taken from a later section",
                   "[PLANETS]\r\nRestockPlanetFighters=1\r\n\r\n[HOME SECTOR]\r\nRestockPlanetShields=7\r\n", "PLANETS",
                   "RestockPlanetShields", "7"},
        LookupCase{"key before its section is not found", "RestockPlanetShields=7\r\n[PLANETS]\r\nOther=1\r\n", "PLANETS",
                   "RestockPlanetShields", ""},
        LookupCase{"section and key ignore case", "[planets]\r\nrestockplanetshields = 9\r\n", "PLANETS",
                   "RestockPlanetShields", "9"},
        LookupCase{"bracketed value makes the line a header", "[ATTACK]\r\nAllowPhotons=[Y]\r\n", "ATTACK", "AllowPhotons",
                   ""},
        LookupCase{"bracketed line skipped, a later line taken", "[ATTACK]\r\nAllowPhotons=[Y]\r\nAllowPhotons=N\r\n",
                   "ATTACK", "AllowPhotons", "N"},
        LookupCase{"header with leading blanks not found", "  [PLANETS]\r\nRestockPlanetShields=7\r\n", "PLANETS",
                   "RestockPlanetShields", ""},
        LookupCase{"header with a trailing blank not found", "[PLANETS] \r\nRestockPlanetShields=7\r\n", "PLANETS",
                   "RestockPlanetShields", ""},
        LookupCase{"semicolon line never taken", "[ATTACK]\r\n;AllowPhotons=N\r\nAllowPhotons=Y\r\n", "ATTACK",
                   "AllowPhotons", "Y"},
        LookupCase{"only a semicolon line: missing", "[ATTACK]\r\n;AllowPhotons=N\r\n", "ATTACK", "AllowPhotons", ""},
        LookupCase{"key name inside another line's text", "[ATTACK]\r\nNote=see AllowPhotons\r\nAllowPhotons=Y\r\n",
                   "ATTACK", "AllowPhotons", "see AllowPhotons"},
        LookupCase{"key line without equals sign", "[ATTACK]\r\nAllowPhotons Y\r\nAllowPhotons=N\r\n", "ATTACK",
                   "AllowPhotons", ""},
        LookupCase{"value after the first equals sign, trimmed", "[X]\r\nKey =  a = b  \r\n", "X", "Key", "a = b"},
        LookupCase{"first of two equal sections", "[X]\r\nKey=1\r\n[X]\r\nKey=2\r\n", "X", "Key", "1"},
        LookupCase{"LF line ends", "[X]\nKey=1\nOther=2\n", "X", "Other", "2"},
        LookupCase{"last line without a line end", "[X]\r\nKey=5", "X", "Key", "5"},
        LookupCase{"missing section", "[X]\r\nKey=5\r\n", "Y", "Key", ""},
        LookupCase{"line cut at 255 characters", "[X]\r\nKey=" + kLong + "\r\n", "X", "Key", std::string(251, 'a')},
        LookupCase{"key beyond character 255 not seen", "[X]\r\n" + kLong + "Key=1\r\n", "X", "Key", ""},
        LookupCase{"code page 437 letters fold", "[X]\r\n\x82t\x82=4\r\n", "X", "\x90T\x90", "4"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// One reader goes through a failed open, a good open and a close. Lookups before and after the
// good open must return "" and not touch a file.
TEST_F(SettingsFileTest, LookupNeedsAnOpenFile) {
    IniReader ini;
    EXPECT_FALSE(iniOpen(ini, file("NOTHERE.INI")));
    EXPECT_EQ(iniGet(ini, "X", "Key"), "");
    writeIni("[X]\r\nKey=5\r\n");
    ASSERT_TRUE(iniOpen(ini, file()));
    EXPECT_EQ(iniGet(ini, "X", "Key"), "5");
    EXPECT_EQ(iniGet(ini, "X", "Key"), "5");  // every lookup starts again from the top
    iniClose(ini);
    EXPECT_EQ(iniGet(ini, "X", "Key"), "");
    // On Linux a plain fopen for reading succeeds on a directory, so refusing one takes more than
    // a check of the returned handle.
    EXPECT_FALSE(iniOpen(ini, dir.path.string()));
}

// The whole text must match one of the accepted words, in upper or lower case: "y" and "true"
// count, while "T" and "yes!" do not.
TEST(IniConversions, YesNo) {
    for (const char* yes : {"yes", "YES", "Yes", "on", "On", "1", "true", "TRUE", "y", "Y"}) EXPECT_TRUE(iniIsTrue(yes)) << yes;
    for (const char* no : {"T", "enabled", "", "no", "N", "0", "2", "yes!", "off"}) EXPECT_FALSE(iniIsTrue(no)) << no;
}

// Blanks are dropped before the conversion, so "1 2 3" becomes 123. Text that is still not a
// number gives 0 as a whole: "12abc" is 0, not 12. The largest 32-bit value must come through
// unchanged.
TEST(IniConversions, Numbers) {
    struct Case {
        const char* text;
        std::int32_t expected;
    };
    for (const Case& c : {Case{"1 2 3", 123}, Case{" 1 000 000 ", 1000000}, Case{"12abc", 0}, Case{"", 0}, Case{"-45", -45},
                          Case{"2147483647", 2147483647}, Case{"abc", 0}})
        EXPECT_EQ(iniToNumber(c.text), c.expected) << c.text;
}

// Keys lose all their blanks, values only those at the ends: "Initial Home Sector Armids" is
// written as one word, while "  25 0  " keeps its inner blank as "25 0". A section header is
// preceded by an empty line, even at the top of the file, and an empty value still gets its "Key="
// line.
TEST_F(SettingsFileTest, WriterLines) {
    IniWriter ini;
    ASSERT_TRUE(iniCreate(ini, file("OUT.INI")));
    EXPECT_TRUE(iniWriteSection(ini, "HOME SECTOR"));
    EXPECT_TRUE(iniWriteKey(ini, "Initial Home Sector Armids", "  25 0  "));
    EXPECT_TRUE(iniWriteKey(ini, "PathToTW", ""));
    EXPECT_TRUE(iniCloseWritten(ini));
    EXPECT_EQ(readFileText(dir.path / "OUT.INI"), "\r\n[HOME SECTOR]\r\nInitialHomeSectorArmids=25 0\r\nPathToTW=\r\n");

    // Creating again empties the file.
    ASSERT_TRUE(iniCreate(ini, file("OUT.INI")));
    EXPECT_TRUE(iniCloseWritten(ini));
    EXPECT_EQ(readFileText(dir.path / "OUT.INI"), "");

    // The parent directories do not exist, so the file cannot be created. A write through that
    // writer must then report false.
    EXPECT_FALSE(iniCreate(ini, (dir.path / "no" / "such" / "dir.ini").string()));
    EXPECT_FALSE(iniWriteKey(ini, "Key", "1"));
}

}  // namespace
}  // namespace rv::test
