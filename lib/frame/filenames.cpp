/*
 * Finds names on disk without regard to letter case, so that TWSECT.DAT also reaches twsect.dat.
 * The two path functions look names up through the same directory scan, one for the last part of a
 * path only, the other part by part from the left. Both hand back the path as given when a part
 * has no match.
 */
#include "frame/filenames.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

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
        // Kept only until an exact match turns up; among several others, the first in readdir's
        // order, which is not sorted, stays.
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

namespace {

bool isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string existingDirectoryPath(const std::string& path) {
    if (path.empty() || isDirectory(path)) return path;
    // Stays empty or ends in "/", so that names append directly: /srv/TW2 grows as "/", "/srv/",
    // "/srv/tw2/".
    std::string found = path.front() == '/' ? "/" : "";
    std::size_t start = found.size();
    while (start < path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        if (part == "." || part == "..") {
            found += part + "/";
            continue;
        }
        const std::string name = findNameIgnoringCase(found, part);
        if (name.empty() || !isDirectory(found + name)) return path;
        found += name + "/";
    }
    // Drops the added slash again unless the caller's path ended in one.
    if (path.back() != '/' && !found.empty() && found != "/") found.pop_back();
    return found;
}

}  // namespace rv
