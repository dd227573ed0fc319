#include "moduledata/uninstallfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "frame/text.h"
#include "hostfiles/sectorrecord.h"
#include "frame/filenames.h"

namespace rv {

namespace {

constexpr std::size_t kNumberColumns = 4;

// One write of the whole line, so an interrupted run never leaves half a line behind.
void writeLineTo(int fd, std::int32_t sector, const std::string& oldName) {
    const std::string line = convertedSectorLine(sector, oldName) + "\r\n";
    [[maybe_unused]] ssize_t put = ::write(fd, line.data(), line.size());
}

}  // namespace

bool startUninstallFile(UninstallFile& f, const std::string& fileName) {
    f.fd = ::open(existingOrGivenName(fileName).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    return f.fd >= 0;
}

void recordConvertedSector(UninstallFile& f, std::int32_t sector, const std::string& oldName) {
    if (f.fd >= 0) writeLineTo(f.fd, sector, oldName);
}

bool recordConvertedSector(std::int32_t sector, const std::string& oldName, const std::string& fileName) {
    const int fd = ::open(existingOrGivenName(fileName).c_str(), O_WRONLY | O_APPEND);
    if (fd < 0) return false;
    writeLineTo(fd, sector, oldName);
    ::close(fd);
    return true;
}

void closeUninstallFile(UninstallFile& f) {
    if (f.fd >= 0) ::close(f.fd);
    f.fd = -1;
}

std::string convertedSectorLine(std::int32_t sector, const std::string& oldName) {
    // A line feed inside a damaged name would split the line, and the uninstaller would take
    // the rest for a sector of its own: it is written as a blank.
    std::string name = oldName;
    std::replace(name.begin(), name.end(), '\n', ' ');
    return numberText(sector, static_cast<int>(kNumberColumns)) + name;
}

ConvertedSector parseConvertedSector(const std::string& line) {
    ConvertedSector c;
    c.sector = textToNumber(line.substr(0, kNumberColumns));
    if (line.size() > kNumberColumns) c.oldName = line.substr(kNumberColumns);
    return c;
}

std::string shownOldName(const std::string& oldName) {
    return oldName.empty() ? std::string("*Unexplored Space*") : oldName;
}

std::string restoredNebulaName(const std::string& oldName) {
    if (!oldName.empty() && oldName.front() == '*') return {};
    return oldName.substr(0, SectorLayout::nebula.count);
}

bool openUninstallFile(UninstallReader& r, const std::string& fileName) {
    r.file = std::fopen(existingOrGivenName(fileName).c_str(), "rb");
    return r.file != nullptr;
}

bool readConvertedSector(UninstallReader& r, ConvertedSector& out) {
    if (r.file == nullptr) return false;
    std::string line;
    int ch = 0;
    while ((ch = std::fgetc(r.file)) != EOF && ch != '\n') line += static_cast<char>(ch);
    if (ch == EOF && line.empty()) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out = parseConvertedSector(line);
    return true;
}

void closeUninstallFile(UninstallReader& r) {
    if (r.file != nullptr) std::fclose(r.file);
    r.file = nullptr;
}

}  // namespace rv
