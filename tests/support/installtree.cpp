/*
 * Finds programs by walking PATH, lists the files of a tree, and unpacks gzipped text by running
 * the gzip it found in a scratch directory.
 */
#include "support/installtree.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "support/fixture.h"

namespace rv::test {

std::filesystem::path onPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
    // An empty entry between two colons gives the bare name, which access looks up in the current
    // directory.
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(dir) / name;
        if (access(candidate.string().c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

std::set<std::string> filesBelow(const std::filesystem::path& root) {
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files.insert(std::filesystem::relative(entry.path(), root).string());
    return files;
}

std::string gunzippedText(const std::filesystem::path& file) {
    const std::filesystem::path gzip = onPath("gzip");
    if (gzip.empty()) {
        ADD_FAILURE() << "gzip is not installed";
        return "";
    }
    TempDir dir;
    const RunResult r = runProgram(gzip, dir.path, {"-dc", file.string()});
    // The output also takes in what gzip wrote to standard error, so the exit code tells a message
    // from the file's text.
    EXPECT_EQ(r.exitCode, 0) << file << ": " << r.output;
    return r.output;
}

}  // namespace rv::test
