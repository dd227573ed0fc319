// Load and save of RAVUVADU.INI for the editor.
#include "core/settingsstore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "frame/filenames.h"
#include "settings/inifile.h"
#include "settings/settings.h"
#include "settings/settingstable.h"

namespace rv {

namespace {

// Anything at all under the name counts: a rename onto it would replace it.
bool nameTaken(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

// Forces the new file's bytes to the disk before it takes the old file's place, so a power
// cut during a save leaves the old settings or the new, never an empty file.
bool syncToDisk(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// RAVUVADU.INI under the name it has in the directory (found without regard to case).
std::string settingsPath(const std::string& directory) {
    return existingOrGivenName(directory + kSettingsFileName);
}

}  // namespace

std::string backupName(int n) {
    char name[16];
    std::snprintf(name, sizeof name, "RAVUVADU.%03d", n % 1000);
    return name;
}

int backupNumber(const std::string& directory) {
    for (int n = 0; n <= 998; ++n)
        if (!nameTaken(directory + backupName(n))) return n;
    return 999;
}

bool loadEditorSettings(const std::string& directory, EditorSettings& values) {
    return readSettingsFileAsEditor(settingsPath(directory), values);
}

SaveResult saveEditorSettings(const std::string& directory, const EditorSettings& values) {
    const std::string current = settingsPath(directory);
    const std::string fresh = directory + kNewSettingsName;
    if (!writeSettingsFile(fresh, values) || !syncToDisk(fresh)) {
        std::remove(fresh.c_str());
        return SaveResult::CannotCreate;
    }
    std::string backup;
    if (nameTaken(current)) {
        const std::string candidate = directory + backupName(backupNumber(directory));
        // A backup name already in use is never overwritten; the old file then goes without one.
        if (!nameTaken(candidate) && std::rename(current.c_str(), candidate.c_str()) == 0) backup = candidate;
    }
    if (std::rename(fresh.c_str(), current.c_str()) != 0) {
        if (!backup.empty()) std::rename(backup.c_str(), current.c_str());
        std::remove(fresh.c_str());
        return SaveResult::CannotCreate;
    }
    return SaveResult::Saved;
}

}  // namespace rv
