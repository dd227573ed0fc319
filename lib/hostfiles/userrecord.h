// The player record of TWUSER.DAT and the game configuration record of TWCFIG.DAT.
#pragma once
#include "hostfiles/record.h"

namespace rv {

namespace UserLayout {
// One length byte and 41 characters fill offsets 0 to 41, so alias starts at 42; in the same way
// 42 + 1 + 41 = 84 is where the numbers start. Setting the length byte to 0 is enough to empty a
// text.
inline constexpr FieldDef realName{"realName", 0, FieldType::String, 41};
inline constexpr FieldDef alias{"alias", 42, FieldType::String, 41};
// Lies just before the first range that emptiedUser sets to zero. If it moved to 86 or beyond, the
// start day stored there would be wiped again.
inline constexpr FieldDef lastOnDay{"lastOnDay", 84, FieldType::Integer};
inline constexpr FieldDef killedBy{"killedBy", 86, FieldType::Integer};
inline constexpr FieldDef turnsLeft{"turnsLeft", 88, FieldType::Integer};
inline constexpr FieldDef unnamed90{nullptr, 90, FieldType::Bytes, 3};
// One bit per sector: 625 bytes times 8 is 5,000 sectors, the value of kMaxExploredSector. The two
// have to change together, or the bit of a high sector would land in the field that starts at 93 +
// 625 = 718.
inline constexpr FieldDef exploredSectors{"exploredSectors", 93, FieldType::Bytes, 625};
// A second block as long as the explored map; emptiedUser clears both in one range that ends at
// 1342.
inline constexpr FieldDef unnamed718{nullptr, 718, FieldType::Bytes, 625};
// A Double takes eight bytes and is not aligned: 1343 + 8 = 1351, where the next number follows at
// once.
inline constexpr FieldDef unnamed1343{nullptr, 1343, FieldType::Double};
inline constexpr FieldDef unnamed1351{nullptr, 1351, FieldType::Integer};
inline constexpr FieldDef unnamed1353{nullptr, 1353, FieldType::Double};
inline constexpr FieldDef unnamed1361{nullptr, 1361, FieldType::Integer};
// Stored as a floating-point number, which holds whole amounts exactly up to 2 to the power of 53.
inline constexpr FieldDef credits{"credits", 1363, FieldType::Double};
inline constexpr FieldDef unnamed1371{nullptr, 1371, FieldType::Bytes, 26};
// Ends at 1397 + 4 = 1401, the start of sectorNumber.
inline constexpr FieldDef unnamed1397{nullptr, 1397, FieldType::Bytes, 4};
inline constexpr FieldDef sectorNumber{"sectorNumber", 1401, FieldType::Integer};
inline constexpr FieldDef timesKilled{"timesKilled", 1403, FieldType::Byte};
inline constexpr FieldDef corpNumber{"corpNumber", 1404, FieldType::Byte};
// A value of 1 is not enough for a player to exist: UserInUse also wants both names to be
// non-empty.
inline constexpr FieldDef inUse{"inUse", 1405, FieldType::Byte};
inline constexpr FieldDef unnamed1406{nullptr, 1406, FieldType::Integer};
inline constexpr FieldDef unnamed1408{nullptr, 1408, FieldType::Integer};
// Four bytes, as is experience behind it: 1410, 1414, then 1418 for shipNumber.
inline constexpr FieldDef alignment{"alignment", 1410, FieldType::LongInt};
inline constexpr FieldDef experience{"experience", 1414, FieldType::LongInt};
inline constexpr FieldDef shipNumber{"shipNumber", 1418, FieldType::Integer};
inline constexpr FieldDef unnamed1420{nullptr, 1420, FieldType::Integer};
inline constexpr FieldDef unnamed1422{nullptr, 1422, FieldType::Integer};
inline constexpr FieldDef unnamed1424{nullptr, 1424, FieldType::Integer};
// Kept in order of offset, and handed to layoutFits below. A field missing here would escape that
// check.
inline constexpr FieldDef fields[] = {
    realName, alias, lastOnDay, killedBy, turnsLeft, unnamed90, exploredSectors, unnamed718,
    unnamed1343, unnamed1351, unnamed1353, unnamed1361, credits, unnamed1371, unnamed1397,
    sectorNumber, timesKilled, corpNumber, inUse, unnamed1406, unnamed1408, alignment,
    experience, shipNumber, unnamed1420, unnamed1422, unnamed1424};
}  // namespace UserLayout

// Holds the player as raw bytes, so a copy of the record also carries the parts without a name.
// emptiedUser builds on this: it copies the whole record and then clears byte ranges by number, so
// a change of offsets here must be carried over to those ranges.
struct UserRecord {
    static constexpr std::size_t size = 1426;
    // Zeros at the start mean empty names and an inUse of 0, so a new record is a free one.
    std::array<std::uint8_t, size> bytes{};

    RV_FIELD(UserLayout, realName, setRealName)
    RV_FIELD(UserLayout, alias, setAlias)
    RV_FIELD(UserLayout, lastOnDay, setLastOnDay)
    RV_FIELD(UserLayout, killedBy, setKilledBy)
    RV_FIELD(UserLayout, turnsLeft, setTurnsLeft)
    RV_FIELD(UserLayout, unnamed90, setUnnamed90)
    RV_FIELD(UserLayout, exploredSectors, setExploredSectors)
    RV_FIELD(UserLayout, unnamed718, setUnnamed718)
    RV_FIELD(UserLayout, unnamed1343, setUnnamed1343)
    RV_FIELD(UserLayout, unnamed1351, setUnnamed1351)
    RV_FIELD(UserLayout, unnamed1353, setUnnamed1353)
    RV_FIELD(UserLayout, unnamed1361, setUnnamed1361)
    RV_FIELD(UserLayout, credits, setCredits)
    RV_FIELD(UserLayout, unnamed1371, setUnnamed1371)
    RV_FIELD(UserLayout, unnamed1397, setUnnamed1397)
    RV_FIELD(UserLayout, sectorNumber, setSectorNumber)
    RV_FIELD(UserLayout, timesKilled, setTimesKilled)
    RV_FIELD(UserLayout, corpNumber, setCorpNumber)
    RV_FIELD(UserLayout, inUse, setInUse)
    RV_FIELD(UserLayout, unnamed1406, setUnnamed1406)
    RV_FIELD(UserLayout, unnamed1408, setUnnamed1408)
    RV_FIELD(UserLayout, alignment, setAlignment)
    RV_FIELD(UserLayout, experience, setExperience)
    RV_FIELD(UserLayout, shipNumber, setShipNumber)
    RV_FIELD(UserLayout, unnamed1420, setUnnamed1420)
    RV_FIELD(UserLayout, unnamed1422, setUnnamed1422)
    RV_FIELD(UserLayout, unnamed1424, setUnnamed1424)
};
static_assert(layoutFits(UserLayout::fields, UserRecord::size));
// 1424 + 2 = 1426; the 2 is the size of the last Integer and has to follow a change of its type.
static_assert(UserLayout::unnamed1424.offset + 2 == UserRecord::size, "every player byte is listed");

namespace ConfigLayout {
// This layout lists selected fields and leaves gaps: startDay ends at 62 and the next entry is at
// 124. The day is what DeleteUser stores as lastOnDay in an emptied player record.
inline constexpr FieldDef startDay{"startDay", 61, FieldType::Integer};
// A Word is unsigned, so the count can go up to 65,535. The explored map still stops at sector
// 5,000.
inline constexpr FieldDef sectorCount{"sectorCount", 124, FieldType::Word};
// Sets the range that the search for a free player record and the count of free ones work on.
inline constexpr FieldDef userCount{"userCount", 127, FieldType::Integer};
inline constexpr FieldDef shipCount{"shipCount", 129, FieldType::Integer};
inline constexpr FieldDef portCount{"portCount", 131, FieldType::Word};
inline constexpr FieldDef planetCount{"planetCount", 133, FieldType::Integer};
inline constexpr FieldDef gameTurnsPerDay{"gameTurnsPerDay", 136, FieldType::Integer};
inline constexpr FieldDef currentDay{"currentDay", 148, FieldType::Integer};
inline constexpr FieldDef maxPlanetsPerSector{"maxPlanetsPerSector", 161, FieldType::Byte};
inline constexpr FieldDef maxCorpMembers{"maxCorpMembers", 162, FieldType::Byte};
inline constexpr FieldDef specialSector1{"specialSector1", 201, FieldType::Integer};
inline constexpr FieldDef specialSector2{"specialSector2", 203, FieldType::Integer};
inline constexpr FieldDef specialSector3{"specialSector3", 205, FieldType::Integer};
inline constexpr FieldDef deathDelayDays{"deathDelayDays", 308, FieldType::Word};
inline constexpr FieldDef fields[] = {
    startDay, sectorCount, userCount, shipCount, portCount, planetCount, gameTurnsPerDay,
    currentDay, maxPlanetsPerSector, maxCorpMembers, specialSector1, specialSector2,
    specialSector3, deathDelayDays};
}  // namespace ConfigLayout

// Holds the full 354 bytes, so the stretches without a field have their place in the record too,
// though no accessor reaches them.
struct ConfigRecord {
    static constexpr std::size_t size = 354;
    std::array<std::uint8_t, size> bytes{};

    RV_FIELD(ConfigLayout, startDay, setStartDay)
    RV_FIELD(ConfigLayout, sectorCount, setSectorCount)
    RV_FIELD(ConfigLayout, userCount, setUserCount)
    RV_FIELD(ConfigLayout, shipCount, setShipCount)
    RV_FIELD(ConfigLayout, portCount, setPortCount)
    RV_FIELD(ConfigLayout, planetCount, setPlanetCount)
    RV_FIELD(ConfigLayout, gameTurnsPerDay, setGameTurnsPerDay)
    RV_FIELD(ConfigLayout, currentDay, setCurrentDay)
    RV_FIELD(ConfigLayout, maxPlanetsPerSector, setMaxPlanetsPerSector)
    RV_FIELD(ConfigLayout, maxCorpMembers, setMaxCorpMembers)
    RV_FIELD(ConfigLayout, specialSector1, setSpecialSector1)
    RV_FIELD(ConfigLayout, specialSector2, setSpecialSector2)
    RV_FIELD(ConfigLayout, specialSector3, setSpecialSector3)
    RV_FIELD(ConfigLayout, deathDelayDays, setDeathDelayDays)
};
// There is no check here that the last field ends at the record's end, since deathDelayDays stops
// at 309 and the record at 353.
static_assert(layoutFits(ConfigLayout::fields, ConfigRecord::size));

}  // namespace rv
