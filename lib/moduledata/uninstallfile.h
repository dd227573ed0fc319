// RAVUVADU.UI: every sector whose nebula name the race replaced, with the name it had, so
// that the uninstaller can give the names back. One line per sector: the number right-aligned
// in four characters, then the old name, CR LF. The file is found without regard to case.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

namespace rv {

inline constexpr const char* kUninstallFileName = "RAVUVADU.UI";

// The installer holds the file open for the whole installation.
struct UninstallFile {
    int fd = -1;
};
// Creates the file empty; false when it cannot be created.
bool startUninstallFile(UninstallFile& f, const std::string& fileName = kUninstallFileName);
// Writes the sector's line to the held file; nothing when the file is not open.
void recordConvertedSector(UninstallFile& f, std::int32_t sector, const std::string& oldName);
// Opens the existing file for appending, writes the line and closes it; false (and nothing
// written) when the file cannot be opened, a missing one included.
bool recordConvertedSector(std::int32_t sector, const std::string& oldName,
                           const std::string& fileName = kUninstallFileName);
void closeUninstallFile(UninstallFile& f);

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
    std::FILE* file = nullptr;
};
bool openUninstallFile(UninstallReader& r, const std::string& fileName = kUninstallFileName);
// The next line; false at the end of the file.
bool readConvertedSector(UninstallReader& r, ConvertedSector& out);
void closeUninstallFile(UninstallReader& r);

}  // namespace rv
