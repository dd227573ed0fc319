/*
 * Answers which planets or ships lie in a sector without rereading the file for each question. The
 * first request scans the file and fills two views of the same fact: the sector of each record,
 * and the ascending record numbers of each sector. A walk passes back the last number it got and
 * receives the next higher one, so no cursor is kept between calls. Writes move a record from one
 * list to the other, and both views must change together.
 */
#include "hostfiles/sectorindex.h"

#include <algorithm>

#include "hostfiles/hostfile.h"
#include "hostfiles/planetfile.h"
#include "hostfiles/session.h"
#include "hostfiles/shipfile.h"

namespace rv {

namespace {

template <typename Record>
void buildIndex(GameSession& game, SectorIndex& index, std::int32_t count, GameFile which,
                void (*read)(GameSession&, std::int32_t, Record&)) {
    // A count from a damaged configuration sizes nothing: below 0 means no records, as the scans
    // read it, and a record past the end of the file fails its read before it is indexed.
    const std::int32_t held = std::min(std::max(count, 0), gameRecordCount(game, which));
    // Slot 0 stays unused, so that record k sits at position k.
    index.sectorOf.assign(static_cast<std::size_t>(held) + 1, 0);
    index.records.clear();
    Record scratch;
    for (std::int32_t k = 1; k <= count; ++k) {
        read(game, k, scratch);
        index.sectorOf[static_cast<std::size_t>(k)] = scratch.sectorNumber();
        index.records[scratch.sectorNumber()].push_back(k);  // ascending: k grows
    }
    // Set only after the loop: a scan that stops early leaves it false, and the next build starts
    // again from emptied lists.
    index.built = true;
}

std::int32_t nextIn(const SectorIndex& index, std::int32_t count, std::int32_t sector, std::int32_t after) {
    if (!index.enabled) return after < count ? after + 1 : 0;
    const auto found = index.records.find(sector);
    if (found == index.records.end()) return 0;
    const std::vector<std::int32_t>& list = found->second;
    // The first number strictly above `after`: in a list of 3, 7 and 12, 7 leads to 12 and 12
    // leads to 0. A record moved into the sector during a walk is met only if its number is still
    // ahead.
    const auto next = std::upper_bound(list.begin(), list.end(), after);
    return next == list.end() ? 0 : *next;
}

void noteWritten(SectorIndex& index, std::int32_t k, std::int16_t sector) {
    // Before the build there is nothing to update, since the later scan reads the written value
    // from the file.
    if (!index.built || k < 1 || static_cast<std::size_t>(k) >= index.sectorOf.size()) return;
    std::int16_t& held = index.sectorOf[static_cast<std::size_t>(k)];
    if (held == sector) return;
    std::vector<std::int32_t>& from = index.records[held];
    // The record's old sector says which list holds k, so the search lands on k itself. If ship 7
    // moves from sector 20 to 31, it leaves list 20 and enters list 31 at its sorted place.
    from.erase(std::lower_bound(from.begin(), from.end(), k));
    std::vector<std::int32_t>& to = index.records[sector];
    to.insert(std::lower_bound(to.begin(), to.end(), k), k);
    held = sector;
}

}  // namespace

std::int32_t nextPlanetInSector(GameSession& game, std::int32_t sector, std::int32_t after) {
    const std::int32_t count = game.config.planetCount();
    if (game.planetIndex.enabled && !game.planetIndex.built) buildIndex(game, game.planetIndex, count, GameFile::Planet, ReadPlanet);
    return nextIn(game.planetIndex, count, sector, after);
}

std::int32_t nextShipInSector(GameSession& game, std::int32_t sector, std::int32_t after) {
    const std::int32_t count = game.config.shipCount();
    if (game.shipIndex.enabled && !game.shipIndex.built) buildIndex(game, game.shipIndex, count, GameFile::Ship, ReadShip);
    return nextIn(game.shipIndex, count, sector, after);
}

void finishPlanetScan(GameSession& game, std::int32_t lastRead) {
    const std::int32_t count = game.config.planetCount();
    // With the index off, the walk has already visited every record up to the last, so no extra
    // read is needed.
    if (game.planetIndex.enabled && count >= 1 && lastRead != count) ReadPlanet(game, count, game.planet);
}

void notePlanetWritten(GameSession& game, std::int32_t k, std::int16_t sector) {
    noteWritten(game.planetIndex, k, sector);
}

void noteShipWritten(GameSession& game, std::int32_t k, std::int16_t sector) { noteWritten(game.shipIndex, k, sector); }

}  // namespace rv
