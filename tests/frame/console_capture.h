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
#include <filesystem>
#include "support/platform.h"

namespace rv::test {

struct ConsoleCapture {
    std::FILE* file = rv::test::scratchStream();
    explicit ConsoleCapture(bool terminal) { setConsoleTarget({file, terminal}); }
    ~ConsoleCapture() {
        setConsoleTarget({});
        std::fclose(file);
    }
    // Everything written since the last take().
    std::string take() {
        flushConsole();
        std::fflush(file);
        std::rewind(file);
        std::string t;
        for (int c; (c = std::fgetc(file)) != EOF;) t += static_cast<char>(c);
        std::rewind(file);
        if (ftruncate(fileno(file), 0) != 0) t += "<truncate failed>";
        return t;
    }
};

// An empty directory named for the running test and for how many this process made before.
// A death test's child on Windows runs the test again from its start and so makes the same
// directories, in the same order, as the parent that reads what the child wrote there.
inline std::string makeTempDir() {
    static int made = 0;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                      ("rvframe-" + std::string(test->test_suite_name()) + "." + test->name() + "-" +
                                       std::to_string(++made));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return (dir / "").string();
}

inline std::string readFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
}

}  // namespace rv::test
