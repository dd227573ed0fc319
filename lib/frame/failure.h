// A failure that ends the program. The library that meets it writes its report at once, then
// raises it; the program's one runner turns it into the exit with its code.
#pragma once
#include <string>

namespace rv {

struct ProgramFailure {
    int exitCode = 1;
    int ioCode = 0;           // the I/O result code of the report, 0 when it was no I/O failure
    std::string context;      // "READING Record #12, /srv/tw2/TWSECT.DAT", or what failed
};

// A directory that could not be listed, or a file whose presence could not be told, for an
// error other than its absence: raised by the name lookups instead of an empty answer, so that
// a failure is never taken for a file that is not there. `path` is the file looked for.
struct NameLookupFailure {
    std::string path;
    int error = 0;
};

// Raises the failure; its report must already be on screen and in the log.
[[noreturn]] void failProgram(int exitCode, int ioCode = 0, std::string context = {});

}  // namespace rv
