#include "frame/filenames.h"

#include <dirent.h>
#include <strings.h>

namespace rv {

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

std::string existingOrGivenName(const std::string& fileName) {
    const std::string found = findNameIgnoringCase("", fileName);
    return found.empty() ? fileName : found;
}

}  // namespace rv
