// The whole-run fuzz targets: a small generated universe (as generated, or installed) whose
// records the input's bytes overwrite, then one program's work run on it in-process. The input
// is a list of patches: a file byte (which game file), a little-endian 16-bit offset into the
// file (taken modulo its size), a length byte (1 to 16) and that many bytes.
#pragma once
#include <cstddef>
#include <cstdint>

namespace rv::fuzz {

enum class GameRun { Install, EngineDay, Uninstall };

// Builds the universe on first use (twmkuniverse, and VELKINST for the engine and uninstaller),
// writes it patched into the scratch directory, runs the program's work and checks that it
// ended normally or with one of the programs' exit codes, and that no game file changed its
// size but by whole appended records.
void runPatchedGame(GameRun run, const std::uint8_t* data, std::size_t size);

}  // namespace rv::fuzz
