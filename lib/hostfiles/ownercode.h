// Owner codes on ships, planets, limpets and sector defences: 1 or more is a player record
// number, -(c + 10) is corporation c, 0 is nobody.
#pragma once
#include <cstdint>

namespace rv {

// The owner code by which ships, planets, fighters and mines belong to corporation c.
inline std::int16_t corporationOwnerCode(std::int32_t c) { return static_cast<std::int16_t>(-c - 10); }
// The corporation an owner code of -10 and below names (any number; checked by the caller).
inline std::int32_t corporationOfOwnerCode(std::int16_t owner) { return -static_cast<std::int32_t>(owner) - 10; }

}  // namespace rv
