// The PC colour numbers 0..7 in ANSI order and back (the mapping is its own inverse):
// black, blue, green, cyan, red, magenta, brown, light grey.
#pragma once

namespace rv {

inline constexpr char kPcToAnsiDigit[9] = "04261537";

}  // namespace rv
