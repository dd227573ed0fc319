// Arguments that begin with a single "-". A program knows -h, -q where it takes --quiet, the
// DOS switches K and NOIDLE (after "-" or "/", in any case; they have no effect) and, where it
// takes name:value parameters, a parameter written with a leading "-" ("-path:c:\tw2"). Any
// other is refused as an unknown "--" option is, so that "-dry-run" never runs for real.
#pragma once
#include <string>

#include "frame/options.h"

namespace rv {

// The first argument the program refuses, in command-line order: an unknown "--" option or a
// single-dash argument it does not know. Empty when there is none.
std::string firstRefusedArgument(const KnownOptions& known, bool parameters, int argc, char** argv);

// The "--" option a single-dash argument stands for when the program knows it ("--dry-run" for
// "-dry-run"); empty otherwise.
std::string longFormOf(const KnownOptions& known, const std::string& argument);

}  // namespace rv
