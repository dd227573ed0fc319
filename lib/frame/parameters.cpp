// The command-line parameter table: name:value pairs from the command line, or the lines of a
// parameter file named after an "@".
#include "frame/parameters.h"

#include <sys/stat.h>

#include <cstdio>

#include "frame/failure.h"
#include "frame/portable.h"
#include "frame/text.h"
#include "frame/textlines.h"

namespace rv {

namespace {

constexpr std::size_t kMaxEntries = 20;
constexpr std::size_t kMaxField = 40;
constexpr std::size_t kMaxFileName = 79;

// Upper case for the letters a to z only.
std::string upperLetters(std::string t) {
    for (char& c : t) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return t;
}

Parameter parameterFrom(const std::string& text) {
    Parameter p;
    const auto colon = text.find(':');
    p.name = text.substr(0, colon);
    if (colon != std::string::npos) p.value = text.substr(colon + 1);
    if (!p.name.empty() && (p.name.front() == '-' || p.name.front() == '/')) p.name.erase(0, 1);
    p.name = upperLetters(p.name.substr(0, kMaxField));
    p.value = upperLetters(p.value.substr(0, kMaxField));
    return p;
}

void addEntry(ParameterTable& table, const std::string& text) {
    if (table.entries.size() < kMaxEntries) table.entries.push_back(parameterFrom(text));
}

// A text file opened for reading, or nullptr; a directory does not open as one.
std::FILE* openTextFile(const std::string& name) {
    std::FILE* file = openStreamNative(name.c_str(), "rb");
    if (file == nullptr) return nullptr;
    struct stat info {};
    if (::fstat(fileno(file), &info) != 0 || S_ISDIR(info.st_mode)) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

void readParameterFile(ParameterTable& table, const std::string& name) {
    std::FILE* file = openTextFile(name);
    if (file == nullptr) {
        const std::string message = "Error opening parameter file: " + name + ".\n";
        std::fputs(message.c_str(), stdout);
        std::fflush(stdout);
        failProgram(0, 0, "opening " + name);
    }
    table.parameterFileUsed = true;
    std::string line;
    // Lines are cut at 255 characters before the blanks at their end are dropped.
    while (table.entries.size() < kMaxEntries && readTextLine(file, line)) addEntry(table, trimRight(cutText(line)));
    std::fclose(file);
}

}  // namespace

ParameterTable readParameters(int argc, char** argv) {
    ParameterTable table;
    table.parametersGiven = argc > 1;
    for (int i = 1; i < argc; ++i) {
        const std::string parameter = argv[i];
        const auto marker = parameter.find('@');
        if (marker != std::string::npos) {
            readParameterFile(table, parameter.substr(marker + 1, kMaxFileName));
            return table;
        }
    }
    for (int i = 1; i < argc; ++i) addEntry(table, argv[i]);
    return table;
}

}  // namespace rv
