/*
 * Fills a ship record from the ship-class table in two layers. newRaceShip writes the stamp,
 * password and starting values of a new record and ends in outfitRaceShip, which a refit can call
 * by itself to renew the equipment without touching those fields. Both change the record in memory
 * and leave the writing to the caller.
 */
#include "race/raceship.h"

#include <cstdint>

#include "frame/random.h"
#include "hostfiles/config.h"
#include "hostfiles/shipclass.h"

namespace rv {

namespace {

// The class of the Interdictor Cruisor, whose refit sets its own flag byte.
constexpr int kInterdictorClass = 16;
// The limpet mines the installer gives each ship it makes.
constexpr std::uint8_t kInstalledLimpets = 10;

}  // namespace

void outfitRaceShip(ShipRecord& ship, int shipClass, ShipOutfit outfit) {
    const bool refit = outfit == ShipOutfit::Refit;
    const ShipClass& e = shipClassEntry(shipClass);
    ship.setShields(e.maxShields);
    ship.setFighters(e.maxFighters);

    // Keeps the low byte of the table's count, so 300 would become 44. Total and empty holds take
    // the same number because the three cargo counts are zeroed with them.
    const auto holds = static_cast<std::uint8_t>(e.holds & 0xFF);
    ship.setHolds(holds);
    ship.setEmptyHolds(holds);
    ship.setFuelOreHolds(0);
    ship.setOrganicsHolds(0);
    ship.setEquipmentHolds(0);

    // A class without a scanner leaves the ship's scanner type as it was rather than clearing it.
    if (e.scannerFlag != 0) ship.setScannerType(2);   // holographic

    ship.setUnnamed118(e.hostValue118);
    const auto mines = static_cast<std::uint8_t>(e.maxMines & 0xFF);
    ship.setArmidMines(mines);
    ship.setLimpetMines(refit ? mines : kInstalledLimpets);

    ship.setPhotons(e.maxPhotons);
    ship.setUnnamed140(e.hostFlag140);
    ship.setUnnamed135(0);
    ship.setLimpetOwner(0);

    ship.setUnnamed129(e.hostValue129);
    ship.setUnnamed139(1);
    ship.setUnnamed132(5);
    ship.setMineDisruptors(5);
    ship.setCorbomite(1000);

    ship.setUnnamed152(refit && shipClass == kInterdictorClass ? 1 : 0);
    ship.setUnnamed115(5);
    ship.setCloaked(refit && chancePercent(50) ? 1 : 0);
}

void newRaceShip(ShipRecord& ship, int shipClass, ShipOutfit outfit, const ConfigRecord& config,
                 const std::string& password) {
    const ShipClass& e = shipClassEntry(shipClass);
    ship.setCreatedStamp(gameDateText(config) + " " + gameTimeText());
    ship.setPassword(password);

    ship.setInUse(1);
    ship.setShelterCode(0);
    ship.setUnnamed108(0);
    ship.setUnnamed110(0);
    ship.setUnnamed113(6);
    // The record keeps the number it was given, cut to a byte, even where the table lookup falls
    // back to class 0.
    ship.setShipClass(static_cast<std::uint8_t>(shipClass));
    ship.setUnnamed114(e.hostFlag114);
    ship.setKills(0);
    ship.setUnnamed141(0);
    ship.setUnnamed121({});
    ship.setUnnamed144({});
    ship.setUnnamed153({});

    outfitRaceShip(ship, shipClass, outfit);
}

}  // namespace rv
