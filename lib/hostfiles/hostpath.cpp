#include "hostfiles/hostpath.h"

#include <dirent.h>
#include <strings.h>

#include <algorithm>
#include <cctype>

namespace rv {

std::string normaliseGamePath(const std::string& pathToTW) {
    std::string path = pathToTW;
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.empty()) return path;
    if (path.back() != '/') path += '/';
    if (path.size() > 79) path.resize(79);
    return path;
}

std::string findNameIgnoringCase(const std::string& directory, const std::string& fileName) {
    DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
    if (dir == nullptr) return {};
    std::string found;
    while (dirent* entry = readdir(dir)) {
        if (std::string(entry->d_name) == fileName) {  // an exact match always wins
            found = fileName;
            break;
        }
        if (found.empty() && strcasecmp(entry->d_name, fileName.c_str()) == 0) found = entry->d_name;
    }
    closedir(dir);
    return found;
}

namespace {

std::string lowerCase(std::string t) {
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t;
}

// The case in which the game's own files are stored: lower when the configuration file is.
bool gameFilesAreLowerCase(const std::string& directory) {
    std::string config = findNameIgnoringCase(directory, "TWCFIG.DAT");
    return !config.empty() && config == lowerCase(config);
}

}  // namespace

std::string gameFilePath(const std::string& directory, const std::string& fileName) {
    std::string existing = findNameIgnoringCase(directory, fileName);
    if (!existing.empty()) return directory + existing;
    return directory + (gameFilesAreLowerCase(directory) ? lowerCase(fileName) : fileName);
}

}  // namespace rv
