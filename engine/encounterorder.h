// What happens to an alien in a sector it enters, in a fixed order: a photon missile against a
// sector crowded with enemy planets, navigation hazards, limpet mines, armid mines, the
// planets' sector-level quasar cannons, enemy fighters, enemy ships, the port, enemy planets,
// and the race's own fighters and mines dropped behind. The stages themselves are in
// encounterstages.h, shipcombat.h, planetactions.h and assault.h; only this order includes them.
#pragma once
#include <cstdint>

#include "alien.h"
#include "encounter.h"
#include "enginerun.h"

namespace rv {

// Resolves sector s for the alien. Returns true when the alien's ship was destroyed there
// (DestroyAlien has then run and the alien's day must end at once); false when it survived,
// also when the encounter sent it home or took its turns.
[[nodiscard]] bool ResolveEncounters(EngineRun& run, std::int32_t s, const Alien& alien);

// The first two stages, before the sector's dangers.
// Reads the alien's ship (when it has one) and the sector.
void readEncounter(Encounter& e);
// Sets e.strength from the ship's fighters and shields at its class's combat odds.
void computeStrength(Encounter& e);

}  // namespace rv
