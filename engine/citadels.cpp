/*
 * Tests and builds the next citadel level on a planet record in memory; writing the record is left
 * to the caller. CitadelReady is the full test, while CitadelUpgrade looks only at the level and
 * the cost table, so CitadelReady is to be asked first. The build days that CitadelUpgrade sets
 * make CitadelReady refuse while they are not 0.
 */
#include "citadels.h"

#include <cstdint>

#include "race/planettables.h"

namespace rv {

namespace {

const CitadelLevelCost* nextLevelCost(const PlanetRecord& planet) {
    return citadelLevelCost(planet.planetClass(), planet.citadelLevel() + 1);
}

std::int32_t lessAtLeastZero(std::int32_t stock, std::int32_t amount) {
    // Taken in 64 bits so that the subtraction cannot overflow; 500 less 800 gives 0.
    const std::int64_t left = std::int64_t{stock} - amount;
    return left < 0 ? 0 : static_cast<std::int32_t>(left);
}

}  // namespace

bool CitadelReady(const PlanetRecord& planet) {
    if (planet.citadelLevel() >= kCitadelBuildLevels || planet.citadelBuildDays() != 0) return false;
    const CitadelLevelCost* cost = nextLevelCost(planet);
    if (cost == nullptr) return false;
    const std::int64_t colonists = std::int64_t{planet.fuelOreColonists()} + planet.organicsColonists() +
                                   planet.equipmentColonists();
    return planet.fuelOre() >= cost->fuelOre && planet.organics() >= cost->organics &&
           planet.equipment() >= cost->equipment && colonists >= cost->colonists;
}

void CitadelUpgrade(PlanetRecord& planet) {
    if (planet.citadelLevel() >= kCitadelBuildLevels) return;
    // Looked up before the level is raised; afterwards the same call would give the cost of the
    // level above.
    const CitadelLevelCost* cost = nextLevelCost(planet);
    if (cost == nullptr) return;
    planet.setCitadelLevel(static_cast<std::uint8_t>(planet.citadelLevel() + 1));
    planet.setCitadelBuildDays(cost->buildDays);
    planet.setFuelOre(lessAtLeastZero(planet.fuelOre(), cost->fuelOre));
    planet.setOrganics(lessAtLeastZero(planet.organics(), cost->organics));
    planet.setEquipment(lessAtLeastZero(planet.equipment(), cost->equipment));
}

void CitadelSettle(PlanetRecord& planet) {
    // Levels 0 to 2 keep the settings they have.
    const int level = planet.citadelLevel();
    if (level == 3) {
        planet.setMilitaryReaction(0);
    } else if (level >= 4 && level <= 7) {
        planet.setMilitaryReaction(0);
        planet.setQCannonAtmosphere(100);
        planet.setQCannonSector(0);
        if (level == 7) planet.setInterdictorOn(1);
    }
}

}  // namespace rv
