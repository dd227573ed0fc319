// The key table, the file writer and the editor's reading of a file.
#include <gtest/gtest.h>

#include <algorithm>

#include "helpers.h"
#include "settings/inifile.h"
#include "settings/settingstable.h"

namespace rv::test {
namespace {

// One value per key, each different from its built-in value and the editor's default.
std::vector<std::string> distinctValues() {
    // The values follow the order of the key table, because the writer and both readers match them
    // to keys by position. A field mixed up with another one shows, since the generated numbers
    // all differ.
    std::vector<std::string> v;
    int i = 0;
    for (const SettingKey& k : settingKeys()) {
        ++i;
        switch (k.kind) {
        // The byte above 127 at the end checks that text passes through the file unchanged, with
        // no conversion of characters.
        case SettingKind::Text: v.push_back(std::string(k.key).substr(0, 4) + "\x82"); break;
        // A 32-bit key gets a number that 16 bits cannot hold, so narrowing it would be noticed.
        // The others start from 101, small enough for an 8-bit field as long as the table has no
        // more than 155 keys.
        case SettingKind::Number: v.push_back(std::to_string(k.width == 32 ? 1000000 + i : 100 + i)); break;
        case SettingKind::YesNo: v.push_back(std::string(k.editorDefault) == "Y" ? "N" : "Y"); break;
        case SettingKind::FighterMode:
        case SettingKind::Days: v.push_back(""); break;
        }
    }
    // Replaces generated values that the batch reader would limit or that have a form of their
    // own, such as ship classes 1..19 and the day lists. The index is used unchecked, so the key
    // must be in the table. 65535 is the largest value that 16 bits hold.
    auto set = [&](const char* key, const char* value) { v[static_cast<std::size_t>(settingIndex(key))] = value; };
    set("PathToTW", "C:\\GAMES\\TW2002\\");
    set("InitialPlanetCitadel", "5");
    set("InitialShipClass", "3");
    set("BestShipClass", "19");
    set("AllowAllToPlay", "4");
    set("TurnsPerDay", "65535");
    set("MaxFightersToDrop", "1000000");
    set("DroppedFighterMode", "D");
    set("DaysToRun", "246");
    set("DaysToRestock", "17");
    return v;
}

// The same file goes through both readers, and both must give back exactly what was written. This
// works only with values inside the batch reader's limits, because the editor applies none.
TEST_F(SettingsFileTest, EveryKeyRoundTripsThroughTheBatchReader) {
    const std::vector<std::string> values = distinctValues();
    ASSERT_TRUE(writeSettingsFile(file(), values));
    Settings s;
    ASSERT_TRUE(load(s, 4));
    EXPECT_EQ(heldValues(s), values);
    EXPECT_TRUE(s.runToday);       // Wednesday is in 246
    EXPECT_FALSE(s.restockToday);  // and not in 17

    std::vector<std::string> editor;
    ASSERT_TRUE(readSettingsFileAsEditor(file(), editor));
    EXPECT_EQ(editor, values);
}

// A held O, D or T is written as a whole word, and the editor takes back its first letter. For any
// other held text, a small "t" included, the writer leaves the line out altogether, and the
// missing key then reads as empty.
TEST_F(SettingsFileTest, FighterModeLetterRoundTrips) {
    struct Case {
        const char* held;
        const char* line;   // the line written, empty when none
        const char* reread; // what the editor reads back
    };
    for (const Case& c : {Case{"O", "DroppedFighterMode=OFFENSIVE\r\n", "O"}, Case{"D", "DroppedFighterMode=DEFENSIVE\r\n", "D"},
                          Case{"T", "DroppedFighterMode=TOLL\r\n", "T"}, Case{"t", "", ""}, Case{"", "", ""},
                          Case{"X", "", ""}}) {
        std::vector<std::string> values = editorDefaultValues();
        values[static_cast<std::size_t>(settingIndex("DroppedFighterMode"))] = c.held;
        ASSERT_TRUE(writeSettingsFile(file(), values));
        const std::string text = readFileText(file());
        // The line break in front ties the match to the start of a line, and the one inside c.line
        // ties it to the end, so a longer key or value cannot pass.
        if (*c.line != '\0') EXPECT_NE(text.find(std::string("\r\n") + c.line), std::string::npos) << c.held;
        else EXPECT_EQ(text.find("DroppedFighterMode"), std::string::npos) << c.held;

        std::vector<std::string> editor;
        ASSERT_TRUE(readSettingsFileAsEditor(file(), editor));
        EXPECT_EQ(editor[static_cast<std::size_t>(settingIndex("DroppedFighterMode"))], c.reread) << c.held;
    }
}

// The file starts with an empty line because the first section gets one too. The editor's defaults
// are a set of their own, apart from the built-in values: TurnsPerDay is 250 here but 100 in a
// fresh record, and InitialPlanetCitadel is 6 instead of 7.
TEST_F(SettingsFileTest, FreshFileLayout) {
    ASSERT_TRUE(writeSettingsFile(file(), editorDefaultValues()));
    const std::string text = readFileText(file());
    EXPECT_TRUE(text.starts_with("\r\n[GLOBAL]\r\nPathToTW=\r\nRacePassword=\r\n\r\n[PLANETS]\r\n"
                                 "InitialPlanetFuelOre=1000000\r\nInitialPlanetOrganics=1000000\r\n"))
        << text;
    EXPECT_TRUE(text.ends_with("\r\nEnableTimeSlices=N\r\nEnablePathCalculations=Y\r\n")) << text;
    // Walks from one LF to the next and wants a CR right before it. The test for p > 0 keeps the
    // look back inside the text.
    for (std::size_t p = text.find('\n'); p != std::string::npos; p = text.find('\n', p + 1))
        ASSERT_TRUE(p > 0 && text[p - 1] == '\r') << "bare LF at " << p;

    // An empty line only before each section header; keys of a section follow without gaps.
    const std::vector<std::string> lines = splitLines(text);
    std::vector<std::string> headers;
    std::size_t keyLines = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) {
            // An empty line at the very end would have no header after it, and the next check
            // would read past the vector.
            ASSERT_LT(i + 1, lines.size());
            EXPECT_EQ(lines[i + 1].front(), '[') << "line " << i + 2;
        } else if (lines[i].front() == '[') {
            headers.push_back(lines[i]);
        } else {
            EXPECT_NE(lines[i].find('='), std::string::npos) << lines[i];
            ++keyLines;
        }
    }
    EXPECT_EQ(headers, (std::vector<std::string>{"[GLOBAL]", "[PLANETS]", "[HOME SECTOR]", "[TERRITORIAL]", "[ATTACK]",
                                                 "[ADVANCEMENT]", "[SHIPS]", "[LOGGING]", "[MISCELLANEOUS]"}));
    // Holds because the default mode is a letter the writer accepts; with a refused one the file
    // would be a line short.
    EXPECT_EQ(keyLines, settingKeys().size());
    for (const char* line : {"DroppedFighterMode=OFFENSIVE", "DaysToRun=1234567", "TurnsPerDay=250", "MaxFightersToDrop=250",
                             "InitialPlanetCitadel=6", "AllowDestroyPlanets=N"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

// A list that is one value short is refused before the file is created, so no partial file is
// left. A directory that does not exist is reported through the result as well.
TEST_F(SettingsFileTest, WriterRefusesWhatItCannotWrite) {
    std::vector<std::string> values = editorDefaultValues();
    values.pop_back();
    EXPECT_FALSE(writeSettingsFile(file(), values));
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_FALSE(writeSettingsFile((dir.path / "missing" / "RAVUVADU.INI").string(), editorDefaultValues()));
}

// The editor keeps numbers in its own widths, and yes/no and mode letters as stored.
TEST_F(SettingsFileTest, EditorReadsInItsOwnWidths) {
    // The editor applies none of the batch reader's limits: AllowAllToPlay stays 9, a path of 90
    // characters is not cut, and PlanetCreationOdds keeps 300 where the batch reader holds 44. It
    // still narrows some keys, 300 to 44 for the armids and 70000 to 4464 for the turns. Yes/no
    // words shrink to their first letter, so TRUE is held as T.
    writeIni("[ATTACK]\r\nAllowPhotons=TRUE\r\nAllowMineDisruptors=YES\r\nAllowPortDestruction=\r\n"
             "[ADVANCEMENT]\r\nPlanetCreationOdds=300\r\nDroppedFighterMode=toll\r\nMaxFightersToDrop=1 000 000\r\n"
             "[HOME SECTOR]\r\nInitialHomeSectorArmids=300\r\n"
             "[MISCELLANEOUS]\r\nTurnsPerDay=70000\r\nAllowAllToPlay=9\r\nDaysToRun=r\r\n"
             "[GLOBAL]\r\nPathToTW=" + std::string(90, 'P') + "\r\n");
    // Starting from the defaults shows that a key missing from the file is overwritten and does
    // not keep its old value.
    std::vector<std::string> editor = editorDefaultValues();
    ASSERT_TRUE(readSettingsFileAsEditor(file(), editor));
    auto at = [&](const char* key) { return editor[static_cast<std::size_t>(settingIndex(key))]; };
    EXPECT_EQ(at("AllowPhotons"), "T");
    EXPECT_EQ(at("AllowMineDisruptors"), "Y");
    EXPECT_EQ(at("AllowPortDestruction"), "");
    EXPECT_EQ(at("PlanetCreationOdds"), "300");
    EXPECT_EQ(at("DroppedFighterMode"), "t");
    EXPECT_EQ(at("MaxFightersToDrop"), "1000000");
    EXPECT_EQ(at("InitialHomeSectorArmids"), "44");
    EXPECT_EQ(at("TurnsPerDay"), "4464");
    EXPECT_EQ(at("AllowAllToPlay"), "9");
    EXPECT_EQ(at("DaysToRun"), "r");
    EXPECT_EQ(at("PathToTW"), std::string(90, 'P'));
    EXPECT_EQ(at("InitialShipClass"), "0");  // missing
    EXPECT_EQ(at("KillMessages"), "");

    // When the file cannot be opened the caller's list must stay as it was. A list of the wrong
    // length also shows that it is not resized.
    std::vector<std::string> kept{"untouched"};
    EXPECT_FALSE(readSettingsFileAsEditor(file("MISSING.INI"), kept));
    EXPECT_EQ(kept, std::vector<std::string>{"untouched"});
}

}  // namespace
}  // namespace rv::test
