// Loading the settings the editor holds and saving them with a numbered backup of the old file.
#pragma once
#include <string>
#include <vector>

namespace rv {

// The settings as the editor holds them: one text per key, in the settings table's order.
using EditorSettings = std::vector<std::string>;

// The new file's name until it is complete: the first of RAVUVADU.NEW, RAVUVADU.N01 ..
// RAVUVADU.N99 that no file holds, so that a file of the sysop's is never written over.
inline constexpr const char* kNewSettingsName = "RAVUVADU.NEW";
inline constexpr int kNewSettingsNames = 100;
std::string newSettingsName(int n);   // 0: RAVUVADU.NEW, then RAVUVADU.N01 and so on

// The backup name for n (0..999): "RAVUVADU.000" and so on.
std::string backupName(int n);
// The lowest n from 0 to 998 whose backup name is free in the directory, else 999.
int backupNumber(const std::string& directory);

// Reads RAVUVADU.INI from the directory ("" is the current one, else ending in "/").
// False, values untouched, when it does not open.
bool loadEditorSettings(const std::string& directory, EditorSettings& values);

enum class SaveResult { Saved, CannotCreate };

// Writes the new file under a name no file holds: the old RAVUVADU.INI with the values
// changed, its comments and the lines the editor does not know kept in place (the whole file
// when there is none). Then moves the old file to its backup name and the new one into place.
// When the new file cannot be written the old one stays where it was. When every backup name
// is taken the old file is replaced without a backup.
SaveResult saveEditorSettings(const std::string& directory, const EditorSettings& values);

}  // namespace rv
