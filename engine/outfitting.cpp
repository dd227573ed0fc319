/*
 * Fills a ship record in memory with the values its class has in the ship-class table.
 * NewAlienShip first resets identity, counters and some byte ranges, then passes the same record
 * to RestockShip, which also works alone as the refit of a ship in service. Neither function
 * touches the ship file, so the changes last only when the caller stores the record.
 */
#include "engine/outfitting.h"

#include <algorithm>
#include <cstdint>

#include "frame/random.h"
#include "hostfiles/config.h"
#include "hostfiles/shipclass.h"

namespace rv {

namespace {

// The class of the Interdictor Cruisor, whose refit sets its own flag byte.
constexpr int kInterdictorClass = 16;

// Both ends count, hence the + 1 below: 121 to 126 clears six bytes.
void zeroBytes(ShipRecord& ship, std::size_t first, std::size_t last) {
    std::fill(ship.bytes.begin() + static_cast<std::ptrdiff_t>(first),
              ship.bytes.begin() + static_cast<std::ptrdiff_t>(last) + 1, std::uint8_t{0});
}

}  // namespace

void RestockShip(ShipRecord& ship, int shipClass) {
    const ShipClass& e = shipClassEntry(shipClass);
    ship.setShields(e.maxShields);
    ship.setFighters(e.maxFighters);

    const auto holds = static_cast<std::uint8_t>(e.holds & 0xFF);
    ship.setHolds(holds);
    ship.setEmptyHolds(holds);
    ship.setFuelOreHolds(0);
    ship.setOrganicsHolds(0);
    ship.setEquipmentHolds(0);

    // A class without the flag leaves the scanner type as it was, so a refit takes no scanner
    // away.
    if (e.scannerFlag != 0) ship.setScannerType(2);   // holographic

    ship.setUnnamed118(e.hostValue118);
    const auto mines = static_cast<std::uint8_t>(e.maxMines & 0xFF);
    ship.setArmidMines(mines);
    ship.setLimpetMines(mines);

    ship.setPhotons(e.maxPhotons);
    ship.setUnnamed140(e.hostFlag140);
    ship.setUnnamed135(0);
    ship.setLimpetOwner(0);

    ship.setUnnamed129(e.hostValue129);
    ship.setUnnamed139(1);
    ship.setUnnamed132(5);
    ship.setMineDisruptors(5);
    ship.setCorbomite(1000);

    // Written in either case, so a record that last held class 16 loses the flag under another
    // class.
    ship.setUnnamed152(shipClass == kInterdictorClass ? 1 : 0);
    ship.setUnnamed115(5);
    ship.setCloaked(chancePercent(50) ? 1 : 0);
}

void NewAlienShip(EngineRun& run, ShipRecord& ship, int shipClass) {
    const ShipClass& e = shipClassEntry(shipClass);
    ship.setCreatedStamp(gameDateText(run.game.config) + " " + gameTimeText());
    ship.setPassword(run.settings.RacePassword);

    ship.setInUse(1);
    ship.setShelterCode(0);
    ship.setUnnamed108(0);
    ship.setUnnamed110(0);
    ship.setUnnamed113(6);
    ship.setShipClass(static_cast<std::uint8_t>(shipClass));
    ship.setUnnamed114(e.hostFlag114);
    ship.setKills(0);
    ship.setUnnamed141(0);
    zeroBytes(ship, 121, 126);
    zeroBytes(ship, 144, 151);
    zeroBytes(ship, 153, 155);

    RestockShip(ship, shipClass);
}

}  // namespace rv
