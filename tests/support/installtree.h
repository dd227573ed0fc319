// Helpers of the tests that look at an installed tree and its packages.
#pragma once
#include <filesystem>
#include <set>
#include <string>

namespace rv::test {

// A program found on PATH, or an empty path.
std::filesystem::path onPath(const std::string& name);

// Every regular file below root, as paths relative to it.
std::set<std::string> filesBelow(const std::filesystem::path& root);

// The text of a gzipped file (through gzip -dc); fails the test when it cannot be read.
std::string gunzippedText(const std::filesystem::path& file);

}  // namespace rv::test
