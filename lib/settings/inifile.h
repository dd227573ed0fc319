// The section/key lookup over a settings text file, and the writer the editor uses.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace rv {

// A settings file open for lookups: its lines, read once when it was opened (up to the end or
// to a line that could not be read), each cut to 255 characters.
struct IniReader {
    bool open = false;
    std::vector<std::string> lines;
    std::vector<std::string> lookupLines;   // the same, as the lookup compares them (upper case)
    IniReader() = default;
    IniReader(const IniReader&) = delete;
    IniReader& operator=(const IniReader&) = delete;
    ~IniReader();
};
bool iniOpen(IniReader& ini, const std::string& fileName);
std::string iniGet(IniReader& ini, const std::string& section, const std::string& key);
// The line iniGet takes the value from; false when the section or the key is not found.
bool iniFindKeyLine(IniReader& ini, const std::string& section, const std::string& key, std::string& line);
// The same over the lines of a file held in memory: the index of that line, -1 for none.
int iniKeyLineIndex(const std::vector<std::string>& lines, const std::string& section, const std::string& key);
// Whether a line is a section header (both brackets anywhere), and the name the lookup reads
// from it (the line without its first and last character).
bool iniIsSectionHeader(const std::string& line);
std::string iniSectionName(const std::string& line);
void iniClose(IniReader& ini);
bool iniIsTrue(const std::string& value);
std::int32_t iniToNumber(const std::string& value);

// A settings file being written; closed (without a flush check) when it goes.
struct IniWriter {
    std::FILE* file = nullptr;
    bool failed = false;
    IniWriter() = default;
    IniWriter(const IniWriter&) = delete;
    IniWriter& operator=(const IniWriter&) = delete;
    ~IniWriter();
};
// The lines the writer writes (without their line end): a section's header, after an empty
// line; a key's line, the blanks taken out of the name and trimmed off the value.
std::string iniHeaderText(const std::string& section);
std::string iniKeyText(const std::string& key, const std::string& value);

bool iniCreate(IniWriter& ini, const std::string& fileName);
bool iniWriteSection(IniWriter& ini, const std::string& section);
bool iniWriteKey(IniWriter& ini, const std::string& key, const std::string& value);
bool iniCloseWritten(IniWriter& ini);   // flushes and closes the file; false when that failed

}  // namespace rv
