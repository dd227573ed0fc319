/*
 * Moves player records between the player file and memory, finds free record numbers and keeps the
 * bit map of explored sectors. UserInUse decides for both free-record functions which records are
 * taken. Deleting goes through WriteUser, so it is noted like any other write. The map functions
 * change only the record in memory; storing it is left to the caller.
 */
#include "hostfiles/userfile.h"

#include "hostfiles/config.h"
#include "hostfiles/freerecords.h"
#include "hostfiles/hostfile.h"
#include "hostfiles/recordindex.h"
#include "hostfiles/session.h"

namespace rv {

namespace {

// The byte and bit of sector s in the explored map, or false when s has no bit.
bool exploredBit(const ConfigRecord& config, std::int32_t s, std::size_t& byteOffset, std::uint8_t& mask) {
    // 5,000 sectors fill the map's 625 bytes exactly; a higher number would reach into the field
    // behind it.
    if (s < 1 || s > kMaxExploredSector) return false;
    if (static_cast<std::uint32_t>(s) > config.sectorCount()) return false;
    // Rounds up to a byte number counted from 1: sector 8 gives 1, sector 9 gives 2.
    std::int32_t byteNumber = s / 8 + (s % 8 != 0 ? 1 : 0);
    byteOffset = UserLayout::exploredSectors.offset - 1 + static_cast<std::size_t>(byteNumber);
    // The lowest sector has the highest bit: sector 9 gives mask 0x80, sector 16 gives mask 1.
    mask = static_cast<std::uint8_t>(1u << (7 - (s - 1) % 8));
    return true;
}

}  // namespace

void ReadUser(GameSession& game, std::int32_t k, UserRecord& r) { readRecord(game, GameFile::User, "ReadUser", k, r); }
void WriteUser(GameSession& game, std::int32_t k, const UserRecord& r) {
    writeRecord(game, GameFile::User, "WriteUser", k, r);
    notePlayerWritten(game, k, r);
}

bool UserInUse(const UserRecord& r) {
    return r.inUse() == 1 && !r.realName().empty() && !r.alias().empty();
}

std::int32_t FindEmptyUser(GameSession& game) {
    return findFreeRecord<UserRecord>(game, GameFile::User, "ReadUser", game.config.userCount(), UserInUse);
}

std::int32_t CountEmptyUsers(GameSession& game) {
    return countFreeRecords<UserRecord>(game, GameFile::User, "ReadUser", game.config.userCount(), UserInUse);
}

UserRecord emptiedUser(const UserRecord& r, std::int16_t startDay) {
    UserRecord e = r;
    e.bytes[UserLayout::realName.offset] = 0;  // the characters stay behind the length
    e.bytes[UserLayout::alias.offset] = 0;
    e.setLastOnDay(startDay);
    // Starts behind lastOnDay (84 and 85), so the day just set survives.
    zeroBytes(e.bytes, 86, 1342);               // killedBy, turnsLeft, 90..92 and both sector maps
    // This range includes inUse at 1405, which makes the record free.
    zeroBytes(e.bytes, 1343, UserRecord::size - 1);  // the Doubles and Integers, and 1371 onwards
    return e;
}

void DeleteUser(GameSession& game, const UserRecord& r, std::int32_t k) {
    WriteUser(game, k, emptiedUser(r, game.config.startDay()));
}

bool IsSectorExplored(const ConfigRecord& config, std::int32_t s, const UserRecord& r) {
    std::size_t offset = 0;
    std::uint8_t mask = 0;
    return exploredBit(config, s, offset, mask) && (r.bytes[offset] & mask) != 0;
}

void MarkSectorExplored(const ConfigRecord& config, std::int32_t s, UserRecord& r) {
    std::size_t offset = 0;
    std::uint8_t mask = 0;
    if (exploredBit(config, s, offset, mask)) r.bytes[offset] |= mask;
}

}  // namespace rv
