/*
 * Packs both codes and the moved context into the thrown failure.
 */
#include "frame/failure.h"

#include <utility>

namespace rv {

void failProgram(int exitCode, int ioCode, std::string context) {
    throw ProgramFailure{exitCode, ioCode, std::move(context)};
}

}  // namespace rv
