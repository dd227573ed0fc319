// A whole run on a small universe whose records the input overwrites (see gamerun.h).
#include <cstdint>

#include "gamerun.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rv::fuzz::runPatchedGame(rv::fuzz::GameRun::Uninstall, data, size);
    return 0;
}
