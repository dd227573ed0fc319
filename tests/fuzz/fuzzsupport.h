// What the fuzz targets share: a scratch directory of the process's own as the current
// directory (the module files are read from there), console output sent nowhere, a small
// game for the readers that need one, and the check that turns a broken promise into a crash
// the fuzzer and the corpus replay both see.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace rv::fuzz {

// Creates the scratch directory once, makes it current and silences the console.
void enterScratchDirectory();
const std::string& scratchDirectory();

void writeFile(const char* name, const std::uint8_t* data, std::size_t size);
void removeFile(const char* name);
std::size_t fileSize(const char* name);

// Writes TWCFIG.DAT and TWSECT.DAT of a universe of `sectors` sectors in a ring (sector k
// warps to k - 1 and k + 1), its special sectors 2, sectors / 2 and sectors - 1.
void writeSmallGame(int sectors);

[[noreturn]] void fault(const char* what, const char* file, int line);

}  // namespace rv::fuzz

#define FUZZ_CHECK(condition) \
    do { \
        if (!(condition)) ::rv::fuzz::fault(#condition, __FILE__, __LINE__); \
    } while (false)
