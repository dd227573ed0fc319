// The batch programs' settings reader.
#include <gtest/gtest.h>
#include <unistd.h>

#include "frame/random.h"
#include "frame/runlog.h"
#include "helpers.h"
#include "settings/settingstable.h"

namespace rv::test {
namespace {

// One line of a settings file and the text its value should be held as. Both sides are strings, so
// numbers, flags and texts go through the same comparison: a byte that wrapped to 44 is expected
// as "44".
struct ValueCase {
    const char* section;
    const char* key;
    std::string written;
    std::string read;  // as heldValues shows it
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ValueCase. Without it a failing case would be listed as the raw bytes of the struct.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.key << "=" << c.written; }

class ValueTest : public SettingsFileTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ValueTest, ReadsAsItsKind) {
    const ValueCase& c = GetParam();
    // Each case gets a file with a single key, so no other line can affect the value under test.
    writeIni(std::string("[") + c.section + "]\r\n" + c.key + "=" + c.written + "\r\n");
    Settings s;
    ASSERT_TRUE(load(s));
    // The index is the key's place in the settings table, which is also its place in heldValues.
    // It is checked before the cast below, since a negative index would turn into a huge unsigned
    // one.
    const int i = settingIndex(c.key);
    ASSERT_GE(i, 0) << c.key;
    EXPECT_EQ(heldValues(s)[static_cast<std::size_t>(i)], c.read) << c.key << "=" << c.written;
}

// Numbers are cut to the width of their field: 300 - 256 = 44 and 263 - 256 = 7 in a byte, -1
// becomes 255, and 70000 - 65536 = 4464 in 16 bits. Wider fields keep 1000000 whole. Spaces
// between digits are dropped, and a letter makes the whole value 0 rather than keeping the digits
// before it.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ValueTest,
    ::testing::Values(ValueCase{"HOME SECTOR", "InitialHomeSectorArmids", "300", "44"},
                      ValueCase{"HOME SECTOR", "InitialHomeSectorArmids", "2 5 0", "250"},
                      ValueCase{"PLANETS", "InitialPlanetFuelOre", "1 000 000", "1000000"},
                      ValueCase{"PLANETS", "InitialPlanetFuelOre", "12abc", "0"},
                      ValueCase{"PLANETS", "InitialPlanetFuelOre", "-5", "-5"},
                      ValueCase{"PLANETS", "InitialPlanetCitadel", "263", "7"},
                      ValueCase{"ATTACK", "DestroyPortOdds", "-1", "255"},
                      ValueCase{"ADVANCEMENT", "PlanetCreationOdds", "300", "44"},
                      ValueCase{"ADVANCEMENT", "MaxFightersToDrop", "1000000", "1000000"},
                      ValueCase{"MISCELLANEOUS", "TurnsPerDay", "70000", "4464"}));

// Limits apply to the value after it is cut to a byte: 263 becomes 7, which is over 6 and is
// stored as 6. A ship class outside 1..19 is replaced by a fixed class, not by the nearest end: 0
// and 20 both give 10 for InitialShipClass and 16 for BestShipClass. Texts are cut at the field's
// length, 79 characters for the path and 8 for the password.
INSTANTIATE_TEST_SUITE_P(
    Limits, ValueTest,
    ::testing::Values(ValueCase{"MISCELLANEOUS", "AllowAllToPlay", "7", "6"},
                      ValueCase{"MISCELLANEOUS", "AllowAllToPlay", "262", "6"},  // low 8 bits are 6
                      ValueCase{"MISCELLANEOUS", "AllowAllToPlay", "263", "6"},  // low 8 bits are 7
                      ValueCase{"MISCELLANEOUS", "AllowAllToPlay", "3", "3"},
                      ValueCase{"MISCELLANEOUS", "AllowAllToPlay", "0", "0"},
                      ValueCase{"SHIPS", "InitialShipClass", "0", "10"},
                      ValueCase{"SHIPS", "InitialShipClass", "20", "10"},
                      ValueCase{"SHIPS", "InitialShipClass", "19", "19"},
                      ValueCase{"SHIPS", "InitialShipClass", "1", "1"},
                      ValueCase{"SHIPS", "InitialShipClass", "276", "10"},  // low 8 bits are 20
                      ValueCase{"SHIPS", "BestShipClass", "-1", "16"},
                      ValueCase{"SHIPS", "BestShipClass", "20", "16"},
                      ValueCase{"SHIPS", "BestShipClass", "2", "2"},
                      ValueCase{"GLOBAL", "PathToTW", std::string(78, 'p') + "QRS", std::string(78, 'p') + "Q"},
                      ValueCase{"GLOBAL", "RacePassword", "ABCDEFGHIJ", "ABCDEFGH"}));

// The words for yes match in differing case, but "T" alone is no yes although "y" is.
// AllowDestroyPlanets is built in as no and AllowClaimPlanets as yes, so their cases expect the
// opposite of the preset and would fail if the reader left the field alone.
INSTANTIATE_TEST_SUITE_P(
    YesNo, ValueTest,
    ::testing::Values(ValueCase{"ATTACK", "AllowDestroyPlanets", "yes", "Y"},
                      ValueCase{"ATTACK", "AllowDestroyPlanets", "On", "Y"},
                      ValueCase{"ATTACK", "AllowDestroyPlanets", "1", "Y"},
                      ValueCase{"ATTACK", "AllowDestroyPlanets", "True", "Y"},
                      ValueCase{"ATTACK", "AllowDestroyPlanets", "y", "Y"},
                      ValueCase{"ATTACK", "AllowClaimPlanets", "T", "N"},
                      ValueCase{"ATTACK", "AllowClaimPlanets", "enabled", "N"},
                      ValueCase{"ATTACK", "AllowClaimPlanets", "", "N"},
                      ValueCase{"MISCELLANEOUS", "EnablePathCalculations", "no", "N"}));

// Only a capital T, D or O at the start selects a mode. Anything else, an empty value included,
// leaves the mode the record had before the load: "toll" over Offensive stays Offensive, while
// "Toll" changes it.
TEST_F(SettingsFileTest, FighterModeTakesTheFirstLetterAsWritten) {
    struct Case {
        FighterMode before;
        const char* written;
        FighterMode after;
    };
    for (const Case& c : {Case{FighterMode::Offensive, "toll", FighterMode::Offensive},
                          Case{FighterMode::Offensive, "Toll", FighterMode::Toll},
                          Case{FighterMode::Offensive, "T", FighterMode::Toll},
                          Case{FighterMode::Offensive, "DEFENSIVE", FighterMode::Defensive},
                          Case{FighterMode::Toll, "OFFENSIVE", FighterMode::Offensive},
                          Case{FighterMode::Toll, "defensive", FighterMode::Toll},
                          Case{FighterMode::Defensive, "", FighterMode::Defensive},
                          Case{FighterMode::Defensive, "X", FighterMode::Defensive}}) {
        writeIni(std::string("[ADVANCEMENT]\r\nDroppedFighterMode=") + c.written + "\r\n");
        Settings s;
        // Set before the load, because a refused letter shows only as this value surviving.
        s.DroppedFighterMode = c.before;
        ASSERT_TRUE(load(s));
        EXPECT_EQ(s.DroppedFighterMode, c.after) << c.written;
    }
}

// A day counts when its digit stands anywhere in the text, so "x6" holds on weekday 6. The cases
// "r" and "RR" on weekday 6 show that only a lone capital R draws: a draw there would leave the
// flag true whether it won or lost, and false is expected.
TEST_F(SettingsFileTest, DayListsSetTheDayFlags) {
    struct Case {
        const char* days;
        int weekday;
        bool flag;
    };
    for (const Case& c : {Case{"1234567", 3, true}, Case{"17", 1, true}, Case{"17", 7, true}, Case{"17", 4, false},
                          Case{"", 6, false}, Case{"r", 6, false}, Case{"r", 2, false}, Case{"RR", 6, false},
                          Case{"x6", 6, true}, Case{"0", 6, false}}) {
        for (const char* key : {"DaysToRun", "DaysToRestock"}) {
            writeIni(std::string("[MISCELLANEOUS]\r\n") + key + "=" + c.days + "\r\n");
            Settings s;
            ASSERT_TRUE(load(s, c.weekday));
            const bool flag = std::string(key) == "DaysToRun" ? s.runToday : s.restockToday;
            EXPECT_EQ(flag, c.flag) << key << "=" << c.days << " on weekday " << c.weekday;
        }
    }
}

// "R" is a draw of 1..100, 50 or less setting the flag; a losing draw leaves the preset: Friday
// only for runToday, true for restockToday, so DaysToRestock=R restocks whatever the draw.
TEST_F(SettingsFileTest, RandomDaysDrawForRunThenRestock) {
    // A seed whose first two draws disagree shows the order of the draws.
    std::uint64_t seed = 1;
    bool first = false, second = false;
    for (;; ++seed) {
        seedRandomWith(seed);
        // randomBelow(100) gives 0..99, so the added one makes the draw 1..100, and raw values
        // 0..49 win.
        first = randomBelow(100) + 1 <= 50;
        second = randomBelow(100) + 1 <= 50;
        if (first != second) break;
    }
    // Replays the same seed past two draws to learn the third. If the load draws exactly twice,
    // the next number after it must be this one.
    seedRandomWith(seed);
    randomBelow(100);
    randomBelow(100);
    const std::int32_t third = randomBelow(100);

    writeIni("[MISCELLANEOUS]\r\nDaysToRun=R\r\nDaysToRestock=R\r\n");
    for (int weekday : {3, 6}) {
        seedRandomWith(seed);
        Settings s;
        ASSERT_TRUE(load(s, weekday));
        // Weekday 3 has no preset to hide behind, so runToday must equal the first draw. As the
        // second draw differs, a reader that drew for DaysToRestock first would fail here.
        EXPECT_EQ(s.runToday, first || weekday == 6) << weekday;
        EXPECT_TRUE(s.restockToday) << weekday;
        EXPECT_EQ(randomBelow(100), third) << "both draws are made";
    }

    // Only DaysToRestock drawing: it takes the first draw, and still restocks on a losing one.
    writeIni("[MISCELLANEOUS]\r\nDaysToRun=3\r\nDaysToRestock=R\r\n");
    for (std::uint64_t any = 1; any <= 40; ++any) {
        seedRandomWith(any);
        Settings s;
        ASSERT_TRUE(load(s, 3));
        EXPECT_TRUE(s.runToday);
        EXPECT_TRUE(s.restockToday) << "seed " << any;
    }
}

// A record starts with the table's built-in values, each in its field as the reader would
// store it.
TEST(SettingsRecord, StartsWithTheBuiltInValuesOfTheTable) {
    const Settings s;
    std::vector<std::string> builtIn;
    // The table and heldValues run in the same order, so the two lists can be compared whole.
    for (const SettingKey& k : settingKeys()) builtIn.emplace_back(k.builtIn);
    EXPECT_EQ(heldValues(s), builtIn);
    // Literal values beside the table comparison: that one alone would still pass if a built-in
    // value were changed in the table and the record followed it.
    EXPECT_EQ(s.InitialPlanetFuelOre, 10000);
    EXPECT_EQ(s.InitialPlanetCitadel, 7);
    EXPECT_EQ(s.TurnsPerDay, 100);
    EXPECT_EQ(s.BestShipClass, 16);
    EXPECT_FALSE(s.AllowDestroyPlanets);
    EXPECT_TRUE(s.AllowClaimPlanets);
    EXPECT_EQ(s.DroppedFighterMode, FighterMode::Offensive);
    EXPECT_EQ(s.DaysToRun, "");
    EXPECT_FALSE(s.runToday);
    EXPECT_TRUE(s.restockToday);
}

TEST_F(SettingsFileTest, MissingFileKeepsTheBuiltInValues) {
    const std::string logName = file("RUN.LOG");
    setLogOptions({true, true});
    openLog(logName, true, "01/03/95", "12:00:00 PM");
    for (int weekday = 1; weekday <= 7; ++weekday) {
        Settings s;
        // The run flag's preset depends on the weekday, so the clock is moved through all seven
        // days.
        setWallClockForTest(dayWithWeekday(weekday));
        EXPECT_FALSE(loadSettings(s, file("MISSING.INI")));
        Settings expected;
        expected.runToday = weekday == 6;
        expected.restockToday = true;
        // Compares the whole record, so a failed read that touched one field would show.
        EXPECT_EQ(s, expected) << weekday;
    }
    closeLog();
    EXPECT_NE(screenText().find("\xC2\xBB  Error reading " + file("MISSING.INI") + "; Re-run Config Program..."),
              std::string::npos)
        << screenText();
    // The message belongs on the screen only, even though a log was open while it was shown.
    EXPECT_EQ(readFileText(logName).find("Error reading"), std::string::npos);
}

// Once the file opens, a missing key is read as an empty value and replaces the built-in one:
// numbers become 0, flags N and texts empty. Only the range checks and the fighter mode give
// something else.
TEST_F(SettingsFileTest, KeysMissingFromAnOpenedFileReadAsNothing) {
    writeIni("; nothing but sections\r\n[GLOBAL]\r\n[PLANETS]\r\n[MISCELLANEOUS]\r\n");
    Settings s;
    // Differs from the built-in Offensive, so "T" below proves that the mode was kept and not
    // reset.
    s.DroppedFighterMode = FighterMode::Toll;
    ASSERT_TRUE(load(s, 6));
    std::vector<std::string> expected;
    for (const SettingKey& k : settingKeys()) {
        const std::string key = k.key;
        if (k.kind == SettingKind::Number) expected.push_back("0");
        else if (k.kind == SettingKind::YesNo) expected.push_back("N");
        else expected.push_back("");
        if (key == "InitialShipClass") expected.back() = "10";  // a class outside 1..19 is refused
        if (key == "BestShipClass") expected.back() = "16";
        if (key == "DroppedFighterMode") expected.back() = "T";  // no letter keeps the mode
    }
    EXPECT_EQ(heldValues(s), expected);
    EXPECT_FALSE(s.runToday);  // an empty day list is never, Friday or not
    EXPECT_FALSE(s.restockToday);
    EXPECT_NE(screenText().find("\xC2\xBB  Reading " + file() + "..."), std::string::npos) << screenText();
}

TEST_F(SettingsFileTest, DefaultNameIsInTheCurrentDirectory) {
    Storage storage;   // the real disk
    writeIni("[MISCELLANEOUS]\r\nTurnsPerDay=77\r\n");
    const auto before = fs::current_path();
    fs::current_path(dir.path);
    Settings s;
    const bool opened = loadSettings(storage, s);
    // The current directory belongs to the whole process, so it is put back before the checks, and
    // before the temporary directory is removed.
    fs::current_path(before);
    EXPECT_TRUE(opened);
    EXPECT_EQ(s.TurnsPerDay, 77);
    EXPECT_NE(screenText().find("\xC2\xBB  Reading RAVUVADU.INI..."), std::string::npos) << screenText();
}

}  // namespace
}  // namespace rv::test
