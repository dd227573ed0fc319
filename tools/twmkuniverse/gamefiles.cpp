/*
 * Writes a generated universe to disk as the nine game files and a settings file, and finds or
 * removes such files already in a directory. Finding and removing ignore the case of names,
 * whereas writing uses fixed upper-case names and neither clears nor creates the directory.
 * Functions that can fail stop at the first failure, leave their message in `error`, and do not
 * undo what was already done.
 */
#include "gamefiles.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "storage/filenames.h"
#include "frame/portable.h"
#include "hostfiles/recordkinds.h"
#include "settings/settings.h"
#include "settings/settingstable.h"

namespace rv {

namespace {

namespace fs = std::filesystem;

// Removed by clearDirectory along with the game files, but not listed by existingGameFiles.
constexpr const char* kInstallationFiles[] = {"RAVUVADU.DAT", "RAVUVADU.UI", "FEDSPACE.DAT", "0&9PORTS.DAT",
                                              "MAXHOPS.DAT"};

bool writeBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing first flushes the buffer, so a write that fails only then, as on a full disk, still
    // shows in the returned state.
    out.close();
    return static_cast<bool>(out);
}

// Joins the raw bytes of the records with nothing between them, so record k starts at k *
// Record::size.
template <typename Record>
std::vector<std::uint8_t> bytesOf(const std::vector<Record>& records) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(records.size() * Record::size);
    for (const Record& r : records) bytes.insert(bytes.end(), r.bytes.begin(), r.bytes.end());
    return bytes;
}

// For a single record. A vector matches this template too, but the one above is more specialised
// and is chosen for it.
template <typename Record>
std::vector<std::uint8_t> bytesOf(const Record& record) {
    return {record.bytes.begin(), record.bytes.end()};
}

// A file that does not exist counts as removed; false means that the directory could not be listed
// or the file could not be deleted.
bool removeFound(const std::string& directory, const char* name, std::string& error) {
    Storage storage;   // the real disk
    int lookup = 0;
    const std::string found = findNameIgnoringCase(storage, directory, name, lookup);
    if (lookup != 0) error = "cannot list " + directory + ": " + std::strerror(lookup);
    // An empty name means either that there is no such file or that the listing failed; `lookup`
    // tells the two apart.
    if (found.empty()) return lookup == 0;
    std::error_code ec;
    fs::remove(pathOf(directory) / found, ec);
    if (ec) error = "cannot remove " + textOf(pathOf(directory) / found) + ": " + ec.message();
    return !ec;
}

}  // namespace

std::vector<std::string> existingGameFiles(const std::string& directory) {
    Storage storage;   // the real disk
    std::vector<std::string> found;
    for (const GameFileKind& kind : gameFileKinds()) {
        const std::string f = findNameIgnoringCase(storage, directory, kind.fileName);
        if (!f.empty()) found.push_back(f);
    }
    const std::string settings = findNameIgnoringCase(storage, directory, kSettingsFileName);
    if (!settings.empty()) found.push_back(settings);
    return found;
}

bool clearDirectory(const std::string& directory, std::string& error) {
    for (const GameFileKind& kind : gameFileKinds())
        if (!removeFound(directory, kind.fileName, error)) return false;
    if (!removeFound(directory, kSettingsFileName, error)) return false;
    for (const char* name : kInstallationFiles)
        if (!removeFound(directory, name, error)) return false;
    return true;
}

bool writeGameDirectory(const Universe& u, const std::string& directory, const std::string& pathToTW,
                        std::string& error) {
    const fs::path dir = pathOf(directory);
    // TWOPENG gets no bytes and is written as an empty file, which replaces the content of any
    // file of that name.
    const std::pair<const char*, std::vector<std::uint8_t>> files[] = {
        {"TWCFIG.DAT", bytesOf(u.config)},   {"TWUSER.DAT", bytesOf(u.users)},
        {"TWSHIP.DAT", bytesOf(u.ships)},    {"TWPLAN.DAT", bytesOf(u.planets)},
        {"TWSECT.DAT", bytesOf(u.sectors)},  {"TWPORT.DAT", bytesOf(u.ports)},
        {"TWCORP.DAT", bytesOf(u.corps)},    {"TWSMF.DAT", bytesOf(u.messagePlaceholder)},
        {"TWOPENG.DAT", {}}};
    for (const auto& [name, bytes] : files) {
        if (!writeBytes(dir / name, bytes)) {
            error = "cannot write " + textOf(dir / name);
            return false;
        }
    }
    // Every setting takes the editor's default, apart from PathToTW, which is replaced by the
    // caller's path.
    std::vector<std::string> settings = editorDefaultValues();
    settings[static_cast<std::size_t>(settingIndex("PathToTW"))] = pathToTW;
    if (!writeSettingsFile(textOf(dir / "RAVUVADU.INI"), settings)) {
        error = "cannot write " + textOf(dir / "RAVUVADU.INI");
        return false;
    }
    return true;
}

}  // namespace rv
