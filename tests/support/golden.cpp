/*
 * Compares a run's text with a stored file for exact equality or, in update mode, overwrites that
 * file and returns without checking anything.
 */
#include "support/golden.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/fixture.h"

namespace rv::test {

namespace {

bool updatingGoldens() {
    const char* v = std::getenv("RV_UPDATE_GOLDEN");
    // Only the exact value 1 turns updating on; an unset variable, an empty one or "true" leaves
    // the comparison in force.
    return v != nullptr && std::string(v) == "1";
}

}  // namespace

void expectGolden(const fs::path& golden, const std::string& actual) {
    if (updatingGoldens()) {
        fs::create_directories(golden.parent_path());
        writeFileText(golden, actual);
        return;
    }
    // ASSERT_TRUE returns from this function only, so the calling test goes on after a missing
    // golden file.
    ASSERT_TRUE(fs::exists(golden)) << golden << " is missing: run with RV_UPDATE_GOLDEN=1";
    const std::string expected = readFileText(golden);
    if (expected != actual) {
        const fs::path actualDir = fs::path(RV_BINARY_DIR) / "tests" / "golden-actual";
        fs::create_directories(actualDir);
        writeFileText(actualDir / golden.filename(), actual);
        ADD_FAILURE() << golden.filename() << " differs from its golden file; see: diff -u " << golden << " "
                      << (actualDir / golden.filename()) << "\n(RV_UPDATE_GOLDEN=1 makes the run the new golden file)";
    }
    EXPECT_EQ(expected, actual);
}

}  // namespace rv::test
