// The small generated universes the reliability tests start from, made once per test binary:
// the universe as generated, after the installation, and after one engine day.
#pragma once
#include <filesystem>

namespace rv::test {

struct UniverseLadder {
    std::filesystem::path generated;   // twmkuniverse's output, settings made for short days
    std::filesystem::path installed;   // after VELKINST
    std::filesystem::path played;      // after one VELKEVNT day
};
// Built on first use; every test copies what it needs and never changes these.
const UniverseLadder& universeLadder();

}  // namespace rv::test
