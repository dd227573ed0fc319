// Files found without regard to case, as a game or module copied from DOS or run under a DOS
// emulator may hold TWUSER.DAT or twuser.dat; a file that exists is used under its own name.
#pragma once
#include <string>

#include "frame/failure.h"
#include "storage/storage.h"

namespace rv {


// The name of `fileName` inside `directory` ("" for the current one) as it exists there, found
// without regard to case (an exact match wins); empty when no such file exists.
std::string findNameIgnoringCase(Storage& storage, const std::string& directory, const std::string& fileName);
// The same for a tool, which says what failed in its own words: empty with `error` the errno
// when the directory could not be listed, 0 when the file is simply not there.
std::string findNameIgnoringCase(Storage& storage, const std::string& directory, const std::string& fileName, int& error);

// The existing file that matches `fileName` (a name in the current directory, or a path whose
// last part is matched) without regard to case; `fileName` itself when none exists, for
// creating it.
std::string existingOrGivenName(Storage& storage, const std::string& fileName);

// A directory path as it exists on the disk: the path itself when it names a directory;
// otherwise each of its directories is found without regard to case (an exact match first),
// as a path written on DOS may not match the case of the names on the disk. The path as
// given when some directory of it is not there under any case. A trailing "/" is kept.
std::string existingDirectoryPath(Storage& storage, const std::string& path);

// True when a regular file of that name (its first 79 characters, as DOS names went) exists, as
// the run sees it: a file it created or deleted counts as such. A look that fails otherwise than
// for absence raises NameLookupFailure.
bool fileExists(Storage& storage, const std::string& name);

}  // namespace rv
