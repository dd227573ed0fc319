// The planet record of TWPLAN.DAT.
#pragma once
#include "hostfiles/record.h"

namespace rv {

namespace PlanetLayout {
// The length byte and 41 characters take 42 bytes, so creatorName begins at 42 and createdDay at
// 84.
inline constexpr FieldDef name{"name", 0, FieldType::String, 41};
inline constexpr FieldDef creatorName{"creatorName", 42, FieldType::String, 41};
// emptyPlanet zeroes everything from this offset to the end of the record, while the two strings
// before it lose only their length bytes. Moving a field across this point changes how it is
// cleared.
inline constexpr FieldDef createdDay{"createdDay", 84, FieldType::Integer};
inline constexpr FieldDef lastUpdateDay{"lastUpdateDay", 86, FieldType::Integer};
inline constexpr FieldDef fuelOreColonists{"fuelOreColonists", 88, FieldType::LongInt};
inline constexpr FieldDef organicsColonists{"organicsColonists", 92, FieldType::LongInt};
inline constexpr FieldDef equipmentColonists{"equipmentColonists", 96, FieldType::LongInt};
inline constexpr FieldDef fuelOre{"fuelOre", 100, FieldType::LongInt};
inline constexpr FieldDef organics{"organics", 104, FieldType::LongInt};
inline constexpr FieldDef equipment{"equipment", 108, FieldType::LongInt};
inline constexpr FieldDef militaryReaction{"militaryReaction", 112, FieldType::Byte};
inline constexpr FieldDef qCannonAtmosphere{"qCannonAtmosphere", 113, FieldType::Byte};
inline constexpr FieldDef qCannonSector{"qCannonSector", 114, FieldType::Byte};
// A byte holds up to 255, but kPlanetClassLetters has letters for 0 to 6 only: 0 gives M and 6
// gives U.
inline constexpr FieldDef planetClass{"planetClass", 115, FieldType::Byte};
inline constexpr FieldDef fighters{"fighters", 116, FieldType::LongInt};
inline constexpr FieldDef citadelLevel{"citadelLevel", 120, FieldType::Byte};
// The layout is packed, so this two-byte number lies at an odd offset; loadLE copies it out with
// memcpy and needs no alignment. Planets are indexed by this field.
inline constexpr FieldDef sectorNumber{"sectorNumber", 121, FieldType::Integer};
// Only the value 1 marks an existing planet, and only together with a sectorNumber other than 0.
inline constexpr FieldDef inUse{"inUse", 123, FieldType::Byte};
inline constexpr FieldDef citadelBuildDays{"citadelBuildDays", 124, FieldType::Integer};
// Signed because corporation codes are negative: corporation 3 owns a planet as -13.
inline constexpr FieldDef ownerId{"ownerId", 126, FieldType::Integer};
// Unsigned, so it reaches 65535 where the Integer fields stop at 32767.
inline constexpr FieldDef shields{"shields", 128, FieldType::Word};
inline constexpr FieldDef citadelCredits{"citadelCredits", 130, FieldType::Double};
// Having no name, it is dumped as hex under its offsets 138-139, although its accessors treat it
// as a signed number.
inline constexpr FieldDef unnamed138{nullptr, 138, FieldType::Integer};
inline constexpr FieldDef interdictorOn{"interdictorOn", 140, FieldType::Byte};
inline constexpr FieldDef unnamed141{nullptr, 141, FieldType::Bytes, 31};
// Must stay in ascending order of offset: layoutFits compares each field with the end of the one
// before, and dumpRecord goes through the table once from front to back. A field left out here
// would still have its accessors but be dumped as unnamed bytes.
inline constexpr FieldDef fields[] = {
    name, creatorName, createdDay, lastUpdateDay, fuelOreColonists, organicsColonists,
    equipmentColonists, fuelOre, organics, equipment, militaryReaction, qCannonAtmosphere,
    qCannonSector, planetClass, fighters, citadelLevel, sectorNumber, inUse, citadelBuildDays,
    ownerId, shields, citadelCredits, unnamed138, interdictorOn, unnamed141};
}  // namespace PlanetLayout

// The class letters of planetClass 0..6.
inline constexpr const char* kPlanetClassLetters = "MKOLCVU";

struct PlanetRecord {
    static constexpr std::size_t size = 172;
    // The accessors work on these bytes directly and no value is kept twice, so the array can go
    // to the file as it stands.
    std::array<std::uint8_t, size> bytes{};

    RV_FIELD(PlanetLayout, name, setName)
    RV_FIELD(PlanetLayout, creatorName, setCreatorName)
    RV_FIELD(PlanetLayout, createdDay, setCreatedDay)
    RV_FIELD(PlanetLayout, lastUpdateDay, setLastUpdateDay)
    RV_FIELD(PlanetLayout, fuelOreColonists, setFuelOreColonists)
    RV_FIELD(PlanetLayout, organicsColonists, setOrganicsColonists)
    RV_FIELD(PlanetLayout, equipmentColonists, setEquipmentColonists)
    RV_FIELD(PlanetLayout, fuelOre, setFuelOre)
    RV_FIELD(PlanetLayout, organics, setOrganics)
    RV_FIELD(PlanetLayout, equipment, setEquipment)
    RV_FIELD(PlanetLayout, militaryReaction, setMilitaryReaction)
    RV_FIELD(PlanetLayout, qCannonAtmosphere, setQCannonAtmosphere)
    RV_FIELD(PlanetLayout, qCannonSector, setQCannonSector)
    RV_FIELD(PlanetLayout, planetClass, setPlanetClass)
    RV_FIELD(PlanetLayout, fighters, setFighters)
    RV_FIELD(PlanetLayout, citadelLevel, setCitadelLevel)
    RV_FIELD(PlanetLayout, sectorNumber, setSectorNumber)
    RV_FIELD(PlanetLayout, inUse, setInUse)
    RV_FIELD(PlanetLayout, citadelBuildDays, setCitadelBuildDays)
    RV_FIELD(PlanetLayout, ownerId, setOwnerId)
    RV_FIELD(PlanetLayout, shields, setShields)
    RV_FIELD(PlanetLayout, citadelCredits, setCitadelCredits)
    RV_FIELD(PlanetLayout, unnamed138, setUnnamed138)
    RV_FIELD(PlanetLayout, interdictorOn, setInterdictorOn)
    RV_FIELD(PlanetLayout, unnamed141, setUnnamed141)
};
static_assert(layoutFits(PlanetLayout::fields, PlanetRecord::size));
// layoutFits accepts a record that ends in unlisted bytes; this ties the last field to the end,
// 141 + 31 = 172.
static_assert(PlanetLayout::unnamed141.offset + 31 == PlanetRecord::size, "every planet byte is listed");

}  // namespace rv
