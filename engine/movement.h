// How an alien moves: one warp at a time, paying its ship class's turns for every warp, with
// every sector entered handed to the encounters. The way home at the start of the day, the
// hunt for ships that carry the race's activated limpets, free roaming and the legs home
// after a hunt and after roaming.
//
// The alien's player and ship records are the session's current ones (Alien). Every warp
// writes both, so a run stopped part way leaves the alien where it was last seen.
// Each procedure that warps returns true when the alien's ship was destroyed on the way; the
// caller then ends the alien's day at once.
#pragma once
#include <cstdint>

#include "alien.h"
#include "enginerun.h"

namespace rv {

// One warp of the alien into sector s, then the encounters of s. True when the alien died there.
bool WarpTo(EngineRun& run, const Alien& alien, std::int32_t s);

// The start-of-day return: a course home, taken while the turns pay for the whole course.
bool ReturnHome(EngineRun& run, const Alien& alien);

// Hunts every ship that carries an activated limpet of the alien or of its corporation, and
// heads home after each quarry reached.
bool HuntLimpets(EngineRun& run, const Alien& alien);

// Roams for the turns beyond six warps' reserve, then tries to get home.
bool Roam(EngineRun& run, const Alien& alien);

// One roaming step: shows the warps of the alien's sector, chooses one and moves there (the
// encounters are Roam's). Returns the sector entered, or 0 when no sector at all could be
// chosen; the alien then stays where it is.
std::int32_t SelectWarp(EngineRun& run, const Alien& alien);

// The choice of a roaming step over the sector record SelectWarp read (run.game.sector):
// unexplored warps first, FedSpace and the lanes only when allowed, a lone warp whatever it
// is, and a jump to a random sector when the alien is boxed in. Returns 0 when no sector
// other than the alien's own can be chosen.
std::int32_t PickNextWarp(EngineRun& run, const Alien& alien);

}  // namespace rv
