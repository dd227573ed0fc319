// The command-line parameter table of VELKUNIN and VELKRSET (name:value pairs or an @file).
#pragma once
#include <string>
#include <vector>

namespace rv {

struct Parameter {
    std::string name;   // upper case, one leading '-' or '/' removed, at most 40 characters
    std::string value;  // upper case, at most 40 characters
};

struct ParameterTable {
    std::vector<Parameter> entries;  // at most 20
    bool parametersGiven = false;
    bool parameterFileUsed = false;
};

// Reads the parameters; a parameter file that cannot be opened writes its line and fails
// with exit code 0.
ParameterTable readParameters(int argc, char** argv);

}  // namespace rv
