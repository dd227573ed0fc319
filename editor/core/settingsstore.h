// Loading the settings the editor holds and saving them with a numbered backup of the old file.
#pragma once
#include <string>
#include <vector>

namespace rv {

// The settings as the editor holds them: one text per key, in the settings table's order.
using EditorSettings = std::vector<std::string>;

inline constexpr const char* kNewSettingsName = "RAVUVADU.NEW";   // the new file until it is complete

// The backup name for n (0..999): "RAVUVADU.000" and so on.
std::string backupName(int n);
// The lowest n from 0 to 998 whose backup name is free in the directory, else 999.
int backupNumber(const std::string& directory);

// Reads RAVUVADU.INI from the directory ("" is the current one, else ending in "/").
// False, values untouched, when it does not open.
bool loadEditorSettings(const std::string& directory, EditorSettings& values);

enum class SaveResult { Saved, CannotCreate };

// Writes the whole new file under a temporary name, then moves the old RAVUVADU.INI to its
// backup name and the new file into place. When the new file cannot be written the old one
// stays where it was. When every backup name is taken the old file is replaced without a backup.
SaveResult saveEditorSettings(const std::string& directory, const EditorSettings& values);

}  // namespace rv
