// The built-in table of the game's 20 ship classes, from which the race's ships are outfitted.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace rv {

struct ShipClass {
    const char* name;            // 19 characters, padded with blanks
    std::uint16_t holds;
    std::int32_t maxFighters;
    std::int32_t maxShields;
    std::int16_t maxMines;
    std::int16_t hostValue129;
    std::uint8_t hostValue118;
    std::uint8_t scannerFlag;
    std::uint8_t hostFlag114;
    std::uint8_t hostFlag140;
    std::uint8_t maxPhotons;
    std::uint8_t turnsPerWarp;
    double combatOdds;
};

inline constexpr int kShipClassCount = 20;
extern const std::array<ShipClass, kShipClassCount> kShipClasses;

// The row of class c. A class outside 0..19 (a damaged ship record) never indexes the table:
// it gets the values of row 0 with an empty name.
const ShipClass& shipClassEntry(int c);
// The class's display name without its trailing blanks; empty outside 0..19.
std::string shipClassName(int c);

// A roaming race ship keeps this many warps' worth of turns for the way home.
inline constexpr int kHomeReserveWarps = 6;
// The roaming steps that `turns` give a ship of class c (0 or fewer: it never leaves home).
inline int roamingSteps(std::int32_t turns, int c) {
    const int perWarp = shipClassEntry(c).turnsPerWarp;
    return perWarp > 0 ? static_cast<int>(turns / perWarp) - kHomeReserveWarps : 0;
}

}  // namespace rv
