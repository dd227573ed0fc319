// The nebulae the race may make its territory of: only a nebula of one of these names is ever
// considered, its sectors matched by the exact name, letter case included.
#pragma once
#include <array>

namespace rv {

inline constexpr int kNebulaCount = 58;
// The names in alphabetical order.
extern const std::array<const char*, kNebulaCount> kNebulaNames;

}  // namespace rv
