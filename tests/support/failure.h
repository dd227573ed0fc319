// Runs a step that must end the program and returns the failure it raised, so a test can look
// at its exit code and context and at what was written before it.
#pragma once
#include <gtest/gtest.h>

#include "frame/failure.h"

namespace rv::test {

template <typename Step>
ProgramFailure catchFailure(Step&& step) {
    try {
        step();
    } catch (const ProgramFailure& failure) {
        return failure;
    }
    ADD_FAILURE() << "the step ended without a failure";
    return ProgramFailure{-1, 0, {}};
}

}  // namespace rv::test
