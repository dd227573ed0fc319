// A parameter file named after "@", whatever it holds: at most 20 entries, names and values of
// at most 40 characters in upper case.
#include <cstdint>
#include <string>

#include "frame/failure.h"
#include "frame/parameters.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rv::fuzz::enterScratchDirectory();
    rv::fuzz::writeFile("PARAMS.TXT", data, size);
    char program[] = "VELKUNIN";
    char parameter[] = "@PARAMS.TXT";
    char* argv[] = {program, parameter, nullptr};
    const rv::ParameterTable table = rv::readParameters(2, argv);
    FUZZ_CHECK(table.parameterFileUsed);
    FUZZ_CHECK(table.entries.size() <= 20);
    for (const rv::Parameter& p : table.entries) {
        FUZZ_CHECK(p.name.size() <= 40 && p.value.size() <= 40);
        for (char c : p.name + p.value) FUZZ_CHECK(!(c >= 'a' && c <= 'z'));
    }
    return 0;
}
