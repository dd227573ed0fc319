/*
 * Makes scratch directories through std::filesystem, and joins startProcess and waitForProcess,
 * which the build supplies for each system, into one blocking call.
 */
#include "support/platform.h"

#include <random>
#include <stdexcept>
#include <system_error>

namespace rv::test {

std::filesystem::path makeFreshDirectory(const std::string& prefix) {
    // create_directory says whether this call made the directory, so a name is never shared.
    std::random_device entropy;
    std::mt19937_64 pick((static_cast<std::uint64_t>(entropy()) << 32) ^ entropy());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate =
            std::filesystem::temp_directory_path() / (prefix + std::to_string(pick() % 1000000000));
        std::error_code ec;
        // A name already taken returns false without an error, and other failures set ec; both
        // lead to another name, up to 100 tries.
        if (std::filesystem::create_directory(candidate, ec)) return candidate;
    }
    throw std::runtime_error("no scratch directory could be made for " + prefix);
}

int runProcess(const ProcessRun& run) {
    StartedProcess process = startProcess(run);
    return waitForProcess(process);
}

}  // namespace rv::test
