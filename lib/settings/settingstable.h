// Every key of RAVUVADU.INI in file order: its section and kind, the record field it fills,
// its widths, the range the editor accepts and what the batch reader does outside it, the
// built-in value and the editor's default. The batch reader, the editor, the file writer and
// the tests all walk this one table.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "settings/settings.h"

namespace rv {

enum class SettingKind : std::uint8_t {
    Text,         // kept as written, cut to its width
    Number,       // a whole number (blanks inside ignored), kept in the low bits of its width
    YesNo,        // set by TRUE, YES, Y, 1 or ON in any case, clear for anything else
    FighterMode,  // OFFENSIVE, DEFENSIVE or TOLL: the first letter as written, else unchanged
    Days,         // weekday digits, 1 Sunday to 7 Saturday, or "R" for an even chance
};

// What the batch reader does with a number outside the key's range.
enum class OutsideRange : std::uint8_t {
    Kept,      // nothing: only the editor keeps to the range
    BuiltIn,   // takes the built-in value (a number that indexes a table)
    Maximum,   // a number above the range is taken as the maximum
};

using SettingField = std::variant<std::string Settings::*, std::int32_t Settings::*, std::uint16_t Settings::*,
                                  std::uint8_t Settings::*, bool Settings::*, FighterMode Settings::*>;

struct SettingKey {
    const char* section;
    const char* key;              // also the name of its field in Settings
    SettingField field;
    SettingKind kind;
    int width;                    // number: bits the batch programs keep (8, 16, 32); else characters
    int editorWidth;              // number: bits the editor keeps (8 and 16 unsigned, 32 signed);
                                  // else the editor field's length (0: no field)
    const char* builtIn;          // what a batch program keeps when the file does not open
    const char* editorDefault;    // what the editor starts from when no file exists
    std::int32_t minimum = 0;     // number: the range the editor accepts
    std::int32_t maximum = 0;
    OutsideRange outside = OutsideRange::Kept;
    bool Settings::* dayFlag = nullptr;   // days: the flag set when the list names today
};
// Values, built-in and default alike, are texts as the editor holds them: numbers in decimal,
// "Y" or "N", the mode letter, the day digits.

// The keys in the order the editor writes them.
std::span<const SettingKey> settingKeys();
// Position of a key in settingKeys() (exact spelling), -1 when there is none.
int settingIndex(const std::string& key);

// The number a batch program keeps for a value of a number key: converted, cut to the key's
// width and, where the table says so, replaced when it is outside the range.
std::int32_t batchNumber(const SettingKey& key, const std::string& value);

// The editor's start values, one text per key in table order.
std::vector<std::string> editorDefaultValues();

// Reads every key the way the editor holds it: numbers converted and kept in the editor's
// width, written back as decimal text ("0" when missing); yes/no keys and DroppedFighterMode
// keep only their first character as stored; texts whole. False, values untouched, when the
// file does not open.
bool readSettingsFileAsEditor(const std::string& fileName, std::vector<std::string>& values);

// A value as the editor holds it, from the text read for the key: numbers converted and kept
// in the editor's width, yes/no keys and DroppedFighterMode their first character.
std::string editorHeldValue(const SettingKey& key, const std::string& raw);
// The text written for a value the editor holds: OFFENSIVE, DEFENSIVE or TOLL for the mode's
// letter (nothing for any other letter: the line is not written), else the value itself.
std::optional<std::string> writtenValue(const SettingKey& key, const std::string& held);

// The text of the settings file after a save of the values (one per key in table order) over
// the file's old text: every line stays where it was, comments and lines it does not know
// included; a key's line changes only when the value held differs from what it reads, and
// then only after its "="; a key the file lacks is added at the end of its section (a section
// it lacks, at the end of the file), or right after the header when another line would be
// read for it. Over an empty text: the whole file, as writeSettingsFile writes it.
std::string updatedSettingsText(const std::string& oldText, const std::vector<std::string>& valuesInTableOrder);

// Writes the whole file from one value text per key in table order: a section header before
// the first key of each section, every key on its line. DroppedFighterMode is written as
// OFFENSIVE, DEFENSIVE or TOLL from its letter O, D, T, and left out for any other letter.
// False when the file cannot be created or written, or the values do not match the table.
bool writeSettingsFile(const std::string& fileName, const std::vector<std::string>& valuesInTableOrder);

}  // namespace rv
