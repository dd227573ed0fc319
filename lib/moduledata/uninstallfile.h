// RAVUVADU.UI: every sector whose nebula name the race replaced, with the name it had, so
// that the uninstaller can give the names back. One line per sector: the number right-aligned
// in four characters, then the old name, CR LF. The file is found without regard to case.
#pragma once
#include <cstdint>
#include <string>

#include "storage/textfile.h"

namespace rv {

inline constexpr const char* kUninstallFileName = "RAVUVADU.UI";

// The installer holds the file open for the whole installation.
struct UninstallFile {
    FileHandle fd;
    std::string path;
};
// Creates the file empty; false when it cannot be created.
bool startUninstallFile(Storage& storage, UninstallFile& f, const std::string& fileName = kUninstallFileName);
// Writes the sector's line to the held file and flushes it to disk; true when the whole line
// is on disk, false when it is not or the file is not open (the installer goes on without a
// file it could not create). A sector is converted only after its line is on disk: otherwise
// the uninstaller could not give it its name back.
bool recordConvertedSector(Storage& storage, UninstallFile& f, std::int32_t sector, const std::string& oldName);
// Opens the file for appending (creating it when missing), writes the line, flushes it to
// disk and closes it; true when all of that worked.
bool appendConvertedSector(Storage& storage, std::int32_t sector, const std::string& oldName,
                           const std::string& fileName = kUninstallFileName);
void closeUninstallFile(Storage& storage, UninstallFile& f);

// The line of one sector, without its line end (a line feed in the name is written as a blank).
std::string convertedSectorLine(std::int32_t sector, const std::string& oldName);

struct ConvertedSector {
    std::int32_t sector = 0;   // the first four characters as a whole number, 0 when not one
    std::string oldName;       // the rest of the line
};
ConvertedSector parseConvertedSector(const std::string& line);
// The old name as the console shows it: "*Unexplored Space*" for an empty one.
std::string shownOldName(const std::string& oldName);
// The old name as it goes back into the sector: empty when it starts with "*", so no
// placeholder text ever reaches a sector record; at most 41 characters.
std::string restoredNebulaName(const std::string& oldName);

// The uninstaller reads the file once, line by line (CR LF or LF ends).
struct UninstallReader {
    bool open = false;
    TextSource source;
    std::string path;
    bool readFailed = false;   // a line could not be read: what follows it is unknown
};
bool openUninstallFile(Storage& storage, UninstallReader& r, const std::string& fileName = kUninstallFileName);
// The next line; false at the end of the file, and when a read failed (readFailed says so).
bool readConvertedSector(UninstallReader& r, ConvertedSector& out);
void closeUninstallFile(UninstallReader& r);

}  // namespace rv
