/*
 * Checks a settings file against the settings table and reports, as lines of text, where it
 * departs from what the batch programs expect. The file is opened with the programs' own reader,
 * then gone through twice: line by line for unknown sections and keys, and key by key for missing,
 * misplaced or unsuitable values. Numbers pass through batchNumber, so a finding can quote the
 * value a batch program would really use. A last step weighs the daily turns against the ship
 * classes. Findings gather in one list in that order, and an empty list means nothing to report.
 */
#include "settings/settingscheck.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <numeric>

#include "frame/cp437.h"
#include "storage/filenames.h"
#include "frame/portable.h"
#include "frame/text.h"
#include "frame/textlines.h"
#include "hostfiles/hostpath.h"
#include "hostfiles/shipclass.h"
#include "settings/inifile.h"
#include "settings/settings.h"
#include "settings/settingstable.h"

namespace rv {

namespace {

// Letters to change, add or drop to make one name the other, case aside.
std::size_t editDistance(const std::string& a, const std::string& b) {
    // One row of the distance table is kept and overwritten for each letter of x. Before the first
    // letter it holds 0, 1, 2 and so on, the cost of building each prefix of y from nothing. "DAY"
    // against "Days" ends at 1.
    const std::string x = upperCase(a), y = upperCase(b);
    std::vector<std::size_t> row(y.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= x.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= y.size(); ++j) {
            const std::size_t above = row[j];
            // At this point row[j] still belongs to the previous letter of x, row[j - 1] to the
            // current one, and diagonal is the previous letter's row[j - 1], saved before it was
            // overwritten. They stand for dropping, adding and changing a letter.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (x[i - 1] == y[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[y.size()];
}

std::vector<std::string> knownSections() {
    std::vector<std::string> sections;
    for (const SettingKey& k : settingKeys())
        if (std::find(sections.begin(), sections.end(), k.section) == sections.end()) sections.emplace_back(k.section);
    return sections;
}

std::vector<std::string> knownKeys() {
    std::vector<std::string> keys;
    for (const SettingKey& k : settingKeys()) keys.emplace_back(k.key);
    return keys;
}

// The known name spelled like `name` (case aside), or else the nearest one.
bool isKnown(const std::vector<std::string>& names, const std::string& name) {
    const std::string upperName = upperCase(name);
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) {
        // The sizes must be compared first: std::equal runs to the end of n and would read past a
        // shorter upperName.
        return n.size() == upperName.size() &&
               std::equal(n.begin(), n.end(), upperName.begin(), [](char a, char b) { return upperCaseChar(a) == b; });
    });
}
std::string nearest(const std::vector<std::string>& names, const std::string& name) {
    // The list must not be empty, since the result is dereferenced at once. On a tie the name that
    // comes first in the table wins.
    return *std::min_element(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
        return editDistance(a, name) < editDistance(b, name);
    });
}

// The sections and keys of the file's lines that the programs do not know.
void checkLines(const std::vector<std::string>& lines, std::vector<std::string>& findings) {
    const std::vector<std::string> sections = knownSections(), keys = knownKeys();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // The reader stores blank and comment lines too, so the index plus one is the line's
        // number in the file.
        const int n = static_cast<int>(i) + 1;
        const std::string where = "line " + decimalText(n) + ": ";
        // As in the lookup, a semicolon marks a comment in the first column only; an indented one
        // falls through to the tests below.
        if (trimBoth(line).empty() || line[0] == ';') continue;
        // Tested before the equals sign because the lookup takes any line with both brackets as a
        // header: "A=[x]" is a section named "=[x".
        if (iniIsSectionHeader(line)) {
            // Read as the programs read a header.
            const std::string name = iniSectionName(line);
            // The name is compared untrimmed, as the lookup does it, so "[ SHIPS ]" is unknown;
            // only the suggestion is sought with the blanks trimmed.
            if (!isKnown(sections, name))
                findings.push_back(where + "unknown section " + line + " (the nearest known section is [" +
                                   nearest(sections, trimBoth(name)) + "])");
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) {
            findings.push_back(where + "\"" + trimBoth(line) + "\" is neither a key=value line nor a comment");
            continue;
        }
        const std::string key = removeBlanks(line.substr(0, equals));
        if (!isKnown(keys, key))
            findings.push_back(where + "unknown key " + key + " (the nearest known key is " + nearest(keys, key) + ")");
    }
}

// What a key reads as when its line is missing or holds no value of its own.
std::string missingReading(const SettingKey& k) {
    switch (k.kind) {
    // An empty value goes through the range rule like any other, so the answer may be the built-in
    // number.
    case SettingKind::Number: return "reads as " + decimalText(batchNumber(k, ""));
    case SettingKind::YesNo: return "reads as no";
    case SettingKind::FighterMode: return "the mode stays offensive";
    // An empty list holds no weekday digit, so setDayFlag clears the flag, even one preset to
    // true.
    case SettingKind::Days: return "reads as empty: never";
    case SettingKind::Text: break;
    }
    return "reads as empty";
}

std::string widthName(const SettingKey& k) { return decimalText(k.width) + " bits"; }

// Only the 8 and 16 bit fields can lose part of a number; for other widths the 32-bit value passes
// as it is.
bool fitsWidth(const SettingKey& k, std::int64_t v) {
    if (k.width == 8) return v >= 0 && v <= 255;
    if (k.width == 16) return v >= 0 && v <= 65535;
    return true;
}

void checkNumber(const SettingKey& k, const std::string& value, std::vector<std::string>& findings) {
    const std::string shown = std::string(k.key) + "=" + value + ": ";
    const std::optional<std::int32_t> v = wholeNumber(value);
    if (!v) {
        findings.push_back(shown + "not a whole number; it reads as " + decimalText(batchNumber(k, value)));
        return;
    }
    // The number is cut to the field's width before the range rule sees it: 300 in an 8-bit field
    // becomes 44, and 44 is what gets judged. The tests below use the number as written, so both
    // findings can apply to one key.
    const std::int32_t kept = batchNumber(k, value);
    std::string finding;
    if (*v < k.minimum || *v > k.maximum)
        finding = "outside " + insertThousands(decimalText(k.minimum)) + " to " +
                  insertThousands(decimalText(k.maximum)) + ", the editor's range";
    if (!fitsWidth(k, *v))
        finding += (finding.empty() ? "" : "; ") + std::string("wider than the ") + widthName(k) +
                   " the batch programs keep";
    if (finding.empty()) return;
    // Left out when the programs read the number as written, as they can where the table keeps
    // values outside the range.
    if (kept != *v) finding += "; the batch programs read " + decimalText(kept);
    findings.push_back(shown + finding);
}

void checkDays(const SettingKey& k, const std::string& value, std::vector<std::string>& findings) {
    // Only a lone capital R is the even chance, as in setDayFlag; "r" or "R7" goes on to the digit
    // test and is reported.
    if (value == "R") return;
    std::string wrong;
    // Each wrong character is collected once: "1889" gives "89".
    for (char c : value)
        if ((c < '1' || c > '7') && wrong.find(c) == std::string::npos) wrong += c;
    if (!wrong.empty())
        findings.push_back(std::string(k.key) + "=" + value + ": \"" + wrong +
                           "\" is no weekday (1 Sunday to 7 Saturday, or R alone for an even chance)");
}

void checkGamePath(Storage& storage, const std::string& value, std::vector<std::string>& findings) {
    const std::string directory = gameDirectoryPath(storage, value);
    if (!findNameIgnoringCase(storage, directory, "TWCFIG.DAT").empty()) return;
    // An empty directory stands for the current one, which is spelled out so that the finding
    // names a place.
    const std::string shown = directory.empty() ? currentDirectory() : directory;
    findings.push_back("PathToTW=" + value + ": there is no TWCFIG.DAT in " + shown);
}

// A number key as the batch programs read it.
std::int32_t batchValue(IniReader& ini, const char* name) {
    // The name must be a key of the table, as its index is used unchecked.
    const SettingKey& k = settingKeys()[static_cast<std::size_t>(settingIndex(name))];
    // A key not found gives an empty value, which batchNumber turns into the number the programs
    // would run with.
    return batchNumber(k, iniGet(ini, k.section, k.key));
}

// Every race ship roams with the initial class or the upgraded one, each warp costing its
// class's turns, and keeps turns for the way home.
void checkRoaming(IniReader& ini, std::vector<std::string>& findings) {
    const std::int32_t turns = batchValue(ini, "TurnsPerDay");
    const std::int32_t initial = batchValue(ini, "InitialShipClass"), best = batchValue(ini, "BestShipClass");
    for (const std::int32_t c : {initial, best}) {
        if (roamingSteps(turns, c) >= 1) continue;
        const int perWarp = shipClassEntry(c).turnsPerWarp;
        // The minimum quoted is one roaming warp on top of the reserve: at 3 turns a warp, 3 times
        // the reserve's warps plus 3.
        findings.push_back("TurnsPerDay=" + decimalText(turns) + ": too few for a race ship of class " + decimalText(c) +
                           ", " + shipClassName(c) + " (" + decimalText(perWarp) +
                           " turns a warp), to take a single roaming step; it needs at least " +
                           decimalText((kHomeReserveWarps + 1) * perWarp) + ", as " + decimalText(kHomeReserveWarps) +
                           " warps' turns are kept for the way home");
        // With both classes equal, a second pass would repeat the same finding.
        if (initial == best) break;
    }
}

// The key's own line, "Key=value"; the lookup takes any line that holds the name.
bool isOwnLine(const std::string& line, const SettingKey& k) {
    // For TurnsPerDay the lookup would accept "Note=TurnsPerDay"; here the part before the equals
    // sign is "Note", so the line is not the key's own.
    const std::size_t equals = line.find('=');
    return equals != std::string::npos && upperCase(removeBlanks(line.substr(0, equals))) == upperCase(k.key);
}

void checkKeys(Storage& storage, IniReader& ini, const std::string& shownName, std::vector<std::string>& findings) {
    for (const SettingKey& k : settingKeys()) {
        std::string line;
        if (!iniFindKeyLine(ini, k.section, k.key, line)) {
            findings.push_back(std::string(k.key) + " is missing from " + shownName + " and " + missingReading(k) + ".");
            continue;
        }
        if (!isOwnLine(line, k)) {
            findings.push_back(std::string(k.key) + " is read from \"" + trimBoth(line) + "\", the first line after [" +
                               k.section + "] that holds its name");
            // The value of a line that belongs to something else is not judged, so one misplaced
            // key gives one finding here.
            continue;
        }
        const std::string value = iniGet(ini, k.section, k.key);
        if (k.kind == SettingKind::Number) checkNumber(k, value, findings);
        if (k.kind == SettingKind::Days) checkDays(k, value, findings);
        // Cut to the key's width as storeValue cuts it, so the directory looked in is the one the
        // programs would use.
        if (std::string(k.key) == "PathToTW") checkGamePath(storage, value.substr(0, static_cast<std::size_t>(k.width)), findings);
    }
    // Runs even after missing or misplaced keys, since batchValue yields a number for them too.
    checkRoaming(ini, findings);
}

}  // namespace

std::vector<std::string> checkSettingsFile(Storage& storage, const std::string& fileName) {
    std::vector<std::string> findings;
    IniReader ini;
    if (!iniOpen(ini, fileName)) {
        // The sole finding in this case: with no lines read, every key would otherwise be reported
        // as missing.
        findings.push_back(fileName + " cannot be read: the batch programs run on their built-in values");
        return findings;
    }
    checkLines(ini.lines, findings);
    checkKeys(storage, ini, std::filesystem::path(fileName).filename().string(), findings);
    return findings;
}

bool printSettingsCheck(Storage& storage, const std::string& directory) {
    // The name is appended directly, so directory must be empty or end in a separator.
    const std::string fileName = existingOrGivenName(storage, directory + kSettingsFileName);
    const std::vector<std::string> findings = checkSettingsFile(storage, fileName);
    for (const std::string& f : findings) std::printf("%s: %s\n", fileName.c_str(), f.c_str());
    if (findings.empty()) std::printf("%s: nothing to report\n", fileName.c_str());
    std::fflush(stdout);
    // An unreadable file counts as a finding, so it gives false as well.
    return findings.empty();
}

}  // namespace rv
