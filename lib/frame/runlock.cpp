/*
 * Keeps the handles of the locked directories in one list, which both lock calls add to and the
 * unlock call empties. Directories are compared by device and node, so two spellings of one path
 * take a single lock.
 */
#include "frame/runlock.h"

#include <vector>

#include "frame/portable.h"

namespace rv {

namespace {

std::vector<DirectoryHandle> held;

// Locks one directory; false when another process holds it.
bool holdDirectory(const std::string& directory) {
    DirectoryHandle dir;
    if (!openDirectory(directory.c_str(), dir)) return true;
    for (const DirectoryHandle& h : held)
        if (h.device == dir.device && h.node == dir.node) {
            closeDirectory(dir);
            return true;
        }
    if (!lockDirectory(dir)) {
        closeDirectory(dir);
        return false;
    }
    held.push_back(dir);
    return true;
}

}  // namespace

std::string lockRunDirectories(const std::string& workingDirectory, const std::string& gameDirectory) {
    for (const std::string& d : {workingDirectory, gameDirectory}) {
        if (holdDirectory(d)) continue;
        // The list is shared, so this gives back all locks held, those of earlier calls included.
        unlockRunDirectories();
        return d.empty() ? std::string(".") : d;
    }
    return {};
}

bool lockRunDirectory(const std::string& directory) { return holdDirectory(directory); }

void unlockRunDirectories() {
    for (DirectoryHandle& h : held) closeDirectory(h);
    held.clear();
}

}  // namespace rv
