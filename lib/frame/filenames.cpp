#include "frame/filenames.h"

#include <dirent.h>
#include <strings.h>

#include <filesystem>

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
    const std::filesystem::path p(fileName);
    const std::string found = findNameIgnoringCase(p.parent_path().string(), p.filename().string());
    if (found.empty()) return fileName;
    return p.has_parent_path() ? (p.parent_path() / found).string() : found;
}

}  // namespace rv
