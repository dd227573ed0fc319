/*
 * Sets the contents of planet records in memory, for planets already held and for new ones.
 * RestockPlanet adds the configured amounts to what is there and holds the sums to limits, some
 * per planet class and some fixed, while NewPlanet overwrites the fields with starting values.
 * Both take their amounts from the same settings and leave storing the record to the caller.
 */
#include "planetstock.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "frame/random.h"
#include "race/planettables.h"

namespace rv {

namespace {

constexpr std::int64_t kPlanetFighterCap = 1000000;
constexpr std::int64_t kPlanetShieldCap = 50000;

// value + amount, at most cap (worked out wide, so no sum wraps).
std::int32_t grownTo(std::int32_t value, std::int64_t amount, std::int64_t cap) {
    // A value already over the cap is cut down to it: 1,200,000 with a cap of 1,000,000 becomes
    // 1,000,000, even when the amount is 0.
    return static_cast<std::int32_t>(std::min(std::int64_t{value} + amount, cap));
}

char randomChar(char first, int count) { return static_cast<char>(first + randomBelow(count)); }

// Three capitals B..Z, a dash and three digits 1..9, as XQM-483.
std::string randomPlanetName() {
    std::string name;
    for (int i = 0; i < 3; ++i) name += randomChar('B', 25);
    name += '-';
    for (int i = 0; i < 3; ++i) name += randomChar('1', 9);
    return name;
}

}  // namespace

void RestockPlanet(const EngineRun& run, PlanetRecord& planet) {
    const Settings& s = run.settings;
    const int k = planet.planetClass();
    // k indexes both tables below, so this test has to come first.
    if (isPlanetClass(k)) {
        const ProductAmounts& colonistMax = kColonistMaxima[static_cast<std::size_t>(k)];
        const ProductAmounts& stockMax = kStockMaxima[static_cast<std::size_t>(k)];
        // The setting is a total for the three colonist groups, and whole division drops the rest:
        // 1,000 gives 333 to each.
        const std::int64_t settlers = s.RestockPlanetColonists / 3;
        planet.setFuelOreColonists(grownTo(planet.fuelOreColonists(), settlers, colonistMax.fuelOre));
        planet.setOrganicsColonists(grownTo(planet.organicsColonists(), settlers, colonistMax.organics));
        planet.setEquipmentColonists(grownTo(planet.equipmentColonists(), settlers, colonistMax.equipment));
        planet.setFuelOre(grownTo(planet.fuelOre(), s.RestockPlanetFuelOre, stockMax.fuelOre));
        planet.setOrganics(grownTo(planet.organics(), s.RestockPlanetOrganics, stockMax.organics));
        planet.setEquipment(grownTo(planet.equipment(), s.RestockPlanetEquipment, stockMax.equipment));
    }
    planet.setFighters(grownTo(planet.fighters(), s.RestockPlanetFighters, kPlanetFighterCap));
    // The sum is limited before the cast, and 50,000 fits the 16-bit shield field.
    if (planet.citadelLevel() >= 6)
        planet.setShields(static_cast<std::uint16_t>(
            std::min(std::int64_t{planet.shields()} + s.RestockPlanetShields, kPlanetShieldCap)));
    // Credits are set, not added, so whatever balance the citadel had before is replaced.
    planet.setCitadelCredits(static_cast<double>(s.InitialCitadelCredits));
    if (planet.citadelLevel() >= 7) planet.setInterdictorOn(1);
}

void NewPlanet(const EngineRun& run, PlanetRecord& planet) {
    const Settings& s = run.settings;
    planet.setName(randomPlanetName());
    planet.setCreatedDay(run.game.config.currentDay());
    planet.setLastUpdateDay(run.game.config.currentDay());
    planet.setCreatorName("");

    // The whole colonist amount starts on fuel ore; it is RestockPlanet that later adds a third to
    // each group.
    planet.setFuelOreColonists(s.RestockPlanetColonists);
    planet.setOrganicsColonists(0);
    planet.setEquipmentColonists(0);
    planet.setFuelOre(s.RestockPlanetFuelOre);
    planet.setOrganics(s.RestockPlanetOrganics);
    planet.setEquipment(s.RestockPlanetEquipment);

    planet.setMilitaryReaction(0);
    planet.setQCannonAtmosphere(0);
    planet.setQCannonSector(0);
    planet.setPlanetClass(static_cast<std::uint8_t>(randomBelow(kPlanetClassCount)));
    planet.setFighters(s.RestockPlanetFighters);

    // Level 0 goes with the zero shields and the switched-off interdictor below, which
    // RestockPlanet raises only from levels 6 and 7.
    planet.setCitadelLevel(0);
    planet.setInUse(1);
    planet.setCitadelBuildDays(0);
    planet.setShields(0);
    planet.setCitadelCredits(static_cast<double>(s.InitialCitadelCredits));

    planet.setUnnamed138(0);
    planet.setInterdictorOn(0);
    planet.setUnnamed141({});
}

}  // namespace rv
