// Load and save of RAVUVADU.INI for the editor.
#include "core/settingsstore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "storage/filenames.h"
#include "frame/portable.h"
#include "settings/inifile.h"
#include "settings/settings.h"
#include "settings/settingstable.h"

namespace rv {

namespace {

// Anything at all under the name counts: a rename onto it would replace it.
bool nameTaken(const std::string& path) {
    std::error_code error;
    return std::filesystem::symlink_status(pathOf(path), error).type() != std::filesystem::file_type::not_found;
}

// The new file, made under the first free temporary name (never one that exists), its bytes
// forced to the disk before it takes the old file's place, so that a power cut during a save
// leaves the old settings or the new, never an empty file. Empty when it could not be made.
std::string writeNewFile(const std::string& directory, const std::string& text) {
    for (int n = 0; n < kNewSettingsNames; ++n) {
        const std::string path = directory + newSettingsName(n);
        const int fd = openNative(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return {};
        }
        bool ok = true;
        for (std::size_t at = 0; ok && at < text.size();) {
            const ssize_t put = ::write(fd, text.data() + at, text.size() - at);
            ok = put > 0;
            if (ok) at += static_cast<std::size_t>(put);
        }
        ok = ok && flushToDisk(fd) == 0;
        ok = ::close(fd) == 0 && ok;
        if (ok) return path;
        deleteName(path.c_str());
        return {};
    }
    return {};
}

// The old file's text; empty when there is none or it cannot be read.
std::string oldText(const std::string& path) {
    std::string text;
    if (std::FILE* f = openStreamNative(path.c_str(), "rb")) {
        char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, got);
        if (std::ferror(f)) text.clear();
        std::fclose(f);
    }
    return text;
}

// RAVUVADU.INI under the name it has in the directory (found without regard to case).
std::string settingsPath(const std::string& directory) {
    Storage storage;   // the real disk: the editor writes its files itself, outside any stored run
    return existingOrGivenName(storage, directory + kSettingsFileName);
}

}  // namespace

std::string newSettingsName(int n) {
    if (n <= 0) return kNewSettingsName;
    char name[16];
    std::snprintf(name, sizeof name, "RAVUVADU.N%02d", n % 100);
    return name;
}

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
    const std::string fresh = writeNewFile(directory, updatedSettingsText(oldText(current), values));
    if (fresh.empty()) return SaveResult::CannotCreate;
    std::string backup;
    if (nameTaken(current)) {
        const std::string candidate = directory + backupName(backupNumber(directory));
        // A backup name already in use is never overwritten; the old file then goes without one.
        if (!nameTaken(candidate) && replaceName(current.c_str(), candidate.c_str()) == 0) backup = candidate;
    }
    if (replaceName(fresh.c_str(), current.c_str()) != 0) {
        if (!backup.empty()) replaceName(backup.c_str(), current.c_str());
        deleteName(fresh.c_str());
        return SaveResult::CannotCreate;
    }
    return SaveResult::Saved;
}

}  // namespace rv
