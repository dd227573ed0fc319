// SHA-256 of a byte string, as lower-case hexadecimal: how the long-run comparison records a
// file's bytes in a few characters.
#pragma once
#include <string>
#include <string_view>

namespace rv::test {

std::string sha256Hex(std::string_view bytes);

}  // namespace rv::test
