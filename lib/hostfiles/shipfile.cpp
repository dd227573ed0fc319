/*
 * Ship records are read, written, searched for free places and emptied here. ShipInUse alone
 * decides what is free, for finding and counting alike, and every write goes through WriteShip so
 * that the ship indexes follow the file.
 */
#include "hostfiles/shipfile.h"

#include "hostfiles/config.h"
#include "hostfiles/freerecords.h"
#include "hostfiles/hostfile.h"
#include "hostfiles/recordindex.h"
#include "hostfiles/session.h"

namespace rv {

void ReadShip(GameSession& game, std::int32_t k, ShipRecord& r) { readRecord(game, GameFile::Ship, "ReadShip", k, r); }
void WriteShip(GameSession& game, std::int32_t k, const ShipRecord& r) {
    writeRecord(game, GameFile::Ship, "WriteShip", k, r);
    noteShipWritten(game, k, r);
}

// Both conditions must hold: a ship marked in use but lying in sector 0 counts as free and may be
// reused.
bool ShipInUse(const ShipRecord& r) { return r.inUse() == 1 && r.sectorNumber() != 0; }

std::int32_t FindEmptyShip(GameSession& game) {
    return findFreeRecord<ShipRecord>(game, GameFile::Ship, "ReadShip", game.config.shipCount(), ShipInUse);
}

std::int32_t CountEmptyShips(GameSession& game) {
    return countFreeRecords<ShipRecord>(game, GameFile::Ship, "ReadShip", game.config.shipCount(), ShipInUse);
}

void emptyShip(ShipRecord& r) {
    // A zero length byte is enough to empty a string; the old characters after it stay in the
    // record.
    r.bytes[ShipLayout::name.offset] = 0;
    r.bytes[ShipLayout::createdStamp.offset] = 0;
    r.bytes[ShipLayout::password.offset] = 0;
    zeroBytes(r.bytes, ShipLayout::inUse.offset, ShipRecord::size - 1);
}

void ClearShip(GameSession& game, ShipRecord& r, std::int32_t k) {
    emptyShip(r);
    WriteShip(game, k, r);
}

}  // namespace rv
