// A save that changes the values in the sysop's own settings file instead of writing it anew.
#include <cstring>

#include "frame/cp437.h"
#include "frame/text.h"
#include "settings/inifile.h"
#include "settings/settingstable.h"

namespace rv {

namespace {

struct FileLines {
    std::vector<std::string> texts;    // without their line ends
    std::vector<std::string> ends;     // "\r\n", "\n", or "" for a last line without one
    std::string newLine = "\r\n";      // for the lines added: the file's own
};

FileLines splitLines(const std::string& text) {
    FileLines f;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t lf = text.find('\n', at);
        std::string line = text.substr(at, lf == std::string::npos ? std::string::npos : lf - at);
        std::string end = lf == std::string::npos ? "" : "\n";
        if (!end.empty() && !line.empty() && line.back() == '\r') {
            line.pop_back();
            end = "\r\n";
        }
        f.texts.push_back(line);
        f.ends.push_back(end);
        at = lf == std::string::npos ? text.size() : lf + 1;
    }
    if (!f.ends.empty() && f.ends.front() == "\n") f.newLine = "\n";
    return f;
}

void insertLine(FileLines& f, std::size_t at, const std::string& text) {
    if (at > 0 && f.ends[at - 1].empty()) f.ends[at - 1] = f.newLine;
    f.texts.insert(f.texts.begin() + static_cast<long>(at), text);
    f.ends.insert(f.ends.begin() + static_cast<long>(at), f.newLine);
}

// The first header the lookup takes for the section, added at the end of the file when there
// is none.
std::size_t sectionHeader(FileLines& f, const char* section) {
    for (std::size_t i = 0; i < f.texts.size(); ++i) {
        const std::string line = cutText(f.texts[i]);
        if (iniIsSectionHeader(line) && upperCase(iniSectionName(line)) == upperCase(section)) return i;
    }
    insertLine(f, f.texts.size(), "");
    insertLine(f, f.texts.size(), iniHeaderText(section));
    return f.texts.size() - 1;
}

// After the section's last line that is not blank.
std::size_t sectionEnd(const FileLines& f, std::size_t header) {
    std::size_t next = header + 1;
    while (next < f.texts.size() && !iniIsSectionHeader(cutText(f.texts[next]))) ++next;
    while (next > header + 1 && trimBoth(f.texts[next - 1]).empty()) --next;
    return next;
}

// The key's own line: "Key=value", the name as written but for blanks and case.
bool isOwnLine(const std::string& line, const char* key) {
    const std::size_t equals = line.find('=');
    return equals != std::string::npos && upperCase(removeBlanks(line.substr(0, equals))) == upperCase(key);
}

// The line with the value after its "=" (and the blanks that follow it) replaced.
std::string withValue(const std::string& line, const std::string& value) {
    std::size_t start = line.find('=') + 1;
    while (start < line.size() && line[start] == ' ') ++start;
    return line.substr(0, start) + trimBoth(value);
}

void updateKey(FileLines& f, const SettingKey& k, const std::string& held) {
    const std::optional<std::string> written = writtenValue(k, held);
    const int found = iniKeyLineIndex(f.texts, k.section, k.key);
    if (found >= 0 && isOwnLine(f.texts[static_cast<std::size_t>(found)], k.key)) {
        std::string& line = f.texts[static_cast<std::size_t>(found)];
        const std::string value = trimBoth(line.substr(line.find('=') + 1));
        if (written && editorHeldValue(k, value) != held) line = withValue(line, *written);
        return;
    }
    if (!written) return;
    const std::size_t header = sectionHeader(f, k.section);
    // Another line that holds the key's name would be read first: the key goes before it.
    insertLine(f, found >= 0 ? header + 1 : sectionEnd(f, header), iniKeyText(k.key, *written));
}

}  // namespace

std::string updatedSettingsText(const std::string& oldText, const std::vector<std::string>& valuesInTableOrder) {
    FileLines f = splitLines(oldText);
    const auto keys = settingKeys();
    for (std::size_t i = 0; i < keys.size() && i < valuesInTableOrder.size(); ++i)
        updateKey(f, keys[i], valuesInTableOrder[i]);
    std::string text;
    for (std::size_t i = 0; i < f.texts.size(); ++i) text += f.texts[i] + f.ends[i];
    return text;
}

}  // namespace rv
