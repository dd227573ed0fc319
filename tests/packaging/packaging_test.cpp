// The installed tree: `cmake --install` into a temporary prefix, then every program and tool
// answers --version from there with its licence, every manual page formats without a warning,
// each page's exit codes are those its program's --help lists, the example settings file reads
// as a new file and the copyright file holds LICENSE. (The packages are checked on the release
// build, tests/release.)
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "frame/text.h"
#include "hostfiles/recordkinds.h"
#include "settings/settings.h"
#include "settings/settingstable.h"
#include "support/fixture.h"
#include "support/installtree.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kPrograms = {"VELKEVNT", "VELKINST", "VELKUNIN", "VELKRSET", "VELKCFG"};
const std::vector<std::string> kTools = {"twdump", "twcourse", "twmkuniverse", "twnextday", "twreport", "twdiff"};

std::vector<std::string> installedNames() {
    std::vector<std::string> names;
    std::istringstream list(RV_INSTALLED);
    for (std::string name; std::getline(list, name, ',');) names.push_back(name);
    return names;
}

// One install per test process, into its own prefix.
class InstalledTree : public testing::Test {
protected:
    static void SetUpTestSuite() {
        tree = new test::TempDir;
        prefix = tree->path / "prefix";
        const test::RunResult r = test::runProgram(RV_CMAKE_COMMAND, tree->path,
                                                   {"--install", RV_BINARY_DIR, "--prefix", prefix.string()});
        installOutput = new std::string(r.output);
        installed = r.exitCode == 0;
    }
    static void TearDownTestSuite() {
        delete tree;
        delete installOutput;
    }
    void SetUp() override { ASSERT_TRUE(installed) << *installOutput; }

    static fs::path bin(const std::string& name) { return prefix / "bin" / name; }
    static fs::path page(const std::string& name, int section) {
        return prefix / "share/man" / ("man" + std::to_string(section)) / (name + "." + std::to_string(section) + ".gz");
    }
    static std::string pageText(const std::string& name, int section) {
        return test::gunzippedText(page(name, section));
    }
    static fs::path doc(const std::string& name) { return prefix / "share/doc/ravuvadu" / name; }

    static inline test::TempDir* tree = nullptr;
    static inline fs::path prefix;
    static inline std::string* installOutput = nullptr;
    static inline bool installed = false;
};

TEST_F(InstalledTree, HoldsEveryProgramToolPageAndDocument) {
    std::vector<std::string> expected = kPrograms;
    expected.insert(expected.end(), kTools.begin(), kTools.end());
    std::vector<std::string> names = installedNames();
    std::sort(expected.begin(), expected.end());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, expected) << "the programs and tools the build installs";

    std::set<std::string> wanted = {"share/man/man5/RAVUVADU.INI.5.gz", "share/doc/ravuvadu/README.md",
                                    "share/doc/ravuvadu/RAVUVADU.INI.example", "share/doc/ravuvadu/copyright",
                                    "share/doc/ravuvadu/changelog.gz"};
    for (const std::string& name : names) {
        wanted.insert("bin/" + name);
        wanted.insert("share/man/man1/" + name + ".1.gz");
    }
    EXPECT_EQ(test::filesBelow(prefix), wanted);
    for (const std::string& name : names)
        EXPECT_EQ(access(bin(name).c_str(), X_OK), 0) << name << " is not executable";
}

// --version from the installed tree: the package's version and the licence, whose file it
// names in the tree, and no file touched.
TEST_F(InstalledTree, EveryProgramAndToolAnswersVersionAndLicence) {
    static const std::regex licence(R"(License: MIT \(see the file LICENSE, installed as (\S+)\))");
    for (const std::string& name : installedNames()) {
        test::TempDir cwd;
        const test::RunResult r = test::runProgram(bin(name), cwd.path, {"--version"});
        EXPECT_EQ(r.exitCode, 0) << name << ": " << r.output;
        const std::vector<std::string> lines = test::splitLines(r.output);
        ASSERT_EQ(lines.size(), 2u) << name << ": " << r.output;
        EXPECT_EQ(lines[0], name + " " + RV_PROJECT_VERSION) << name;
        std::smatch file;
        ASSERT_TRUE(std::regex_match(lines[1], file, licence)) << name << ": " << lines[1];
        EXPECT_TRUE(fs::is_regular_file(prefix / file[1].str())) << name << ": " << lines[1];
        EXPECT_TRUE(fs::is_empty(cwd.path)) << name << " wrote a file";
    }
}

// The copyright file in Debian's machine-readable form: one paragraph for every file, with
// LICENSE's notice and, as the Expat licence, LICENSE's terms word for word; one for the layout
// library twreport carries, with its licence's.
TEST_F(InstalledTree, CopyrightFileHoldsTheLicence) {
    const std::string license = test::readFileText(fs::path(RV_SOURCE_DIR) / "LICENSE");
    std::smatch notice;
    ASSERT_TRUE(std::regex_search(license, notice, std::regex(R"(Copyright \(c\) (.+))"))) << license;
    const std::size_t terms = license.find("Permission is hereby granted");
    ASSERT_NE(terms, std::string::npos);

    // Paragraphs of "Field: value" lines; a line starting with a space continues the value,
    // " ." being an empty line.
    std::vector<std::map<std::string, std::string>> paragraphs(1);
    std::string field;
    for (const std::string& line : test::splitLines(test::readFileText(doc("copyright")))) {
        if (line.empty()) {
            paragraphs.emplace_back();
        } else if (line[0] == ' ') {
            ASSERT_FALSE(field.empty()) << "continuation before a field: " << line;
            paragraphs.back()[field] += "\n" + (line == " ." ? std::string() : line.substr(1));
        } else {
            const std::size_t colon = line.find(": ");
            ASSERT_NE(colon, std::string::npos) << "not a field: " << line;
            field = line.substr(0, colon);
            paragraphs.back()[field] = line.substr(colon + 2);
        }
    }
    ASSERT_EQ(paragraphs.size(), 3u);
    EXPECT_EQ(paragraphs[0]["Format"], "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/");
    EXPECT_EQ(paragraphs[0]["Upstream-Name"], "ravuvadu");
    EXPECT_EQ(paragraphs[1]["Files"], "*");
    EXPECT_EQ(paragraphs[1]["Copyright"], notice[1].str());
    EXPECT_EQ(paragraphs[1]["License"], "Expat\n" + license.substr(terms, license.find_last_not_of('\n') + 1 - terms));
    // twreport's layout library, under its own licence.
    const std::string layout = test::readFileText(fs::path(RV_SOURCE_DIR) / "tools" / "twreport" / "vendor" / "LICENSE");
    const std::size_t layoutTerms = layout.find("Permission to use");
    ASSERT_NE(layoutTerms, std::string::npos);
    EXPECT_EQ(paragraphs[2]["Files"], "tools/twreport/vendor/*");
    EXPECT_EQ(paragraphs[2]["Copyright"], layout.substr(10, layout.find('\n') - 10));
    EXPECT_EQ(paragraphs[2]["License"], "ISC\n" + layout.substr(layoutTerms, layout.find_last_not_of('\n') + 1 - layoutTerms));
}

TEST_F(InstalledTree, ManualPagesFormatWithoutWarnings) {
    const fs::path groff = test::onPath("groff");
    if (groff.empty()) GTEST_SKIP() << "groff is not installed";
    std::vector<fs::path> pages;
    auto unpack = [&](const std::string& name, int section) {
        pages.push_back(tree->path / (name + "." + std::to_string(section)));
        test::writeFileText(pages.back(), pageText(name, section));
    };
    unpack("RAVUVADU.INI", 5);
    for (const std::string& name : installedNames()) unpack(name, 1);
    for (const fs::path& p : pages) {
        for (const std::vector<std::string>& device : {std::vector<std::string>{}, {"-Tutf8"}}) {
            std::vector<std::string> args = {"-man", "-ww", "-z"};
            args.insert(args.end(), device.begin(), device.end());
            args.push_back(p.string());
            const test::RunResult r = test::runProgram(groff, tree->path, args);
            EXPECT_EQ(r.exitCode, 0) << p;
            EXPECT_EQ(r.output, "") << p;
        }
    }
}

// An exit-code list: each code with the file names its text mentions, so that a code whose
// meaning moves to another file shows as well as a code that is missing. A code listed twice
// (two causes apart) holds the names of both.
using ExitCodes = std::map<int, std::set<std::string>>;

std::set<std::string> fileNamesIn(const std::string& text) {
    static const std::regex name(R"([A-Z0-9&]+\.(DAT|DAY|UI|INI|LOG))");
    std::set<std::string> names;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), name); it != std::sregex_iterator(); ++it)
        names.insert(it->str());
    return names;
}

// The codes of a help text's "Exit codes:" block, up to its first empty line. A code is a
// number at the start of a line or after ", " or "; " and followed by its text, as in
// "0    done", "2    TWCORP.DAT, 4 TWSMF.DAT" and "Exit codes: 0 shown, 1 ...".
ExitCodes helpExitCodes(std::string help) {
    help.erase(std::remove(help.begin(), help.end(), '\r'), help.end());
    const std::size_t start = help.find("Exit codes:");
    if (start == std::string::npos) return {};
    std::string block = "\n" + help.substr(start + 11);
    block = block.substr(0, block.find("\n\n", 1));
    static const std::regex code(R"((\n[ \t]*|[:,;][ \t\n]+)(\d{1,3})[ \t]+(?=[^\d\s]))");
    std::vector<std::smatch> found;
    for (auto it = std::sregex_iterator(block.begin(), block.end(), code); it != std::sregex_iterator(); ++it)
        found.push_back(*it);
    ExitCodes codes;
    for (std::size_t i = 0; i < found.size(); ++i) {
        const std::size_t from = static_cast<std::size_t>(found[i].position(0) + found[i].length(0));
        const std::size_t to = i + 1 < found.size() ? static_cast<std::size_t>(found[i + 1].position(0)) : block.size();
        codes[std::stoi(found[i][2].str())].merge(fileNamesIn(block.substr(from, to - from)));
    }
    return codes;
}

// Roff source as the words it shows: escapes and font requests dropped.
std::string roffWords(const std::string& line) {
    static const std::regex escape(R"(\\f[BIRP]|\\\(..|\\&|\\\||\\c)");
    static const std::regex request(R"(^\.[A-Z]+\s*)");
    std::string t = std::regex_replace(line, request, "");
    t = std::regex_replace(t, escape, "");
    t = std::regex_replace(t, std::regex(R"(\\-)"), "-");
    t.erase(std::remove(t.begin(), t.end(), '"'), t.end());
    return t;
}

// The codes of a page's EXIT STATUS section: each ".TP" tag a code, its text up to the next
// tag or paragraph.
ExitCodes pageExitCodes(const std::string& roff) {
    const std::vector<std::string> lines = test::splitLines(roff);
    ExitCodes codes;
    bool inSection = false;
    int current = -1;
    std::string text;
    auto finish = [&] {
        if (current >= 0) codes[current].merge(fileNamesIn(text));
        current = -1;
        text.clear();
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.rfind(".SH", 0) == 0) {
            finish();
            inSection = line.find("EXIT STATUS") != std::string::npos;
        } else if (!inSection) {
            continue;
        } else if (line == ".TP" && i + 1 < lines.size()) {
            finish();
            const std::string tag = roffWords(lines[++i]);
            if (tag.empty() || tag.find_first_not_of("0123456789") != std::string::npos) {
                ADD_FAILURE() << "exit status tag is not a code: " << lines[i];
                continue;
            }
            current = std::stoi(tag);
        } else if (line.rfind(".PP", 0) == 0) {
            finish();
        } else if (current >= 0) {
            text += " " + roffWords(line);
        }
    }
    finish();
    return codes;
}

TEST(ExitCodeLists, ReadFromHelpTextsAndPages) {
    const std::string help =
        "Exit codes:\r\n0    done\r\n1    TWCFIG.DAT could not be read, or the universe has more than 5,000 sectors\r\n"
        "2    TWCORP.DAT, 4 TWSMF.DAT,\r\n     11 TWOPENG.DAT failed\r\n\r\nThe switches K and NOIDLE 1 2\r\n";
    EXPECT_EQ(helpExitCodes(help), (ExitCodes{{0, {}},
                                              {1, {"TWCFIG.DAT"}},
                                              {2, {"TWCORP.DAT"}},
                                              {4, {"TWSMF.DAT"}},
                                              {11, {"TWOPENG.DAT"}}}));
    EXPECT_EQ(helpExitCodes("Usage: x\nExit codes: 0 shown, 1 the file cannot be read, 2 wrong use.\n"),
              (ExitCodes{{0, {}}, {1, {}}, {2, {}}}));
    EXPECT_EQ(helpExitCodes("Exit codes:\n2    TWCORP.DAT failed\n2    an unknown option\n"),
              (ExitCodes{{2, {"TWCORP.DAT"}}}));
    const std::string roff =
        ".SH EXIT STATUS\n.TP\n.B 0\nDone.\n.TP\n.B 1\nTWCFIG.DAT could not\nbe read.\n.PP\nA report of "
        "TWUSER.DAT.\n.SH SEE ALSO\n.TP\n.B 5\n";
    EXPECT_EQ(pageExitCodes(roff), (ExitCodes{{0, {}}, {1, {"TWCFIG.DAT"}}}));
}

TEST_F(InstalledTree, EveryPageListsTheExitCodesOfItsHelp) {
    for (const std::string& name : installedNames()) {
        test::TempDir cwd;
        const test::RunResult help = test::runProgram(bin(name), cwd.path, {"--help"});
        EXPECT_EQ(help.exitCode, 0) << name << ": " << help.output;
        const ExitCodes fromHelp = helpExitCodes(help.output);
        EXPECT_FALSE(fromHelp.empty()) << name << " --help lists no exit codes:\n" << help.output;
        const ExitCodes fromPage = pageExitCodes(pageText(name, 1));
        EXPECT_EQ(fromPage, fromHelp) << name;
    }
}

// A batch program's --help gives each game file the exit code its runs end with when that file
// fails.
TEST_F(InstalledTree, EveryBatchHelpGivesEachGameFileItsExitCode) {
    for (const char* name : {"VELKINST", "VELKRSET", "VELKEVNT", "VELKUNIN"}) {
        test::TempDir cwd;
        const ExitCodes fromHelp = helpExitCodes(test::runProgram(bin(name), cwd.path, {"--help"}).output);
        for (const GameFileKind& kind : gameFileKinds()) {
            const auto code = fromHelp.find(kind.exitCode);
            EXPECT_TRUE(code != fromHelp.end() && code->second.count(kind.fileName) == 1)
                << name << " --help does not give " << kind.fileName << " the exit code " << kind.exitCode;
        }
    }
}

// The words of one section (".SH NAME") of a page.
std::string pageSection(const std::string& roff, const std::string& name) {
    std::string words;
    bool inSection = false;
    for (const std::string& line : test::splitLines(roff)) {
        if (line.rfind(".SH", 0) == 0) inSection = roffWords(line) == name;
        else if (inSection) words += roffWords(line) + "\n";
    }
    return words;
}

// Every page has the usual sections and names the three variables; a program's page names
// every file its --help names.
TEST_F(InstalledTree, EveryPageDescribesItsFilesAndEnvironment) {
    for (const std::string& name : installedNames()) {
        const std::string roff = pageText(name, 1);
        for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "FILES", "ENVIRONMENT", "EXIT STATUS"})
            EXPECT_NE(pageSection(roff, section), "") << name << " has no " << section;
        const std::string environment = pageSection(roff, "ENVIRONMENT");
        for (const char* variable : {"RAVUVADU_SEED", "RAVUVADU_CLOCK", "NO_COLOR"})
            EXPECT_NE(environment.find(variable), std::string::npos) << name << " does not name " << variable;

        test::TempDir cwd;
        std::string help = test::runProgram(bin(name), cwd.path, {"--help"}).output;
        const std::size_t files = help.find("Files:");
        if (files == std::string::npos) continue;  // the tools name their files in their usage
        const std::set<std::string> fromHelp = fileNamesIn(help.substr(files, help.find("Exit codes:") - files));
        const std::set<std::string> onPage = fileNamesIn(pageSection(roff, "FILES"));
        for (const std::string& file : fromHelp) EXPECT_EQ(onPage.count(file), 1u) << name << ": " << file;
    }
}

// The keys of the settings page in their sections and order, each number with its range.
TEST_F(InstalledTree, SettingsPageListsEveryKeyOfTheTable) {
    const std::vector<std::string> lines = test::splitLines(pageText("RAVUVADU.INI", 5));
    std::vector<std::string> shown, facts;
    std::string section;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].rfind(".SH", 0) == 0 || lines[i].rfind(".SS", 0) == 0)
            section = lines[i].rfind(".SS \"[", 0) == 0 ? roffWords(lines[i]) : "";
        if (lines[i] == ".TP" && lines[i + 1].rfind(".B ", 0) == 0 && !section.empty()) {
            shown.push_back(section + " " + roffWords(lines[i + 1]));
            facts.push_back(i + 2 < lines.size() ? roffWords(lines[i + 2]) : "");
        }
    }
    std::vector<std::string> table;
    for (const SettingKey& k : settingKeys()) table.push_back("[" + std::string(k.section) + "] " + k.key);
    ASSERT_EQ(shown, table);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const SettingKey& k = settingKeys()[i];
        EXPECT_NE(facts[i].find("Built-in: "), std::string::npos) << k.key;
        if (k.kind != SettingKind::Number) continue;
        const std::string range =
            insertThousands(decimalText(k.minimum)) + " to " + insertThousands(decimalText(k.maximum));
        EXPECT_NE(facts[i].find(range), std::string::npos) << k.key << ": " << facts[i];
    }
}

// The example is the file VELKCFG writes for a new file, with comments that change nothing
// for the editor nor for the batch programs' reader.
TEST_F(InstalledTree, ExampleSettingsFileReadsAsANewFile) {
    const fs::path example = doc("RAVUVADU.INI.example");
    std::vector<std::string> values;
    ASSERT_TRUE(readSettingsFileAsEditor(example.string(), values));
    EXPECT_EQ(values, editorDefaultValues());

    const fs::path plain = tree->path / "RAVUVADU.INI";
    ASSERT_TRUE(writeSettingsFile(plain.string(), editorDefaultValues()));
    Settings fromExample, fromPlain;
    ASSERT_TRUE(loadSettings(fromExample, example.string()));
    ASSERT_TRUE(loadSettings(fromPlain, plain.string()));
    EXPECT_TRUE(fromExample == fromPlain);
    EXPECT_EQ(fromExample.TurnsPerDay, 250);
    EXPECT_EQ(fromExample.DaysToRun, "1234567");
}

}  // namespace
}  // namespace rv
