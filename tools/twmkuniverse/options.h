// The command line of twmkuniverse: the directory, the universe's options and the switches.
#pragma once
#include <string>
#include <vector>

#include "universe.h"

namespace rv {

struct CommandLine {
    std::string directory;
    UniverseOptions universe;
    bool force = false;
    bool help = false;
    bool version = false;
    std::string error;   // not empty for a wrong command line: what is wrong
};

CommandLine parseCommandLine(const std::vector<std::string>& args);

extern const char* const kMkuniverseHelp;

}  // namespace rv
