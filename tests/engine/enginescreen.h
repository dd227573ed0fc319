// The screen of an engine stage run in-process: the console sent to a plain file that a test
// reads back as lines, and the helpers that pick out and spell the lines it expects.
#pragma once
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "frame/console.h"
#include "frame/cp437.h"
#include "support/fixture.h"

namespace rv::test {

// The console written, unbuffered, to a file, so every line is there to read the moment it is
// written.
struct ScreenFile {
    fs::path path;
    std::FILE* file = nullptr;

    explicit ScreenFile(fs::path p) : path(std::move(p)) {}
    ScreenFile(const ScreenFile&) = delete;
    ScreenFile& operator=(const ScreenFile&) = delete;
    ~ScreenFile() { close(); }

    // Starts the file afresh and sends the console to it, as to a terminal when `terminal`.
    void open(bool terminal = false) {
        close();
        file = std::fopen(path.string().c_str(), "w");
        std::setvbuf(file, nullptr, _IONBF, 0);
        setConsoleTarget({file, terminal});
    }
    // Takes the console back and closes the file; the text stays to be read.
    void close() {
        setConsoleTarget({});
        if (file) std::fclose(file);
        file = nullptr;
    }
    std::string text() const { return readFileText(path); }
    std::vector<std::string> lines() const { return splitLines(text()); }
};

// A progress line as the plain screen shows it ("»" in UTF-8).
inline std::string shown(const std::string& cp437) {
    std::string out;
    for (char c : cp437) out += (c == kArrow[0]) ? std::string("\xC2\xBB") : std::string(1, c);
    return out;
}

// The lines of text holding the fragment.
inline std::vector<std::string> linesWith(const std::vector<std::string>& lines, const std::string& fragment) {
    std::vector<std::string> found;
    for (const std::string& l : lines)
        if (l.find(fragment) != std::string::npos) found.push_back(l);
    return found;
}

}  // namespace rv::test
