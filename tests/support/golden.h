// Golden files: what a run wrote, compared with the text kept beside the test. With
// RV_UPDATE_GOLDEN=1 in the environment the run becomes the new golden file instead.
#pragma once
#include <filesystem>
#include <string>

namespace rv::test {

// Fails the test when actual differs from the golden file, and leaves actual beside the build
// (tests/golden-actual) for a diff.
void expectGolden(const std::filesystem::path& golden, const std::string& actual);

}  // namespace rv::test
