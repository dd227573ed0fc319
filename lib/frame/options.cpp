// Reading the options of a command line.
#include "frame/options.h"

namespace rv {

// An option the program does not take fails its own test and falls to the last branch: under
// kBatchOptions, --check ends up in unknown, while K or name:value matches nothing and is passed
// over.
RunOptions readRunOptions(const KnownOptions& known, int argc, char** argv) {
    RunOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "-h" || a == "--help") o.help = true;
        else if (a == "--version") o.version = true;
        else if (known.quiet && (a == "-q" || a == "--quiet")) o.quiet = true;
        else if (known.dryRun && a == "--dry-run") o.dryRun = true;
        else if (known.check && a == "--check") o.check = true;
        else if (known.again && a == "--again") o.again = true;
        else if (known.discardCutRun && a == "--discard-cut-run") o.discardCutRun = true;
        else if (a.rfind("--", 0) == 0 && o.unknown.empty()) o.unknown = a;
    }
    // An unknown option does not stop the loop, so a later --help is still set beside it.
    return o;
}

}  // namespace rv
