// The section/key lookup over a settings text file, and the writer the editor uses.
// The file is read once when opened; every lookup scans its lines from the top, each line
// upper-cased once for all lookups.
#include "settings/inifile.h"

#include <sys/stat.h>

#include <cstdio>
#include <utility>

#include "frame/cp437.h"
#include "frame/portable.h"
#include "frame/text.h"
#include "frame/textlines.h"

namespace rv {

namespace {

// Reads one line (CR LF and LF both end one) and keeps only its first 255 characters; false
// at the end of the file and on a read error, even one after part of the line.
bool readLine(std::FILE* f, std::string& line) {
    if (!readTextLine(f, line) || std::ferror(f)) return false;
    line = cutText(std::move(line));
    return true;
}

// A line as the lookup compares it: its first kMaxText characters, their letters as upperCase
// gives them.
std::string lookupText(const std::string& line) { return upperCase(cutText(line)); }

// A header whose name, as the lookup compares it, is the one wanted.
bool isWantedSection(const std::string& upperLine, const std::string& upperWanted) {
    return iniIsSectionHeader(upperLine) && iniSectionName(upperLine) == upperWanted;
}

// A line after the header that is neither a comment nor a header and contains the key's name
// anywhere: the key's line (later sections are searched too).
bool isKeyLine(const std::string& upperLine, const std::string& upperKey) {
    if (!upperLine.empty() && upperLine[0] == ';') return false;
    if (iniIsSectionHeader(upperLine)) return false;
    return upperLine.find(upperKey) != std::string::npos;
}

// The key's line among lines as the lookup compares them.
int keyLineIndex(const std::vector<std::string>& upperLines, const std::string& section, const std::string& key) {
    const std::string upperSection = upperCase(section), upperKey = upperCase(key);
    if (upperKey.empty()) return -1;
    std::size_t i = 0;
    while (i < upperLines.size() && !isWantedSection(upperLines[i], upperSection)) ++i;
    for (++i; i < upperLines.size(); ++i)
        if (isKeyLine(upperLines[i], upperKey)) return static_cast<int>(i);
    return -1;
}

bool writeText(IniWriter& ini, const std::string& text) {
    if (ini.file == nullptr) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), ini.file) == text.size();
    if (!ok) ini.failed = true;
    return ok;
}

}  // namespace

IniReader::~IniReader() { iniClose(*this); }

bool iniIsSectionHeader(const std::string& line) {
    return line.find('[') != std::string::npos && line.find(']') != std::string::npos;
}

std::string iniSectionName(const std::string& line) {
    return line.size() < 2 ? std::string() : line.substr(1, line.size() - 2);
}

int iniKeyLineIndex(const std::vector<std::string>& lines, const std::string& section, const std::string& key) {
    std::vector<std::string> upperLines;
    upperLines.reserve(lines.size());
    for (const std::string& line : lines) upperLines.push_back(lookupText(line));
    return keyLineIndex(upperLines, section, key);
}

IniWriter::~IniWriter() {
    if (file != nullptr) std::fclose(file);
}

bool iniOpen(IniReader& ini, const std::string& fileName) {
    iniClose(ini);
    std::FILE* f = openStreamNative(fileName.c_str(), "rb");
    if (f == nullptr) return false;
    // A directory opens for reading here but can never be read as a settings file.
    struct stat st {};
    if (fstat(fileno(f), &st) != 0 || S_ISDIR(st.st_mode)) {
        std::fclose(f);
        return false;
    }
    std::string line;
    while (readLine(f, line)) {
        ini.lines.push_back(line);
        ini.lookupLines.push_back(lookupText(line));
    }
    std::fclose(f);
    ini.open = true;
    return true;
}

bool iniFindKeyLine(IniReader& ini, const std::string& section, const std::string& key, std::string& line) {
    const int found = ini.open ? keyLineIndex(ini.lookupLines, section, key) : -1;
    if (found < 0) return false;
    line = ini.lines[static_cast<std::size_t>(found)];
    return true;
}

std::string iniGet(IniReader& ini, const std::string& section, const std::string& key) {
    std::string line;
    if (!iniFindKeyLine(ini, section, key, line)) return {};
    std::size_t eq = line.find('=');
    if (eq == std::string::npos) return {};
    return trimBoth(line.substr(eq + 1));
}

void iniClose(IniReader& ini) {
    ini.open = false;
    ini.lines.clear();
    ini.lookupLines.clear();
}

bool iniIsTrue(const std::string& value) {
    const std::string v = upperCase(value);
    return v == "TRUE" || v == "YES" || v == "Y" || v == "1" || v == "ON";
}

std::int32_t iniToNumber(const std::string& value) {
    return textToNumber(removeBlanks(value));
}

bool iniCreate(IniWriter& ini, const std::string& fileName) {
    if (ini.file != nullptr) iniCloseWritten(ini);
    ini.file = openStreamNative(fileName.c_str(), "wb");
    ini.failed = false;
    return ini.file != nullptr;
}

std::string iniHeaderText(const std::string& section) { return "[" + section + "]"; }

std::string iniKeyText(const std::string& key, const std::string& value) {
    return removeBlanks(key) + "=" + trimBoth(value);
}

bool iniWriteSection(IniWriter& ini, const std::string& section) {
    return writeText(ini, "\r\n" + iniHeaderText(section) + "\r\n");
}

bool iniWriteKey(IniWriter& ini, const std::string& key, const std::string& value) {
    return writeText(ini, iniKeyText(key, value) + "\r\n");
}

bool iniCloseWritten(IniWriter& ini) {
    if (ini.file == nullptr) return false;
    bool ok = !ini.failed && std::fflush(ini.file) == 0;
    if (std::fclose(ini.file) != 0) ok = false;
    ini.file = nullptr;
    return ok;
}

}  // namespace rv
