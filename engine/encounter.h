// One encounter's state, which every stage shares, and what the stages share besides: the
// alien's strength and the hits it takes, its death, and the pieces of the engine's progress
// lines with the range guards of the values it stores (also used by the alien's day, its moves
// and the restock passes).
//
// One Encounter value holds everything the stages share, and each stage is one function over
// it, so a test can build a sector, run one stage and look at what it wrote. The alien's player
// and ship records are the Alien's, the session's current player and ship records: changes to
// them that a stage does not write are dropped when the next warp reloads the ship, and the
// alien's alignment and experience are saved with the player record when it is next written.
// The sector entered is the session's current sector record (run.game.sector); planets are
// read into run.game.planet.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "hostfiles/session.h"

#include "alien.h"
#include "enginerun.h"

namespace rv {

struct Encounter {
    EngineRun& run;
    std::int32_t sector;      // the sector entered
    std::int32_t alienNo;     // the alien's player record number
    UserRecord& alien;        // the alien's player record, Alien::player
    ShipRecord& ship;         // its ship record, Alien::ship: record alien.shipNumber() as read at the start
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

// The encounter state for the alien entering sector s. Nothing is read.
Encounter startEncounter(EngineRun& run, std::int32_t s, const Alien& alien);

// An owner code that is neither the alien's record number nor its corporation's code.
bool isEnemy(const Encounter& e, std::int32_t owner);

// Reads the planets of the encounter's sector in record order into the session's planet buffer
// and hands each, with its record number, to `visit`, as long as the encounter goes on. A scan
// that ran to its end leaves in the buffer what a scan of the whole file leaves.
void forEachSectorPlanet(Encounter& e, const std::function<void(PlanetRecord&, std::int32_t)>& visit);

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

// The price of destroying a port or a planet: alignment lost, experience gained, each kept
// inside its field.
void markDestruction(UserRecord& alien);

// ---- Pieces of the progress lines, range guards ------------------------------------------
// Green, `indent` blanks, the arrow and a blank: the start of every progress line.
std::string progressArrow(int indent);
// The acting alien's name in light cyan, green after it.
std::string alienText(const Encounter& e);
// "      » " and the alien's name, the start of most encounter lines.
std::string alienLine(const Encounter& e);
// An amount shown to players: thousands separators, yellow, green after it.
std::string amountText(std::int64_t v);
// A count or a number without separators, yellow, green after it.
std::string countText(std::int64_t v);
// ", [" + n + "]" with n in yellow.
std::string recordTag(std::int64_t n);
// A planet's name without trailing blanks in magenta, green after it.
std::string planetText(const std::string& name);
// The same for the name of a planet record.
std::string planetName(const PlanetRecord& planet);
// A sector number in yellow, green after it.
std::string sectorText(std::int32_t s);

// v kept inside the range of the field type T it is stored in.
template <typename T>
T fieldValue(std::int64_t v) {
    return static_cast<T>(std::clamp<std::int64_t>(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// v less d, stopping at 0, kept inside T.
template <typename T>
T lessNotBelowZero(std::int64_t v, std::int64_t d) {
    return fieldValue<T>(std::max<std::int64_t>(v - d, 0));
}

// The day a killed pilot (or the alien) may play again: currentDay + deathDelayDays.
std::int16_t deathDelayedDay(const ConfigRecord& config);

}  // namespace rv
