// settingsdoc TEMPLATE DESCRIPTIONS PAGE EXAMPLE: writes the manual page RAVUVADU.INI(5) and
// the commented example settings file from the settings table the programs use. The page's
// prose comes from TEMPLATE, in which the line `.\" @SECTIONS@` becomes every section and key;
// what each section and key governs comes from DESCRIPTIONS. Kinds, ranges, built-in values and
// the values of a new file come from the table alone. A key without a description, or a
// description without a key, fails the build.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "frame/text.h"
#include "settings/settingstable.h"

namespace {

// Paragraphs keyed by the exact section or key name. readDescriptions fills both maps and
// descriptionsMatchTable checks them against the table; after that check the writers look names up
// with at(), which throws for a name that is not there.
struct Descriptions {
    std::map<std::string, std::string> sections;  // "PLANETS" -> paragraph
    std::map<std::string, std::string> keys;      // "PathToTW" -> paragraph
};

int fail(const std::string& message) {
    std::fprintf(stderr, "settingsdoc: %s\n", message.c_str());
    return 1;
}

// Appends to lines without clearing it. The file is opened in binary, so a carriage return reaches
// the loop on every system and is dropped by hand; a last line without a line end is still taken.
bool readLines(const std::string& path, std::vector<std::string>& lines) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return true;
}

// "=SECTION" and "@Key" start a paragraph; its lines run to the next one, joined by blanks.
bool readDescriptions(const std::string& path, Descriptions& d, std::string& error) {
    std::vector<std::string> lines;
    if (!readLines(path, lines)) {
        error = "cannot read " + path;
        return false;
    }
    // Points at the paragraph being filled. It stays valid while other names are added, because
    // inserting into a std::map does not move its elements.
    std::string* current = nullptr;
    for (const std::string& line : lines) {
        // Blank lines and lines starting with # are skipped without ending the paragraph, so text
        // after them still joins the same one.
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '=' || line[0] == '@') {
            auto& map = line[0] == '=' ? d.sections : d.keys;
            const std::string name = line.substr(1);
            if (map.count(name) != 0) {
                error = "two descriptions of " + name;
                return false;
            }
            current = &map[name];
            continue;
        }
        if (current == nullptr) {
            error = "text before the first section or key: " + line;
            return false;
        }
        // One blank joins two lines: "Where the game" and "  is kept." become "Where the game is
        // kept."
        if (!current->empty()) *current += ' ';
        *current += rv::trimBoth(line);
    }
    return true;
}

// Every section and key of the table described, and nothing else.
bool descriptionsMatchTable(const Descriptions& d, std::string& error) {
    // Used as sets: a section shared by many keys is entered once. The names are compared in both
    // directions and every mismatch is added to error, so one run reports them all. The result is
    // error.empty(), so the caller must pass an empty string.
    std::map<std::string, bool> sections, keys;
    for (const rv::SettingKey& k : rv::settingKeys()) {
        sections[k.section] = true;
        keys[k.key] = true;
    }
    for (const auto& [name, _] : sections)
        if (d.sections.count(name) == 0) error += " no description of section " + name + ";";
    for (const auto& [name, _] : keys)
        if (d.keys.count(name) == 0) error += " no description of key " + name + ";";
    for (const auto& [name, _] : d.sections)
        if (sections.count(name) == 0) error += " section " + name + " is not in the settings table;";
    for (const auto& [name, _] : d.keys)
        if (keys.count(name) == 0) error += " key " + name + " is not in the settings table;";
    return error.empty();
}

std::string amount(std::int32_t v) { return rv::insertThousands(rv::decimalText(v)); }

// The same words writtenValue gives for the three letters, but any other text comes back unchanged
// instead of being left out.
std::string modeWord(const std::string& letter) {
    if (letter == "O") return "OFFENSIVE";
    if (letter == "D") return "DEFENSIVE";
    if (letter == "T") return "TOLL";
    return letter;
}

// A value of the table as the reader of the page thinks of it.
std::string shownValue(const rv::SettingKey& k, const std::string& v) {
    // There is no default case, so a compiler that checks enum switches can point here when a kind
    // is added. An empty text or day list is shown as a word, since a bare gap would read as a
    // missing value.
    switch (k.kind) {
    case rv::SettingKind::Text: return v.empty() ? "empty" : "\"" + v + "\"";
    case rv::SettingKind::Number: return amount(rv::textToNumber(v));
    case rv::SettingKind::YesNo: return v == "Y" ? "yes" : v == "N" ? "no" : v;
    case rv::SettingKind::FighterMode: return modeWord(v);
    case rv::SettingKind::Days: return v.empty() ? "none" : v;
    }
    return v;
}

std::string kindText(const rv::SettingKey& k) {
    switch (k.kind) {
    case rv::SettingKind::Text:
        // Tested before the comparison below, because a width of 0 also differs from k.width and
        // would be printed as "(0 in VELKCFG)".
        if (k.editorWidth == 0) return "Text, up to " + std::to_string(k.width) + " characters (no field in VELKCFG).";
        if (k.editorWidth != k.width)
            return "Text, up to " + std::to_string(k.width) + " characters (" + std::to_string(k.editorWidth) +
                   " in VELKCFG).";
        return "Text, up to " + std::to_string(k.width) + " characters.";
    case rv::SettingKind::Number: {
        // Built up in parts. With width 16, editorWidth 32, range 0 to 200 and Maximum it reads
        // "Number, 16 bits (32 in VELKCFG); VELKCFG accepts 0 to 200. The programs take 200 for
        // one above." Kept adds no sentence.
        std::string t = "Number, " + std::to_string(k.width) + " bits";
        if (k.editorWidth != k.width) t += " (" + std::to_string(k.editorWidth) + " in VELKCFG)";
        t += "; VELKCFG accepts " + amount(k.minimum) + " to " + amount(k.maximum) + ".";
        if (k.outside == rv::OutsideRange::BuiltIn) t += " The programs take the built-in value for one outside that.";
        if (k.outside == rv::OutsideRange::Maximum) t += " The programs take " + amount(k.maximum) + " for one above.";
        return t;
    }
    case rv::SettingKind::YesNo: return "Yes or no.";
    case rv::SettingKind::FighterMode: return "OFFENSIVE, DEFENSIVE or TOLL.";
    case rv::SettingKind::Days: return "Weekday digits, or R; up to " + std::to_string(k.width) + " characters.";
    }
    return "";
}

// The sentences that open a key's entry in both outputs.
std::string factsText(const rv::SettingKey& k) {
    // For a yes/no key with built-in "Y" and default "N": "Yes or no. Built-in: yes. New file:
    // no."
    return kindText(k) + " Built-in: " + shownValue(k, k.builtIn) + ". New file: " + shownValue(k, k.editorDefault) +
           ".";
}

// Plain text as roff body text: backslashes shown, nothing taken for a request or an option.
std::string roffText(const std::string& text) {
    // A hyphen is escaped only at the start or after a blank, where an option would begin: "use
    // -x" becomes "use \-x" while "set-up" stays. A dot or apostrophe is special to roff only at
    // the start of a line, so one \& at the front is enough as long as the text holds no line
    // breaks; descriptions are joined into one line when read.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') out += "\\e";
        else if (c == '-' && (i == 0 || text[i - 1] == ' ')) out += "\\-";
        else out += c;
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
    return out;
}

std::string pageSections(const Descriptions& d) {
    std::ostringstream out;
    // The section of the previous key. A heading is written whenever it changes, so the keys of a
    // section must stand together in the table or its heading and paragraph would be repeated. The
    // names are compared by content because equal literals need not share an address.
    const char* section = nullptr;
    for (const rv::SettingKey& k : rv::settingKeys()) {
        if (section == nullptr || std::strcmp(section, k.section) != 0) {
            section = k.section;
            out << ".SS \"[" << section << "]\"\n" << roffText(d.sections.at(section)) << "\n";
        }
        // The line after .TP is the entry's tag, here the key in bold. The facts follow in
        // italics, and .br puts the description on a line of its own.
        out << ".TP\n.B " << k.key << "\n\\fI" << roffText(factsText(k)) << "\\fP\n.br\n"
            << roffText(d.keys.at(k.key)) << "\n";
    }
    return out.str();
}

bool writePage(const std::string& templatePath, const std::string& pagePath, const Descriptions& d, std::string& error) {
    std::vector<std::string> lines;
    if (!readLines(templatePath, lines)) {
        error = "cannot read " + templatePath;
        return false;
    }
    std::ofstream out(pagePath, std::ios::binary | std::ios::trunc);
    // Counted so that the page cannot come out without its keys, or with them twice. The marker
    // must be the whole line, with no blanks around it.
    int markers = 0;
    for (const std::string& line : lines) {
        if (line == ".\\\" @SECTIONS@") {
            out << pageSections(d);
            ++markers;
        } else {
            out << line << "\n";
        }
    }
    if (markers != 1) {
        error = templatePath + " needs the line .\\\" @SECTIONS@ once";
        return false;
    }
    // Closing first flushes what is buffered, so the test below also catches a failure of the last
    // write. A file that could not be opened is caught there too, since writes to a failed stream
    // do nothing.
    out.close();
    if (!out) error = "cannot write " + pagePath;
    return error.empty();
}

// "; " comment lines of at most 78 characters.
std::vector<std::string> commentLines(const std::string& text) {
    // A line of size 1 is the bare semicolon, with no word yet. A line of 70 characters takes a
    // word of 7 (70 + 1 + 7 = 78), but a word of 8 starts the next line. A single word too long
    // for the limit is kept whole on its own line. Runs of blanks shrink to one, and empty text
    // gives no lines.
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string line = ";";
    for (std::string word; words >> word;) {
        if (line.size() > 1 && line.size() + 1 + word.size() > 78) {
            lines.push_back(line);
            line = ";";
        }
        line += " " + word;
    }
    if (line.size() > 1) lines.push_back(line);
    return lines;
}

// These lines are not wrapped again: writeExample puts "; " before each as it stands. Like every
// comment of the example, none may hold both square brackets.
const std::vector<std::string> kExampleHeading = {
    "RAVUVADU.INI, the settings of THE RAVUVADU: every key with the value VELKCFG gives a new",
    "file. Copy it into the programs' working directory as RAVUVADU.INI, set PathToTW and",
    "change what you like, here or with VELKCFG. Keep every key: a key missing from a file",
    "that exists reads as 0, no or empty, not as its built-in value, which the programs use",
    "only when there is no file at all. Lines starting with a semicolon are comments. The",
    "manual page RAVUVADU.INI(5) says more.",
};

// The file VELKCFG writes for a new file, line for line, with each section's and key's
// description before it.
bool writeExample(const std::string& examplePath, const Descriptions& d, std::string& error) {
    // The real settings writer produces the plain file beside the example, and it is read back and
    // removed. The example therefore follows any change in the writer's order or layout.
    const std::string plainPath = examplePath + ".plain";
    std::vector<std::string> plain;
    if (!rv::writeSettingsFile(plainPath, rv::editorDefaultValues()) || !readLines(plainPath, plain)) {
        error = "cannot write the settings file " + plainPath;
        return false;
    }
    std::remove(plainPath.c_str());

    std::vector<std::string> lines;
    for (const std::string& line : kExampleHeading) lines.push_back("; " + line);
    for (const std::string& line : plain) {
        // The name is what lies between the brackets: "[PLANETS]" has 9 characters, so 7 are taken
        // from position 1. A section's description goes after its header, while a key's goes
        // before its line.
        if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
            lines.push_back(line);
            for (const std::string& c : commentLines(d.sections.at(line.substr(1, line.size() - 2)))) lines.push_back(c);
            continue;
        }
        // The first "=" ends the key, so a value may hold more of them. Lines without one, such as
        // blank lines, are copied as they are.
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos) {
            const int index = rv::settingIndex(line.substr(0, equals));
            if (index < 0) {
                error = "the settings writer wrote a key the table does not hold: " + line;
                return false;
            }
            const rv::SettingKey& k = rv::settingKeys()[static_cast<std::size_t>(index)];
            // A bare semicolon sets the key's comment apart from whatever stands above it.
            lines.push_back(";");
            for (const std::string& c : commentLines(std::string(k.key) + ": " + factsText(k) + " " + d.keys.at(k.key)))
                lines.push_back(c);
        }
        lines.push_back(line);
    }

    std::ofstream out(examplePath, std::ios::binary | std::ios::trunc);
    // An empty line may be tested too: line[0] of an empty std::string is the null character. The
    // brackets are looked for after wrapping, line by line, so a pair split over two lines passes.
    for (const std::string& line : lines) {
        // A comment holding both brackets would be read as a section header.
        if (line[0] == ';' && line.find('[') != std::string::npos && line.find(']') != std::string::npos) {
            error = "a comment of the example holds both brackets: " + line;
            return false;
        }
        // The line end is written out and the stream is binary, so the example has the same bytes
        // on every system.
        out << line << "\r\n";
    }
    out.close();
    if (!out) error = "cannot write " + examplePath;
    return error.empty();
}

}  // namespace

// Exits with 2 for wrong usage and 1 for any failure. The descriptions must be checked before
// either output is written, because both writers rely on every name being found. One error string
// serves all the steps, and each must leave it empty on success, since later steps judge their
// result by it.
int main(int argc, char** argv) {
    if (argc != 5) {
        std::fputs("usage: settingsdoc TEMPLATE DESCRIPTIONS PAGE EXAMPLE\n", stderr);
        return 2;
    }
    Descriptions d;
    std::string error;
    if (!readDescriptions(argv[2], d, error)) return fail(error);
    // Each mismatch begins with a blank, so the colon alone is enough between the file name and
    // the list.
    if (!descriptionsMatchTable(d, error)) return fail(std::string(argv[2]) + ":" + error);
    if (!writePage(argv[1], argv[3], d, error)) return fail(error);
    if (!writeExample(argv[4], d, error)) return fail(error);
    return 0;
}
