// Every key of RAVUVADU.INI in file order, with what the editor needs to hold, read and
// write it. The writer and the editor walk this one table.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace rv {

enum class SettingKind : std::uint8_t { Text, Number, YesNo, Special };

struct SettingKey {
    const char* section;
    const char* key;
    SettingKind kind;
    int width;                 // number: bits the batch programs keep (8, 16, 32); else characters
    int editorWidth;           // number: bits the editor keeps (8 and 16 unsigned, 32 signed);
                               // else the editor field's length (0: no field)
    const char* editorDefault; // the value the editor starts from when no file exists
};

// The keys in the order the editor writes them.
std::span<const SettingKey> settingKeys();
// Position of a key in settingKeys() (exact spelling), -1 when there is none.
int settingIndex(const std::string& key);

// The editor's start values, one text per key in table order.
std::vector<std::string> editorDefaultValues();

// Reads every key the way the editor holds it: numbers converted and kept in the editor's
// width, written back as decimal text ("0" when missing); yes/no keys and DroppedFighterMode
// keep only their first character as stored; texts whole. False, values untouched, when the
// file does not open.
bool readSettingsFileAsEditor(const std::string& fileName, std::vector<std::string>& values);

// Writes the whole file from one value text per key in table order: a section header before
// the first key of each section, every key on its line. DroppedFighterMode is written as
// OFFENSIVE, DEFENSIVE or TOLL from its letter O, D, T, and left out for any other letter.
// False when the file cannot be created or written, or the values do not match the table.
bool writeSettingsFile(const std::string& fileName, const std::vector<std::string>& valuesInTableOrder);

}  // namespace rv
