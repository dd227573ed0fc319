/*
 * Turns PathToTW and bare file names into paths that match the disk, where case may matter. The
 * directory is normalised and looked up first; gameFilePath then joins directory and name as they
 * are, so the directory must bring its own separator.
 */
#include "hostfiles/hostpath.h"

#include <algorithm>
#include <cctype>

namespace rv {

std::string normaliseGamePath(const std::string& pathToTW) {
    std::string path = pathToTW;
    std::replace(path.begin(), path.end(), '\\', '/');
    // Returns before back(), which is undefined on an empty string.
    if (path.empty()) return path;
    if (path.back() != '/') path += '/';
    if (path.size() > 79) path.resize(79);
    return path;
}

std::string gameDirectoryPath(Storage& storage, const std::string& pathToTW) {
    return existingDirectoryPath(storage, normaliseGamePath(pathToTW));
}

namespace {

std::string lowerCase(std::string t) {
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t;
}

// The case in which the game's own files are stored: lower when the configuration file is.
bool gameFilesAreLowerCase(Storage& storage, const std::string& directory) {
    // A configuration file that is not found counts as not lower case, so new names keep their
    // given case.
    std::string config = findNameIgnoringCase(storage, directory, "TWCFIG.DAT");
    return !config.empty() && config == lowerCase(config);
}

}  // namespace

std::string gameFilePath(Storage& storage, const std::string& directory, const std::string& fileName) {
    std::string existing = findNameIgnoringCase(storage, directory, fileName);
    if (!existing.empty()) return directory + existing;
    return directory + (gameFilesAreLowerCase(storage, directory) ? lowerCase(fileName) : fileName);
}

}  // namespace rv
