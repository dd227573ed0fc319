/*
 * Holds the fixed figures of each ship class and looks them up by class number. A row's position
 * is its class number, so rows must not be reordered. The lookup and the name function share one
 * range check, which lets callers pass a number straight from a ship record.
 */
#include "hostfiles/shipclass.h"

#include "frame/text.h"

namespace rv {

// name, holds, maxFighters, maxShields, maxMines, hostValue129, hostValue118, scannerFlag,
// hostFlag114, hostFlag140, maxPhotons, turnsPerWarp, combatOdds
const std::array<ShipClass, kShipClassCount> kShipClasses{{
    {"*** Escape Pod *** ", 1, 1, 30, 0, 0, 0, 0, 0, 0, 0, 3, 1.0},
    {"Merchant Cruiser   ", 75, 2500, 400, 50, 50, 5, 1, 0, 1, 0, 3, 1.0},
    {"Scout Marauder     ", 25, 250, 100, 0, 10, 0, 1, 0, 1, 0, 2, 2.0},
    {"Missile Frigate    ", 60, 5000, 400, 5, 5, 0, 0, 0, 0, 1, 3, 1.3},
    {"BattleShip         ", 80, 10000, 750, 25, 50, 1, 1, 0, 1, 0, 4, 1.6},
    {"Corporate FlagShip ", 85, 20000, 1500, 100, 100, 10, 1, 1, 1, 0, 3, 1.2},
    {"Colonial Transport ", 250, 200, 500, 0, 10, 5, 0, 0, 1, 0, 6, 0.6},
    {"CargoTran          ", 125, 400, 1000, 1, 20, 2, 1, 0, 1, 0, 4, 0.8},
    {"Merchant Freighter ", 65, 300, 500, 2, 20, 2, 1, 0, 1, 0, 2, 0.8},
    {"Imperial StarShip  ", 150, 50000, 2000, 125, 150, 10, 1, 1, 1, 1, 4, 1.5},
    {"Havoc GunStar      ", 50, 10000, 3000, 5, 5, 1, 1, 1, 0, 0, 3, 1.2},
    {"StarMaster         ", 73, 5000, 2000, 50, 50, 5, 1, 0, 1, 0, 3, 1.4},
    {"Constellation      ", 80, 5000, 750, 25, 50, 2, 1, 0, 1, 0, 3, 1.4},
    {"T'Khasi Orion      ", 60, 750, 750, 5, 20, 1, 1, 0, 1, 0, 2, 1.1},
    {"Tholian Sentinel   ", 50, 2500, 4000, 50, 10, 1, 1, 0, 1, 0, 4, 1.0},
    {"Taurean Mule       ", 150, 300, 600, 0, 20, 1, 1, 0, 1, 0, 4, 0.5},
    {"Interdictor Cruisor", 40, 100000, 4000, 200, 100, 20, 1, 0, 1, 0, 15, 1.2},
    {"Assault Trader     ", 50, 3000, 200, 10, 5, 0, 0, 0, 0, 0, 2, 1.0},
    {"Battle Cruiser     ", 75, 8000, 800, 25, 15, 3, 1, 0, 0, 0, 3, 1.2},
    {"Dreadnought        ", 100, 15000, 1000, 50, 25, 6, 1, 0, 1, 1, 4, 1.4},
}};

const ShipClass& shipClassEntry(int c) {
    // Made once, on the first call, and kept for the rest of the run, so the returned reference
    // stays valid. Because it copies row 0, an unknown class still has 3 turns per warp, and
    // roamingSteps gives it 30 / 3 - 6 = 4 steps for 30 turns.
    static const ShipClass unknown = [] {
        ShipClass row = kShipClasses[0];
        row.name = "";
        return row;
    }();
    // The test comes before the cast, which would turn -1 into a huge index.
    if (c < 0 || c >= kShipClassCount) return unknown;
    return kShipClasses[static_cast<std::size_t>(c)];
}

std::string shipClassName(int c) { return trimRight(shipClassEntry(c).name); }

}  // namespace rv
