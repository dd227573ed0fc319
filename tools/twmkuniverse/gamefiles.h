// Writing a generated universe into a game directory, and what the directory already holds.
#pragma once
#include <string>
#include <vector>

#include "universe.h"

namespace rv {

// The game files and the settings file already in the directory, under their own names.
std::vector<std::string> existingGameFiles(const std::string& directory);

// Removes the game files and settings file found there and the files an earlier
// installation of the race left (module data, uninstall file, lane files); false with a
// message when one cannot be removed.
bool clearDirectory(const std::string& directory, std::string& error);

// Writes every game file and a RAVUVADU.INI with the editor's default values whose PathToTW
// is `pathToTW`; false with a message naming the file that could not be written.
bool writeGameDirectory(const Universe& universe, const std::string& directory, const std::string& pathToTW,
                        std::string& error);

}  // namespace rv
