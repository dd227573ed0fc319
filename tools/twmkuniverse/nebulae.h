// The nebulae of a generated universe: groups of neighbouring sectors outside FedSpace that
// carry one name of the installer's nebula table. One crosses a major space lane, two hold a
// single planet each, several stay free of planets, the rest may hold a few.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "warpgraph.h"

namespace rv {

enum class NebulaKind { CrossesLane, OnePlanet, PlanetFree, FewPlanets };

struct Nebula {
    std::string name;
    NebulaKind kind = NebulaKind::FewPlanets;
    std::vector<std::int16_t> sectors;   // in the order they were claimed
};

struct NebulaMap {
    std::vector<Nebula> nebulae;
    std::vector<int> nebulaOf;           // per sector: index into nebulae, -1 for open space
};

// fedSpace and lane hold a flag per sector (index 0 unused).
NebulaMap placeNebulae(const WarpGraph& graph, const std::vector<bool>& fedSpace, const std::vector<bool>& lane);

}  // namespace rv
