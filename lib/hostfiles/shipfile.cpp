#include "hostfiles/shipfile.h"

#include "hostfiles/config.h"
#include "hostfiles/freerecords.h"
#include "hostfiles/hostfile.h"

namespace rv {

void ReadShip(std::int32_t k, ShipRecord& r) { readRecord(GameFile::Ship, "ReadShip", k, r); }
void WriteShip(std::int32_t k, const ShipRecord& r) { writeRecord(GameFile::Ship, "WriteShip", k, r); }

bool ShipInUse(const ShipRecord& r) { return r.inUse() == 1 && r.sectorNumber() != 0; }

std::int32_t FindEmptyShip() { return findFreeRecord<ShipRecord>(gameConfig().shipCount(), ReadShip, ShipInUse); }

std::int32_t CountEmptyShips() { return countFreeRecords<ShipRecord>(gameConfig().shipCount(), ReadShip, ShipInUse); }

void emptyShip(ShipRecord& r) {
    r.bytes[ShipLayout::name.offset] = 0;
    r.bytes[ShipLayout::createdStamp.offset] = 0;
    r.bytes[ShipLayout::password.offset] = 0;
    zeroBytes(r.bytes, ShipLayout::inUse.offset, ShipRecord::size - 1);
}

void ClearShip(ShipRecord& r, std::int32_t k) {
    emptyShip(r);
    WriteShip(k, r);
}

}  // namespace rv
