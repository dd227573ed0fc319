/*
 * Keeps a text list of sector numbers and names, one line each with a fixed-width number in front.
 * The held handle and the open-append-close call share writeLineTo, so both give the same line and
 * the same flush. Reading loads the whole text at opening, then parses one line per call until the
 * text ends.
 */
#include "moduledata/uninstallfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include "storage/fileops.h"
#include "frame/text.h"
#include "hostfiles/sectorrecord.h"
#include "storage/filenames.h"

namespace rv {

namespace {

// Writer and parser share this width: with 4, sector 12 and the name Old are written as two
// blanks, 12 and Old, and the parser splits them at the same place.
constexpr std::size_t kNumberColumns = 4;

// One write of the whole line, so an interrupted run never leaves half a line behind, then
// the flush to disk; true when both worked.
bool writeLineTo(Storage& storage, FileHandle fd, std::int32_t sector, const std::string& oldName, const std::string& path) {
    const std::string line = convertedSectorLine(sector, oldName) + "\r\n";
    const ssize_t put = writeFileData(storage, fd, line.data(), line.size(), path);
    if (put != static_cast<ssize_t>(line.size())) return false;
    return syncFile(storage, fd, path) == 0;
}

}  // namespace

// Empties an existing list, unlike appendConvertedSector, which keeps the lines already there.
bool startUninstallFile(Storage& storage, UninstallFile& f, const std::string& fileName) {
    f.path = existingOrGivenName(storage, fileName);
    f.fd = openFile(storage, f.path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    return f.fd.isOpen();
}

bool recordConvertedSector(Storage& storage, UninstallFile& f, std::int32_t sector, const std::string& oldName) {
    return f.fd.isOpen() && writeLineTo(storage, f.fd, sector, oldName, f.path);
}

bool appendConvertedSector(Storage& storage, std::int32_t sector, const std::string& oldName, const std::string& fileName) {
    const std::string path = existingOrGivenName(storage, fileName);
    const FileHandle fd = openFile(storage, path, O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (!fd.isOpen()) return false;
    const bool written = writeLineTo(storage, fd, sector, oldName, path);
    // The close stands first in the condition, so it also happens after a failed write.
    return closeFile(storage, fd, path) == 0 && written;
}

void closeUninstallFile(Storage& storage, UninstallFile& f) {
    if (f.fd.isOpen()) closeFile(storage, f.fd, f.path);
    // After this a second close does nothing and recordConvertedSector returns false.
    f.fd = {};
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
    // The test is needed because substr throws when it starts past the end; a line of four
    // characters or fewer has an empty name.
    if (line.size() > kNumberColumns) c.oldName = line.substr(kNumberColumns);
    return c;
}

std::string shownOldName(const std::string& oldName) {
    return oldName.empty() ? std::string("*Unexplored Space*") : oldName;
}

std::string restoredNebulaName(const std::string& oldName) {
    // This also catches the text shownOldName gives for an empty name, so that one turns back into
    // an empty name.
    if (!oldName.empty() && oldName.front() == '*') return {};
    return oldName.substr(0, SectorLayout::nebula.count);
}

bool openUninstallFile(Storage& storage, UninstallReader& r, const std::string& fileName) {
    r.path = existingOrGivenName(storage, fileName);
    const TextLoad load = loadTextFile(storage, r.path, r.source.text);
    // Starts at the first line even when the reader has been used before.
    r.source.at = 0;
    // A failed read still counts as open, so the caller can tell it from a missing file by
    // readFailed.
    r.open = load != TextLoad::NotOpened;
    r.readFailed = load == TextLoad::ReadFailed;
    return r.open;
}

bool readConvertedSector(UninstallReader& r, ConvertedSector& out) {
    // After a failed read no line is handed out, not even one loaded before the failure.
    if (!r.open || r.readFailed) return false;
    std::string line;
    if (!readTextLine(r.source, line)) return false;
    // Reached only with a line in hand: at the end of the text out keeps its previous value.
    out = parseConvertedSector(line);
    return true;
}

void closeUninstallFile(UninstallReader& r) {
    r.open = false;
    // Drops the loaded text but leaves readFailed as it was, so it can still be checked after
    // closing.
    r.source = {};
}

}  // namespace rv
