/*
 * Builds three game directories under one temporary root, the second and third each a copy of the
 * one before with one more program run on it. The first call to universeLadder does the work in
 * LadderHolder's constructor; later calls return the same paths, and the root is deleted when the
 * process exits normally.
 */
#include "universe.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "gamestate.h"
#include "programrun.h"
#include "support/fixture.h"

namespace rv::test {

namespace fs = std::filesystem;

namespace {

fs::path ladderRoot() {
    std::string pattern = (fs::temp_directory_path() / "rvladderXXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
}

struct LadderHolder {
    UniverseLadder ladder;
    fs::path root;
    LadderHolder() {
        root = ladderRoot();
        ladder.generated = root / "generated";
        ladder.installed = root / "installed";
        ladder.played = root / "played";
        const RunResult made = runProgram(programPath("tools/twmkuniverse"), root,
                                          {ladder.generated.string(), "--sectors", "100", "--players", "6",
                                           "--planets", "8", "--ships", "8", "--free", "8", "--seed", "14"});
        if (made.exitCode != 0) {
            ADD_FAILURE() << "twmkuniverse failed:\n" << made.output;
            return;
        }
        // The settings go in before the first copy, because installed and played inherit them from
        // generated.
        prepareSettings(ladder.generated, 8, 3);
        copyDirectory(ladder.generated, ladder.installed);
        const ChildRun install = runInChild(RaceProgram::Install, ladder.installed);
        if (install.exitCode != 0) ADD_FAILURE() << "the installation failed:\n" << install.screen;
        copyDirectory(ladder.installed, ladder.played);
        const ChildRun day = runInChild(RaceProgram::Engine, ladder.played);
        if (day.exitCode != 0) ADD_FAILURE() << "the engine day failed:\n" << day.screen;
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor, which
    // would end the process.
    ~LadderHolder() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
};

}  // namespace

const UniverseLadder& universeLadder() {
    static LadderHolder holder;
    return holder.ladder;
}

}  // namespace rv::test
