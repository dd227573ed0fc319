// The options of a program's command line, beside the DOS switches K and NOIDLE and the
// name:value parameters, which keep their own meaning: -h or --help, --version, and the
// options a program knows of its own. Any other argument that begins with "--" is refused,
// so that a mistyped option never runs the program (a program refuses a single-dash one it
// does not know as well: dasharguments.h).
#pragma once
#include <string>

namespace rv {

// The options a program takes besides --help and --version.
struct KnownOptions {
    bool quiet = false;    // -q, --quiet: one summary line on success (the batch programs)
    bool dryRun = false;   // --dry-run: the run without keeping its changes (the batch programs)
    bool check = false;    // --check: checks the settings file (VELKCFG)
    bool again = false;    // --again: plays a game day played already (VELKEVNT)
    bool discardCutRun = false;   // --discard-cut-run: drops a cut run's redo log unapplied (the batch programs)
};

inline constexpr KnownOptions kBatchOptions{.quiet = true, .dryRun = true, .discardCutRun = true};

// What the command line asks for.
struct RunOptions {
    bool help = false;
    bool version = false;
    bool quiet = false;
    bool dryRun = false;
    bool check = false;
    bool again = false;
    bool discardCutRun = false;
    std::string unknown{}; // the first argument beginning with "--" that the program does not know
    bool operator==(const RunOptions&) const = default;
};

RunOptions readRunOptions(const KnownOptions& known, int argc, char** argv);

}  // namespace rv
