/*
 * Answers "which record comes next with this value" from sorted (value, record) pairs instead of a
 * pass over the file. The public next... functions go through walk, which builds a file's index on
 * first use with buildIndex and then finds the successor by binary search. The note... functions
 * feed later writes into the same index through noteWritten, so a write that is not reported
 * leaves the walks with stale answers. Walks hold no state between calls: the caller passes the
 * record it got last, and may write records in between.
 */
#include "hostfiles/recordindex.h"

#include <algorithm>
#include <array>

#include "hostfiles/hostfile.h"
#include "hostfiles/messagefile.h"
#include "hostfiles/planetfile.h"
#include "hostfiles/recordscan.h"
#include "hostfiles/session.h"
#include "hostfiles/shipfile.h"
#include "hostfiles/userfile.h"

namespace rv {

namespace {

// The fields each file is indexed by, in the order of FileIndex::fields.
enum ShipField { kShipSector, kShipOwner, kShipLimpet };
enum UserField { kUserShip, kUserCorp };

// The position of a value in these arrays is the field number that walk takes, so it must agree
// with the enums above; planets and messages have one field, number 0.
std::array<std::int32_t, 1> indexedValues(const PlanetRecord& r) { return {r.sectorNumber()}; }
std::array<std::int32_t, 3> indexedValues(const ShipRecord& r) {
    return {r.sectorNumber(), r.ownerId(), r.limpetOwner()};
}
std::array<std::int32_t, 2> indexedValues(const UserRecord& r) { return {r.shipNumber(), r.corpNumber()}; }
std::array<std::int32_t, 1> indexedValues(const MessageRecord& r) { return {r.toUser()}; }

// The bytes of a record that hold the fields it is indexed by: from the first to the end of the
// last.
struct FieldSpan {
    // `to` is exclusive: one past the last byte of the last field.
    std::size_t from, to;
};
// The fold widens the span over the remaining fields, so they may be given in any order; bytes
// lying between them are included.
template <typename... Fields>
constexpr FieldSpan spanOf(const FieldDef& first, const Fields&... rest) {
    FieldSpan span{first.offset, first.offset + fieldWidth(first)};
    ((span.from = std::min(span.from, rest.offset), span.to = std::max(span.to, rest.offset + fieldWidth(rest))), ...);
    return span;
}
// These must cover the fields that indexedValues reads for the same record type, or buildIndex
// could index bytes it did not fetch.
constexpr FieldSpan indexedSpan(const PlanetRecord&) { return spanOf(PlanetLayout::sectorNumber); }
constexpr FieldSpan indexedSpan(const ShipRecord&) {
    return spanOf(ShipLayout::sectorNumber, ShipLayout::ownerId, ShipLayout::limpetOwner);
}
constexpr FieldSpan indexedSpan(const UserRecord&) { return spanOf(UserLayout::shipNumber, UserLayout::corpNumber); }
constexpr FieldSpan indexedSpan(const MessageRecord&) { return spanOf(MessageLayout::toUser); }

// Puts (value, record) pairs that came in record order into the order of their values, records
// in order among equal values: by counting where the values lie close together (sectors,
// player numbers), as std::sort would put them otherwise.
void sortByValue(std::vector<std::pair<std::int32_t, std::int32_t>>& pairs) {
    // The minimum and maximum of an empty list would be end iterators, which must not be
    // dereferenced.
    if (pairs.empty()) return;
    const auto [low, high] = std::minmax_element(pairs.begin(), pairs.end(),
                                                 [](const auto& a, const auto& b) { return a.first < b.first; });
    // Held in 64 bits because the distance between two 32-bit values can exceed 32 bits.
    const std::int64_t lowest = low->first;
    const std::int64_t span = static_cast<std::int64_t>(high->first) - lowest + 1;
    // Bounds the memory of the counting table by the number of pairs: 1000 pairs are counted up to
    // a span of 8096 and compared beyond it. Comparing whole pairs also orders equal values by
    // record.
    if (span > 4 * static_cast<std::int64_t>(pairs.size()) + 4096) {
        std::sort(pairs.begin(), pairs.end());
        return;
    }
    // Counts are kept one slot up, so that after the summing start[v] is the first place for value
    // lowest + v. Values 5, 3, 5 of records 1, 2, 3 give start 0, 1, 1, 3 and the result (3,2),
    // (5,1), (5,3). Taking the pairs in their incoming order keeps records ascending among equals.
    std::vector<std::size_t> start(static_cast<std::size_t>(span) + 1, 0);
    for (const auto& p : pairs) ++start[static_cast<std::size_t>(p.first - lowest) + 1];
    for (std::size_t v = 1; v < start.size(); ++v) start[v] += start[v - 1];
    std::vector<std::pair<std::int32_t, std::int32_t>> sorted(pairs.size());
    for (const auto& p : pairs) sorted[start[static_cast<std::size_t>(p.first - lowest)]++] = p;
    pairs.swap(sorted);
}

// Records 1 to count as far as the file holds them, each read once.
template <typename Record>
void buildIndex(GameSession& game, FileIndex& index, std::int32_t count, GameFile file, const char* operation) {
    // Record 0 is counted in the file but not indexed, hence the - 1; an empty file would give -1
    // and is held at 0.
    index.indexed = std::max<std::int32_t>(std::min(count, gameRecordCount(game, file) - 1), 0);
    index.fields.assign(indexedValues(Record{}).size(), FieldIndex{});
    for (FieldIndex& field : index.fields) {
        // One slot more than there are records, so that record k sits at index k.
        field.valueOf.assign(static_cast<std::size_t>(index.indexed) + 1, 0);
        field.byValue.reserve(static_cast<std::size_t>(index.indexed));
    }
    Record scratch;
    // Just the span's bytes are requested, so the rest of scratch may not belong to record k;
    // nothing but the indexed fields may be read from it.
    constexpr FieldSpan span = indexedSpan(Record{});
    RecordScan scan{game, file, operation, index.indexed};
    for (std::int32_t k = 1; k <= index.indexed; ++k) {
        scanRecordPart(scan, k, span.from, span.to - span.from, scratch.bytes.data());
        const auto values = indexedValues(scratch);
        for (std::size_t f = 0; f < values.size(); ++f) {
            index.fields[f].valueOf[static_cast<std::size_t>(k)] = values[f];
            index.fields[f].byValue.emplace_back(values[f], k);
        }
    }
    // The pairs were added in record order, which sortByValue needs for its counting branch.
    for (FieldIndex& field : index.fields) sortByValue(field.byValue);
    // Set last: if an exception cuts the build short, the next walk starts it again, and the
    // assigns above clear what was left.
    index.built = true;
}

// A walk through records 1 to count.
template <typename Record>
std::int32_t walk(GameSession& game, FileIndex& index, std::int32_t count, GameFile file, const char* operation,
                  std::size_t field, std::int32_t value, std::int32_t after) {
    // A negative start counts as 0, so that the walk begins at record 1.
    after = std::max<std::int32_t>(after, 0);
    if (!game.indexes.enabled) return after < count ? after + 1 : 0;
    if (!index.built) buildIndex<Record>(game, index, count, file, operation);
    const auto& byValue = index.fields[field].byValue;
    // The first pair above (value, after) is the next record with this value, if there is one.
    // With (7,2), (7,4), (7,9), (8,1), value 7 after 4 finds (7,9), and after 9 it finds (8,1),
    // which the test of the value turns away. The limit matters because count is taken anew at
    // each call and can be below what was indexed.
    const auto next = std::upper_bound(byValue.begin(), byValue.end(), std::pair{value, after});
    if (next != byValue.end() && next->first == value && next->second <= count) return next->second;
    // Records past those the file held when the index was built are in every walk.
    const std::int32_t beyond = std::max(after, index.indexed) + 1;
    // With 50 records indexed and a count of 60, a walk that has run out of matches goes on with
    // 51, 52 and so on to 60, then returns 0.
    return beyond <= count ? beyond : 0;
}

// Inserts at the sorted place, which the binary searches depend on; valueOf is left to the caller.
void addRecord(FieldIndex& field, std::int32_t value, std::int32_t k) {
    const std::pair<std::int32_t, std::int32_t> entry{value, k};
    field.byValue.insert(std::lower_bound(field.byValue.begin(), field.byValue.end(), entry), entry);
}

// The old value in valueOf is what locates the old pair, so the two must agree: the erase takes
// for granted that the pair is there. For the same reason `held` is overwritten last.
void moveRecord(FieldIndex& field, std::int32_t k, std::int32_t value) {
    std::int32_t& held = field.valueOf[static_cast<std::size_t>(k)];
    if (held == value) return;
    field.byValue.erase(std::lower_bound(field.byValue.begin(), field.byValue.end(), std::pair{held, k}));
    addRecord(field, value, k);
    held = value;
}

// Record k now holds r. A record just past the last indexed one (a message appended at the
// end of the file) joins the indexes; others past them stay in every walk.
template <typename Record>
void noteWritten(FileIndex& index, std::int32_t k, const Record& r) {
    // Before the index is built there is nothing to update, since the build will read what the
    // file holds by then. Record 0 is not indexed.
    if (!index.built || k < 1 || k > index.indexed + 1) return;
    const auto values = indexedValues(r);
    if (k == index.indexed + 1) {
        for (std::size_t f = 0; f < values.size(); ++f) {
            // valueOf has indexed + 1 entries, so the new one lands at index k.
            index.fields[f].valueOf.push_back(values[f]);
            addRecord(index.fields[f], values[f], k);
        }
        index.indexed = k;
        return;
    }
    // A write that leaves the indexed fields unchanged costs one comparison per field.
    for (std::size_t f = 0; f < values.size(); ++f) moveRecord(index.fields[f], k, values[f]);
}

// Walks through each file's records.
std::int32_t planetWalk(GameSession& game, std::size_t field, std::int32_t value, std::int32_t after) {
    // The count comes from the configuration at each call, so a walk follows a count that changes
    // while it runs.
    return walk<PlanetRecord>(game, game.indexes.planets, game.config.planetCount(), GameFile::Planet, "ReadPlanet",
                              field, value, after);
}
std::int32_t shipWalk(GameSession& game, std::size_t field, std::int32_t value, std::int32_t after) {
    return walk<ShipRecord>(game, game.indexes.ships, game.config.shipCount(), GameFile::Ship, "ReadShip", field,
                            value, after);
}
std::int32_t userWalk(GameSession& game, std::size_t field, std::int32_t value, std::int32_t after) {
    return walk<UserRecord>(game, game.indexes.users, game.config.userCount(), GameFile::User, "ReadUser", field,
                            value, after);
}

}  // namespace

std::int32_t nextPlanetInSector(GameSession& game, std::int32_t sector, std::int32_t after) {
    return planetWalk(game, 0, sector, after);
}

std::int32_t nextShipInSector(GameSession& game, std::int32_t sector, std::int32_t after) {
    return shipWalk(game, kShipSector, sector, after);
}

std::int32_t nextShipOwnedBy(GameSession& game, std::int32_t owner, std::int32_t after) {
    return shipWalk(game, kShipOwner, owner, after);
}

std::int32_t nextShipWithLimpetOf(GameSession& game, std::int32_t owner, std::int32_t after) {
    return shipWalk(game, kShipLimpet, owner, after);
}

std::int32_t nextPlayerFlying(GameSession& game, std::int32_t ship, std::int32_t after) {
    return userWalk(game, kUserShip, ship, after);
}

std::int32_t nextPlayerInCorporation(GameSession& game, std::int32_t corp, std::int32_t after) {
    return userWalk(game, kUserCorp, corp, after);
}

// Messages have no count in the configuration here: the limit is the file's present size less
// record 0, so a message appended during a walk is still reached.
std::int32_t nextMessageTo(GameSession& game, std::int32_t user, std::int32_t after) {
    return walk<MessageRecord>(game, game.indexes.messages, MessageFileSize(game) - 1, GameFile::Message, "ReadMessage",
                                 0, user, after);
}

// With the indexes off the walk has read the last record itself. With them on, it may have stopped
// at an earlier match or read nothing, and the extra read replaces what the session's planet
// buffer holds.
void finishPlanetScan(GameSession& game, std::int32_t lastRead) {
    const std::int32_t count = game.config.planetCount();
    if (game.indexes.enabled && count >= 1 && lastRead != count) ReadPlanet(game, count, game.planet);
}

void finishShipScan(GameSession& game, std::int32_t lastRead) {
    const std::int32_t count = game.config.shipCount();
    if (game.indexes.enabled && count >= 1 && lastRead != count) ReadShip(game, count, game.ship);
}

void finishUserScan(GameSession& game, std::int32_t lastRead) {
    const std::int32_t count = game.config.userCount();
    if (game.indexes.enabled && count >= 1 && lastRead != count) ReadUser(game, count, game.user);
}

void notePlanetWritten(GameSession& game, std::int32_t k, const PlanetRecord& r) {
    noteWritten(game.indexes.planets, k, r);
}

void noteShipWritten(GameSession& game, std::int32_t k, const ShipRecord& r) { noteWritten(game.indexes.ships, k, r); }

void notePlayerWritten(GameSession& game, std::int32_t k, const UserRecord& r) {
    noteWritten(game.indexes.users, k, r);
}

// This is the case where records join at the end: with 20 messages indexed, writing record 21
// extends the index, while record 22 written first would be passed over.
void noteMessageWritten(GameSession& game, std::int32_t k, const MessageRecord& r) {
    noteWritten(game.indexes.messages, k, r);
}

}  // namespace rv
