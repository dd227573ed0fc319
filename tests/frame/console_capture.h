// Captures what the console writer sends to the screen, and gives each test its own
// directory for the files it writes.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "frame/console.h"
#include "support/platform.h"

namespace rv::test {

struct ConsoleCapture {
    std::FILE* file = std::tmpfile();
    explicit ConsoleCapture(bool terminal) { setConsoleTarget({file, terminal}); }
    ~ConsoleCapture() {
        setConsoleTarget({});
        std::fclose(file);
    }
    // Everything written since the last take().
    std::string take() {
        std::fflush(file);
        std::rewind(file);
        std::string t;
        for (int c; (c = std::fgetc(file)) != EOF;) t += static_cast<char>(c);
        std::rewind(file);
        if (ftruncate(fileno(file), 0) != 0) t += "<truncate failed>";
        return t;
    }
};

inline std::string makeTempDir() { return (makeFreshDirectory("rvframe") / "").string(); }

inline std::string readFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
}

}  // namespace rv::test
