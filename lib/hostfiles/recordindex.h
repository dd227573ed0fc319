// Which records of the planet, ship, player and message files hold each value of the fields
// the programs look records up by: a planet's or a ship's sector, a ship's owner and limpet, a
// player's ship and corporation, a message's recipient. A pass then reads the few records it
// wants instead of the whole file. A file's indexes are built from one scan of the file the
// first time one of them is asked for, and kept exact by the session's own writes.
//
// A walk through an index visits, in record order, every record that a scan of the whole file
// would find holding the value, and may visit others: the caller still checks each record it
// reads. Records the scan could not read (a file shorter than its count says) are in every
// walk, so that a walk fails where a scan of the whole file would.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

namespace rv {

struct GameSession;
struct MessageRecord;
struct PlanetRecord;
struct ShipRecord;
struct UserRecord;

// The records of one file by the value of one field.
struct FieldIndex {
    std::vector<std::int32_t> valueOf;  // record k's value as last read or written; [0] unused
    std::vector<std::pair<std::int32_t, std::int32_t>> byValue;  // (value, record k), ascending
};

struct FileIndex {
    bool built = false;
    std::int32_t indexed = 0;  // records 1 to indexed are in the indexes
    std::vector<FieldIndex> fields;
};

struct RecordIndexes {
    bool enabled = true;  // false: every walk visits every record, as a plain scan does
    FileIndex planets;    // by sector
    FileIndex ships;      // by sector, owner and limpet owner
    FileIndex users;      // by ship and corporation
    FileIndex messages;   // by recipient
};

// The next record after `after` (0 to start) that may hold the value; 0 when there is none.
// With the indexes off, simply the next record of the file.
std::int32_t nextPlanetInSector(GameSession& game, std::int32_t sector, std::int32_t after);
std::int32_t nextShipInSector(GameSession& game, std::int32_t sector, std::int32_t after);
std::int32_t nextShipOwnedBy(GameSession& game, std::int32_t owner, std::int32_t after);
std::int32_t nextShipWithLimpetOf(GameSession& game, std::int32_t owner, std::int32_t after);
std::int32_t nextPlayerFlying(GameSession& game, std::int32_t ship, std::int32_t after);
std::int32_t nextPlayerInCorporation(GameSession& game, std::int32_t corp, std::int32_t after);
// Records 1 on of TWSMF.DAT; recipient 0 finds the free ones.
std::int32_t nextMessageTo(GameSession& game, std::int32_t user, std::int32_t after);

// The earlier of two walks' next records, for a walk through two values at once.
inline std::int32_t earlierRecord(std::int32_t a, std::int32_t b) {
    if (a == 0) return b;
    if (b == 0) return a;
    return a < b ? a : b;
}

// A walk into the session's planet (ship) buffer that ran to its end leaves there what a scan
// of the whole file leaves: the last record. `lastRead` is the record the walk read last.
void finishPlanetScan(GameSession& game, std::int32_t lastRead);
void finishShipScan(GameSession& game, std::int32_t lastRead);
// The same for a walk into the session's player buffer.
void finishUserScan(GameSession& game, std::int32_t lastRead);

// Called by the writes: record k now holds r.
void notePlanetWritten(GameSession& game, std::int32_t k, const PlanetRecord& r);
void noteShipWritten(GameSession& game, std::int32_t k, const ShipRecord& r);
void notePlayerWritten(GameSession& game, std::int32_t k, const UserRecord& r);
void noteMessageWritten(GameSession& game, std::int32_t k, const MessageRecord& r);

}  // namespace rv
