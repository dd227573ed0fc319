// The planet-class tables: how many colonists of each product a class supports, how much of
// each product it stores, and what each citadel level costs and takes to build. Indexed by
// planetClass 0..6; a class or level read from a record is checked before it indexes a table.
#pragma once
#include <array>
#include <cstdint>

namespace rv {

inline constexpr int kPlanetClassCount = 7;
inline constexpr int kCitadelBuildLevels = 6;   // levels 1..6 can be built

// One amount for each product.
struct ProductAmounts {
    std::int32_t fuelOre;
    std::int32_t organics;
    std::int32_t equipment;
};

// What building one citadel level takes.
struct CitadelLevelCost {
    std::int16_t fuelOre;
    std::int16_t organics;
    std::int16_t equipment;
    std::int16_t colonists;
    std::uint8_t buildDays;
};

extern const std::array<ProductAmounts, kPlanetClassCount> kColonistMaxima;
extern const std::array<ProductAmounts, kPlanetClassCount> kStockMaxima;
// kCitadelCosts[class][level - 1].
extern const std::array<std::array<CitadelLevelCost, kCitadelBuildLevels>, kPlanetClassCount> kCitadelCosts;

bool isPlanetClass(int planetClass);
// The cost of building level (1..6) on planetClass; nullptr for a class or level outside them.
const CitadelLevelCost* citadelLevelCost(int planetClass, int level);
// The build days of level (1..6) on planetClass; 0 for a class or level outside them.
std::uint8_t citadelBuildDays(int planetClass, int level);

}  // namespace rv
