// What happens to an alien in a sector it enters, in a fixed order: a photon missile against a
// sector crowded with enemy planets, navigation hazards, limpet mines, armid mines, the
// planets' sector-level quasar cannons, enemy fighters, enemy ships, the port, enemy planets,
// and the race's own fighters and mines dropped behind.
//
// One Encounter value holds everything the stages share, and each stage is one function over
// it, so a test can build a sector, run one stage and look at what it wrote. The alien is the
// session's current player record (run.game.user, record alienNo) and its ship the current
// ship record (run.game.ship): changes to them that a stage does not write are dropped when
// the next warp reloads the ship, and the alien's alignment and experience are saved with the
// player record when it is next written. The sector entered is the current sector record
// (run.game.sector); planets are read into run.game.planet.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "hostfiles/session.h"

#include "enginerun.h"

namespace rv {

struct Encounter {
    EngineRun& run;
    std::int32_t sector;      // the sector entered
    std::int32_t alienNo;     // the alien's player record number
    UserRecord& alien;        // run.game.user
    ShipRecord& ship;         // run.game.ship, record alien.shipNumber() as read at the start
    std::int32_t shipNumber;  // the alien's ship record as read at the start (0: none)
    std::int16_t corpCode;    // the alien's corporation code, -corpNumber - 10
    std::string name;         // the alien's realName without trailing blanks
    // The combat strength; every hit lowers it. Wide, so a huge hit can never wrap it positive.
    std::int64_t strength = 0;
    bool photon = false;      // a photon missile silenced the sector's guns
    bool destroyed = false;   // the alien's ship was destroyed (DestroyAlien has run)
    bool ended = false;       // the encounter ended early with the alien alive (sent home, no turns)

    // Whether the stages go on: the alien is alive and nothing ended the encounter.
    bool goesOn() const { return !destroyed && !ended; }
};

// The encounter state for the alien alienNo (run.game.user) entering sector s. Nothing is read.
Encounter startEncounter(EngineRun& run, std::int32_t s, std::int32_t alienNo);

// An owner code that is neither the alien's record number nor its corporation's code.
bool isEnemy(const Encounter& e, std::int32_t owner);

// Reads the planets of the encounter's sector in record order into the session's planet buffer
// and hands each, with its record number, to `visit`, as long as the encounter goes on. A scan
// that ran to its end leaves in the buffer what a scan of the whole file leaves.
void forEachSectorPlanet(Encounter& e, const std::function<void(PlanetRecord&, std::int32_t)>& visit);

// Resolves sector s for the alien alienNo (run.game.user). Returns true when the alien's ship
// was destroyed there (DestroyAlien has then run and the alien's day must end at once); false
// when it survived, also when the encounter sent it home or took its turns.
[[nodiscard]] bool ResolveEncounters(EngineRun& run, std::int32_t s, std::int32_t alienNo);

// ---- The stages, in their order. Each runs only when e.goesOn(). ------------------------
// Reads the alien's ship (when it has one) and the sector.
void readEncounter(Encounter& e);
// A photon missile when more than two enemy planets lie in a sector outside the race's nebula.
void firePhoton(Encounter& e);
// Sets e.strength from the ship's fighters and shields at its class's combat odds.
void computeStrength(Encounter& e);
void meetNavHazard(Encounter& e);
void meetLimpetMines(Encounter& e);
void meetArmidMines(Encounter& e);          // the mine disruptors first
void meetSectorQuasars(Encounter& e);       // first volley
void meetEnemyFighters(Encounter& e);
void meetSectorQuasarsAgain(Encounter& e);  // second volley
void FightShips(Encounter& e);              // engine/shipcombat.cpp
void AssaultPlanets(Encounter& e);          // engine/assault.cpp
// The port and the drop of fighters and mines come from engine/planetactions.h:
//   void DestroyPort(Encounter& e);
//   void DropDefences(Encounter& e);
// and the fate of a beaten planet (the planet copy and its record number p):
//   void ClaimPlanet(Encounter& e, PlanetRecord& planet, std::int32_t p);
//   void DestroyPlanet(Encounter& e, PlanetRecord& planet, std::int32_t p);

// ---- Shared by the stages --------------------------------------------------------------
// fighters x odds + shields x odds, rounded to the nearest whole number, halves to even.
std::int64_t strength(std::int64_t fighters, std::int64_t shields, double odds);
// fighters x odds + shields x odds, truncated toward 0: the damage a ship's guns do.
std::int64_t gunDamage(std::int64_t fighters, std::int64_t shields, double odds);
// The hit: strength loses d, and, when d > 0, so do the ship's fighters and shields, each
// stopping at 0.
void takeHit(Encounter& e, std::int64_t d);
// The death of the alien: its record and freed ship, the sector's hazard, the line. killer is
// the owner code of what destroyed it (0 for navigation hazards). Sets e.destroyed.
void DestroyAlien(Encounter& e, std::int16_t killer);
// The sound of a hit: one terminal bell per sweep when stdout is a terminal and EnableSound is
// yes. pitch 0 for navigation hazards, 1 for every other hit.
void PlaySweep(const Settings& settings, int pitch, int sweeps);

// A sector's navHazard raised by `by`, stopping at 255 instead of wrapping: a wrap would turn
// a deadly sector into a safe one.
std::uint8_t raisedHazard(std::uint8_t h, int by = 1);

}  // namespace rv
