// What the human players have built in a generated universe: ports, corporations, players
// with their ships, planets, sector fighters and mines, and the limpets some ships carry.
// Each file keeps a few emptied records between the ones in use, as a game does after its
// players have come and gone, and the free records asked for at its end.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "nebulae.h"
#include "universe.h"

namespace rv {

// The sectors that FedSpace takes: 1 to 10 and the special sectors.
struct SectorFlags {
    std::vector<bool> fedSpace;
    std::array<std::int16_t, 3> specials{};
};

void placePorts(Universe& universe, const SectorFlags& flags);
// Corporations, players, ships, planets and sector defences; sets the record counts of the
// configuration.
void populateUniverse(Universe& universe, const UniverseOptions& options, const SectorFlags& flags,
                      const NebulaMap& nebulae);

}  // namespace rv
