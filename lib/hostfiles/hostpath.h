// Where the game's files are: PathToTW normalised, and names found without regard to case.
#pragma once
#include <string>

#include "storage/filenames.h"

namespace rv {

// PathToTW with "\" read as "/", a trailing separator appended and the result cut to 79
// characters; empty stays empty (the current directory).
std::string normaliseGamePath(const std::string& pathToTW);

// The game's data directory that PathToTW names: normalised, its directories found without
// regard to case when the path does not exist as written.
std::string gameDirectoryPath(Storage& storage, const std::string& pathToTW);

// The full name of a game file: the directory (normalised) followed by the name of the file
// that exists there under any case; when none exists, the name in the case of the game's
// other files (lower case when TWCFIG.DAT is there as twcfig.dat), for creating it.
std::string gameFilePath(Storage& storage, const std::string& directory, const std::string& fileName);


}  // namespace rv
