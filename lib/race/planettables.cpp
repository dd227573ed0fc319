/*
 * Holds the fixed limits and citadel costs of the planet classes, each table indexed by class
 * number from 0. The citadel figures are typed in column by column and turned at compile time into
 * one cost per class and level. Callers pass levels counted from 1, and the lookups check class
 * and level before they index.
 */
#include "race/planettables.h"

namespace rv {

const std::array<ProductAmounts, kPlanetClassCount> kColonistMaxima = {{
    {30000, 30000, 30000},
    {40000, 40000, 40000},
    {200000, 200000, 200000},
    {40000, 40000, 40000},
    {100000, 100000, 100000},
    {100000, 0, 100000},
    {3000, 3000, 3000},
}};

// The rows follow the same class order as kColonistMaxima, so a class added or moved in one table
// must be added or moved in every other.
const std::array<ProductAmounts, kPlanetClassCount> kStockMaxima = {{
    {100000, 100000, 100000},
    {200000, 50000, 10000},
    {100000, 1000000, 100000},
    {200000, 200000, 100000},
    {20000, 50000, 10000},
    {1000000, 10000, 100000},
    {10000, 10000, 10000},
}};

namespace {

using LevelRow = std::array<std::int16_t, kCitadelBuildLevels>;
using DaysRow = std::array<std::uint8_t, kCitadelBuildLevels>;

// One class's columns as the table lists them, levels 1..6 in each.
struct CitadelColumns {
    // Each amount must fit 16 signed bits, at most 32767, and each number of days 8 unsigned bits,
    // at most 255.
    LevelRow fuelOre, organics, equipment, colonists;
    DaysRow buildDays;
};

constexpr std::array<CitadelColumns, kPlanetClassCount> kCitadelColumns = {{
    {{300, 200, 500, 1000, 300, 1000}, {200, 50, 250, 1200, 400, 1200}, {250, 250, 500, 1000, 2000, 1000},
     {1000, 2000, 4000, 6000, 6000, 6000}, {4, 4, 5, 10, 5, 15}},
    {{400, 300, 600, 700, 300, 700}, {300, 80, 400, 900, 400, 900}, {600, 400, 650, 800, 1000, 1600},
     {1000, 2400, 4400, 7000, 8000, 7000}, {6, 5, 8, 5, 4, 8}},
    {{500, 200, 600, 700, 300, 700}, {200, 50, 400, 900, 400, 900}, {400, 300, 650, 800, 1000, 1600},
     {1400, 2400, 4400, 7000, 8000, 7000}, {6, 5, 8, 5, 4, 8}},
    {{150, 200, 600, 1000, 300, 1000}, {100, 50, 250, 1200, 400, 1200}, {150, 250, 700, 1000, 1000, 2000},
     {400, 1400, 3600, 5600, 7000, 5600}, {2, 5, 5, 8, 5, 12}},
    {{400, 300, 600, 700, 300, 700}, {300, 80, 400, 900, 400, 900}, {600, 400, 650, 700, 1000, 1400},
     {1000, 2400, 4400, 6600, 9000, 6600}, {5, 5, 7, 5, 4, 8}},
    {{500, 300, 1200, 2000, 3000, 2000}, {300, 100, 400, 2000, 1200, 2000}, {600, 400, 1500, 2500, 2000, 5000},
     {800, 1600, 4400, 7000, 10000, 7000}, {4, 5, 8, 12, 5, 18}},
    {{1200, 300, 500, 500, 200, 500}, {400, 100, 500, 200, 200, 200}, {2500, 400, 2000, 600, 600, 1200},
     {3000, 3000, 8000, 6000, 8000, 6000}, {8, 4, 5, 5, 4, 8}},
}};

constexpr std::array<std::array<CitadelLevelCost, kCitadelBuildLevels>, kPlanetClassCount> byLevel() {
    std::array<std::array<CitadelLevelCost, kCitadelBuildLevels>, kPlanetClassCount> t{};
    for (std::size_t k = 0; k < t.size(); ++k) {
        const CitadelColumns& c = kCitadelColumns[k];
        // The braces fill CitadelLevelCost in its own field order. The four amounts share one type
        // here, so swapping two of them would still compile.
        for (std::size_t l = 0; l < t[k].size(); ++l)
            t[k][l] = {c.fuelOre[l], c.organics[l], c.equipment[l], c.colonists[l], c.buildDays[l]};
    }
    return t;
}

}  // namespace

const std::array<std::array<CitadelLevelCost, kCitadelBuildLevels>, kPlanetClassCount> kCitadelCosts = byLevel();

bool isPlanetClass(int planetClass) { return planetClass >= 0 && planetClass < kPlanetClassCount; }

// Returns a pointer into the constant table, or null for an unknown class or level. Class 0, level
// 3 reads index 2 of each column: 500 fuel ore, 250 organics, 500 equipment, 4000 colonists and 5
// days.
const CitadelLevelCost* citadelLevelCost(int planetClass, int level) {
    if (!isPlanetClass(planetClass) || level < 1 || level > kCitadelBuildLevels) return nullptr;
    return &kCitadelCosts[static_cast<std::size_t>(planetClass)][static_cast<std::size_t>(level - 1)];
}

// No entry in the table takes 0 days, so 0 means only that the class or level does not exist.
std::uint8_t citadelBuildDays(int planetClass, int level) {
    const CitadelLevelCost* cost = citadelLevelCost(planetClass, level);
    return cost ? cost->buildDays : 0;
}

}  // namespace rv
