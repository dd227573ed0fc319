#include "gamefiles.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "storage/filenames.h"
#include "settings/settingstable.h"

namespace rv {

namespace {

namespace fs = std::filesystem;

constexpr const char* kGameFiles[] = {"TWCFIG.DAT", "TWUSER.DAT", "TWSHIP.DAT", "TWPLAN.DAT", "TWSECT.DAT",
                                      "TWPORT.DAT", "TWCORP.DAT", "TWSMF.DAT",  "TWOPENG.DAT", "RAVUVADU.INI"};
constexpr const char* kInstallationFiles[] = {"RAVUVADU.DAT", "RAVUVADU.UI", "FEDSPACE.DAT", "0&9PORTS.DAT",
                                              "MAXHOPS.DAT"};

bool writeBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

template <typename Record>
std::vector<std::uint8_t> bytesOf(const std::vector<Record>& records) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(records.size() * Record::size);
    for (const Record& r : records) bytes.insert(bytes.end(), r.bytes.begin(), r.bytes.end());
    return bytes;
}

template <typename Record>
std::vector<std::uint8_t> bytesOf(const Record& record) {
    return {record.bytes.begin(), record.bytes.end()};
}

bool removeFound(const std::string& directory, const char* name, std::string& error) {
    int lookup = 0;
    const std::string found = findNameIgnoringCase(directory, name, lookup);
    if (lookup != 0) error = "cannot list " + directory + ": " + std::strerror(lookup);
    if (found.empty()) return lookup == 0;
    std::error_code ec;
    fs::remove(fs::path(directory) / found, ec);
    if (ec) error = "cannot remove " + (fs::path(directory) / found).string() + ": " + ec.message();
    return !ec;
}

}  // namespace

std::vector<std::string> existingGameFiles(const std::string& directory) {
    std::vector<std::string> found;
    for (const char* name : kGameFiles) {
        int lookup = 0;   // a directory that cannot be listed: writing into it says what fails
        const std::string f = findNameIgnoringCase(directory, name, lookup);
        if (!f.empty()) found.push_back(f);
    }
    return found;
}

bool clearDirectory(const std::string& directory, std::string& error) {
    for (const char* name : kGameFiles)
        if (!removeFound(directory, name, error)) return false;
    for (const char* name : kInstallationFiles)
        if (!removeFound(directory, name, error)) return false;
    return true;
}

bool writeGameDirectory(const Universe& u, const std::string& directory, const std::string& pathToTW,
                        std::string& error) {
    const fs::path dir(directory);
    const std::pair<const char*, std::vector<std::uint8_t>> files[] = {
        {"TWCFIG.DAT", bytesOf(u.config)},   {"TWUSER.DAT", bytesOf(u.users)},
        {"TWSHIP.DAT", bytesOf(u.ships)},    {"TWPLAN.DAT", bytesOf(u.planets)},
        {"TWSECT.DAT", bytesOf(u.sectors)},  {"TWPORT.DAT", bytesOf(u.ports)},
        {"TWCORP.DAT", bytesOf(u.corps)},    {"TWSMF.DAT", bytesOf(u.messagePlaceholder)},
        {"TWOPENG.DAT", {}}};
    for (const auto& [name, bytes] : files) {
        if (!writeBytes(dir / name, bytes)) {
            error = "cannot write " + (dir / name).string();
            return false;
        }
    }
    std::vector<std::string> settings = editorDefaultValues();
    settings[static_cast<std::size_t>(settingIndex("PathToTW"))] = pathToTW;
    if (!writeSettingsFile((dir / "RAVUVADU.INI").string(), settings)) {
        error = "cannot write " + (dir / "RAVUVADU.INI").string();
        return false;
    }
    return true;
}

}  // namespace rv
