// scripts/demo's steps that read the game through the tools, run as the demo runs them (bash
// with errexit, nounset and pipefail) on games a small fixture would not show the fault on.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/fixture.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

// The definition of the shell function `name` in scripts/demo: from its "name() {" line to the
// first line that is "}".
std::string demoFunction(const std::string& name) {
    std::istringstream script(test::readFileText(fs::path(RV_SOURCE_DIR) / "scripts/demo"));
    std::string text;
    bool inside = false;
    for (std::string line; std::getline(script, line);) {
        if (line.rfind(name + "() {", 0) == 0) inside = true;
        if (inside) text += line + "\n";
        if (inside && line == "}") break;
    }
    return text;
}

// Runs `call` after the demo's function `name`, with the demo's shell options and its variables
// for the game directory and the build tree.
test::SplitRun runDemoStep(const std::string& name, const fs::path& demo, const std::string& call) {
    const std::string definition = demoFunction(name);
    EXPECT_NE(definition, "") << name << " is not a function of scripts/demo";
    const std::string script = "set -euo pipefail\ndemo='" + demo.string() + "'\nbin='" + RV_BINARY_DIR + "'\n" +
                               definition + call + "\necho 'step done'\n";
    return test::runProgramSplit("/bin/bash", demo, {"-c", script});
}

// A journal far longer than a pipe holds: the step shows its first six new entries without the
// game's colour codes, counts the rest, and the script goes on, however early a reader of the
// tools' output stops.
TEST(DemoJournal, ALongJournalShowsSixEntriesAndTheScriptGoesOn) {
    test::TempDir dir;
    std::string journal;
    for (int k = 0; k < 5000; ++k) {
        const JournalRecord entry = test::makeJournalEntry("~BEntry " + std::to_string(k) + ": ~Gthe race moved on.");
        journal.append(entry.bytes.begin(), entry.bytes.end());
    }
    test::writeFileText(dir.path / "TWOPENG.DAT", journal);

    const test::SplitRun run = runDemoStep("journal_from", dir.path, "journal_from 10");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out,
              "  New in the daily journal (4990 entries):\n"
              "    Entry 10: the race moved on.\n"
              "    Entry 11: the race moved on.\n"
              "    Entry 12: the race moved on.\n"
              "    Entry 13: the race moved on.\n"
              "    Entry 14: the race moved on.\n"
              "    Entry 15: the race moved on.\n"
              "    ... and 4984 more\n"
              "step done\n");
    EXPECT_EQ(run.err, "");
}

}  // namespace
}  // namespace rv
