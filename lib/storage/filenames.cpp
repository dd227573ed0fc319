/*
 * Finds files by name regardless of case, joining two views: the names the disk lists and what the
 * run's store says it has created or deleted. findNameIgnoringCase does the matching for a single
 * directory; existingOrGivenName applies it to the last part of a path, and existingDirectoryPath
 * to one part after another. A failed lookup is thrown as NameLookupFailure, so that it is not
 * mistaken for an absent file.
 */
#include "storage/filenames.h"

#include <strings.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "storage/disk.h"
#include "storage/fileops.h"
#include "storage/listings.h"
#include "storage/store.h"
#include "frame/portable.h"

namespace rv {

namespace {

// Whether a name the directory holds is still there for the run (it may have deleted it).
bool stillThere(const Storage& storage, const std::string& directory, const std::string& name) {
    // Without an answer from the store, the directory's listing is believed.
    bool known = false;
    const bool exists = storedExistence(storage, textOf(pathOf(directory) / name), known);
    return !known || exists;
}

}  // namespace

std::string findNameIgnoringCase(Storage& storage, const std::string& directory, const std::string& fileName) {
    // The directory's names, then those the run has created and not yet written.
    std::vector<std::string> names;
    // A missing directory counts as an empty one, since the store may still add names to it below.
    if (!listDirectoryOnce(storage, directory, names) && errno != ENOENT)
        throw NameLookupFailure{textOf(pathOf(directory) / pathOf(fileName)), errno};
    for (std::string& name : storedNamesIn(storage, directory)) names.push_back(std::move(name));
    std::string found;
    for (const std::string& name : names) {
        const bool exact = name == fileName;
        // The first match in another case is kept, yet the loop goes on for an exact one. Looking
        // for twuser.dat among TWUSER.DAT, Twuser.Dat and twuser.dat keeps the first, skips the
        // second and returns the third.
        if (!exact && (!found.empty() || strcasecmp(name.c_str(), fileName.c_str()) != 0)) continue;
        if (!stillThere(storage, directory, name)) continue;
        if (exact) return fileName;  // an exact match always wins
        found = name;
    }
    return found;
}

std::string findNameIgnoringCase(Storage& storage, const std::string& directory, const std::string& fileName, int& error) {
    error = 0;
    try {
        return findNameIgnoringCase(storage, directory, fileName);
    } catch (const NameLookupFailure& failure) {
        error = failure.error;
        return {};
    }
}

std::string existingOrGivenName(Storage& storage, const std::string& fileName) {
    const std::filesystem::path p = pathOf(fileName);
    const std::string found = findNameIgnoringCase(storage, textOf(p.parent_path()), textOf(p.filename()));
    if (found.empty()) return fileName;
    return p.has_parent_path() ? textOf(p.parent_path() / found) : found;
}

namespace {

bool isDirectory(Storage& storage, const std::string& path) {
    struct stat st {};
    return storage.disk->stat(path, st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string existingDirectoryPath(Storage& storage, const std::string& path) {
    if (path.empty() || isDirectory(storage, path)) return path;
    // Holds the part resolved so far, ending in "/" once it has any. With games/TW on the disk,
    // GAMES/tw grows from "" to "games/" to "games/TW/", and the last slash is dropped at the end.
    std::string found = path.front() == '/' ? "/" : "";
    std::size_t start = found.size();
    while (start < path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        // Taken as written, because listings leave these two names out and a search would not find
        // them.
        if (part == "." || part == "..") {
            found += part + "/";
            continue;
        }
        const std::string name = findNameIgnoringCase(storage, found, part);
        if (name.empty() || !isDirectory(storage, found + name)) return path;
        found += name + "/";
    }
    if (path.back() != '/' && !found.empty() && found != "/") found.pop_back();
    return found;
}

bool fileExists(Storage& storage, const std::string& name) {
    const std::string cut = name.substr(0, 79);
    if (cut.find_first_not_of(' ') == std::string::npos) return false;
    bool known = false;
    const bool stored = storedExistence(storage, cut, known);
    if (known) return stored;
    struct stat info {};
    if (statFile(storage, cut, info) == 0) return S_ISREG(info.st_mode);
    // ENOTDIR means that a part of the path is not a directory, so the file cannot exist either.
    if (errno != ENOENT && errno != ENOTDIR) throw NameLookupFailure{cut, errno};
    return false;
}

}  // namespace rv
