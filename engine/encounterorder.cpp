/*
 * Runs the stages of an encounter in turn over one shared Encounter value and stops as soon as a
 * stage leaves the alien destroyed or the encounter ended.
 */
#include "encounterorder.h"

#include "hostfiles/sectorfile.h"
#include "hostfiles/shipclass.h"
#include "hostfiles/shipfile.h"

#include "assault.h"
#include "encounterstages.h"
#include "planetactions.h"
#include "shipcombat.h"

namespace rv {

bool ResolveEncounters(EngineRun& run, std::int32_t s, const Alien& alien) {
    Encounter e = startEncounter(run, s, alien);
    using Stage = void (*)(Encounter&);
    // readEncounter comes first because later stages work on the sector it reads. computeStrength
    // must precede the first damage: strength starts at 0, so any hit would kill.
    static constexpr Stage stages[] = {
        readEncounter,     firePhoton,        computeStrength, meetNavHazard,          meetLimpetMines,
        meetArmidMines,    meetSectorQuasars, meetEnemyFighters, meetSectorQuasarsAgain, FightShips,
        DestroyPort,       AssaultPlanets,    DropDefences};
    for (Stage stage : stages) {
        if (!e.goesOn()) break;
        stage(e);
    }
    return e.destroyed;
}

void readEncounter(Encounter& e) {
    GameSession& game = e.run.game;
    e.shipNumber = e.alien.shipNumber();
    if (e.shipNumber > 0) ReadShip(game, e.shipNumber, e.ship);
    ReadSector(game, e.sector, game.sector);
}

void computeStrength(Encounter& e) {
    e.strength = strength(e.ship.fighters(), e.ship.shields(), shipClassEntry(e.ship.shipClass()).combatOdds);
}

}  // namespace rv
