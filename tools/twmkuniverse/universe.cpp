/*
 * Builds one universe in memory in a fixed order: seed, warps, special sectors, configuration,
 * nebulae, ports, population. Later steps read what earlier ones left in the graph, the sector
 * flags or `u`, and the random ones draw from the generator seeded at the start, so the order is
 * part of the result.
 */
#include "universe.h"

#include "frame/random.h"
#include "hostfiles/config.h"
#include "nebulae.h"
#include "population.h"
#include "warpgraph.h"

namespace rv {

namespace {

// The game has run for a month when the universe is handed over.
constexpr std::int16_t kToday = 10000;
constexpr std::int16_t kFirstDay = kToday - 30;

// Record counts are not set here: placePorts and populateUniverse write them later.
ConfigRecord makeConfig(int sectorCount, const std::array<std::int16_t, 3>& specials) {
    ConfigRecord c;
    c.setStartDay(kFirstDay);
    c.setCurrentDay(kToday);
    c.setSectorCount(static_cast<std::uint16_t>(sectorCount));
    c.setGameTurnsPerDay(250);
    c.setMaxPlanetsPerSector(kMaxPlanetsPerSector);
    c.setMaxCorpMembers(kMaxCorpMembers);
    c.setSpecialSector1(specials[0]);
    c.setSpecialSector2(specials[1]);
    c.setSpecialSector3(specials[2]);
    c.setDeathDelayDays(2);
    return c;
}

// The message file's record 0, as the game keeps it: addressed to player 1, empty.
MessageRecord messagePlaceholder(const ConfigRecord& c) {
    MessageRecord m;
    m.setToUser(1);
    m.setFromUser(0);
    m.setSentTime("12:00:00 AM");
    m.setSentDate(gameDateText(c));
    return m;
}

}  // namespace

int randomBetween(int low, int high) {
    // An empty range gives `low` without using up a draw.
    if (high <= low) return low;
    return low + randomBelow(high - low + 1);
}

std::string dateTextOfDay(std::int16_t day) {
    // gameDateText takes the day from a configuration, so a throwaway one carries it.
    ConfigRecord c;
    c.setCurrentDay(day);
    return gameDateText(c);
}

Universe generateUniverse(const UniverseOptions& o) {
    seedRandomWith(o.seed);
    Universe u;
    const WarpGraph graph = buildWarpGraph(o.sectors);
    SectorFlags flags;
    flags.specials = chooseSpecialSectors(graph);
    u.config = makeConfig(o.sectors, flags.specials);
    flags.fedSpace.assign(static_cast<std::size_t>(o.sectors) + 1, false);
    for (int s = 1; s <= o.sectors; ++s)
        flags.fedSpace[static_cast<std::size_t>(s)] =
            s <= kFedSpaceLast || s == flags.specials[0] || s == flags.specials[1] || s == flags.specials[2];

    // Sized for direct indexing by sector number; the warps, nebula names and port numbers that
    // follow are written into these records.
    u.sectors.assign(static_cast<std::size_t>(o.sectors) + 1, SectorRecord{});
    storeWarps(graph, u.sectors);
    const NebulaMap nebulae = placeNebulae(graph, flags.fedSpace, laneSectors(graph, flags.specials));
    for (const Nebula& n : nebulae.nebulae)
        for (std::int16_t s : n.sectors) u.sectors[static_cast<std::size_t>(s)].setNebula(n.name);
    u.nebulaCount = static_cast<int>(nebulae.nebulae.size());

    placePorts(u, flags);
    populateUniverse(u, o, flags, nebulae);
    u.messagePlaceholder = messagePlaceholder(u.config);
    return u;
}

}  // namespace rv
