// Where the module's own files are: like the game's files they are found without regard to
// case, so an installation copied from a DOS emulator (ravuvadu.ui) is still used, and a file
// that exists is never shadowed by a second copy under the upper-case name.
#pragma once
#include <string>

namespace rv {

// The name of the existing file that matches `fileName` (a name, or a path whose last part is
// matched) without regard to case; `fileName` itself when none exists, for creating it.
std::string moduleFilePath(const std::string& fileName);

}  // namespace rv
