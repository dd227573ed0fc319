// The ship record of TWSHIP.DAT. The unnamed bytes that the race's outfitting sets keep their
// offsets as names (unnamed113 and so on).
#pragma once
#include "hostfiles/record.h"

namespace rv {

namespace ShipLayout {
// A String field takes one length byte and then its characters, so name fills offsets 0 to 45 and
// the next field starts at 0 + 1 + 45 = 46. The count given here is the room for characters,
// without the length byte.
inline constexpr FieldDef name{"name", 0, FieldType::String, 45};
inline constexpr FieldDef createdStamp{"createdStamp", 46, FieldType::String, 30};
// The last of the texts ends at 77 + 10 = 87, which puts the first number at 88.
inline constexpr FieldDef password{"password", 77, FieldType::String, 10};
// A record whose byte here is not 1 does not count as a ship, whatever its other fields still
// hold.
inline constexpr FieldDef inUse{"inUse", 88, FieldType::Byte};
// The fields are packed without padding: this four-byte number starts at the odd offset 89 and the
// next one at 89 + 4 = 93. A plain C++ struct with a 32-bit member here would move it to 92 and no
// longer match the file.
inline constexpr FieldDef shields{"shields", 89, FieldType::LongInt};
inline constexpr FieldDef fighters{"fighters", 93, FieldType::LongInt};
// The hold counts from here to offset 101 take one byte each, so a count above 255 does not fit.
inline constexpr FieldDef holds{"holds", 97, FieldType::Byte};
inline constexpr FieldDef emptyHolds{"emptyHolds", 98, FieldType::Byte};
inline constexpr FieldDef fuelOreHolds{"fuelOreHolds", 99, FieldType::Byte};
inline constexpr FieldDef organicsHolds{"organicsHolds", 100, FieldType::Byte};
inline constexpr FieldDef equipmentHolds{"equipmentHolds", 101, FieldType::Byte};
// An Integer takes two bytes, which gives the steps 102, 104, 106, 108 and 110 up to the single
// byte at 112.
inline constexpr FieldDef sectorNumber{"sectorNumber", 102, FieldType::Integer};
inline constexpr FieldDef shelterCode{"shelterCode", 104, FieldType::Integer};
inline constexpr FieldDef ownerId{"ownerId", 106, FieldType::Integer};
// The null name marks a field without a name of its own. It still needs an entry, because the
// table has to account for these bytes too.
inline constexpr FieldDef unnamed108{nullptr, 108, FieldType::Integer};
inline constexpr FieldDef unnamed110{nullptr, 110, FieldType::Integer};
inline constexpr FieldDef shipClass{"shipClass", 112, FieldType::Byte};
inline constexpr FieldDef unnamed113{nullptr, 113, FieldType::Byte};
inline constexpr FieldDef unnamed114{nullptr, 114, FieldType::Byte};
inline constexpr FieldDef unnamed115{nullptr, 115, FieldType::Byte};
inline constexpr FieldDef cloaked{"cloaked", 116, FieldType::Byte};
inline constexpr FieldDef scannerType{"scannerType", 117, FieldType::Byte};
inline constexpr FieldDef unnamed118{nullptr, 118, FieldType::Byte};
inline constexpr FieldDef armidMines{"armidMines", 119, FieldType::Byte};
inline constexpr FieldDef limpetMines{"limpetMines", 120, FieldType::Byte};
// For a Bytes field the count is the whole length, with no length byte in front: 121 + 6 = 127,
// where kills starts.
inline constexpr FieldDef unnamed121{nullptr, 121, FieldType::Bytes, 6};
inline constexpr FieldDef kills{"kills", 127, FieldType::Integer};
inline constexpr FieldDef unnamed129{nullptr, 129, FieldType::Integer};
inline constexpr FieldDef photons{"photons", 131, FieldType::Byte};
inline constexpr FieldDef unnamed132{nullptr, 132, FieldType::Byte};
inline constexpr FieldDef corbomite{"corbomite", 133, FieldType::Integer};
inline constexpr FieldDef unnamed135{nullptr, 135, FieldType::Integer};
inline constexpr FieldDef mineDisruptors{"mineDisruptors", 137, FieldType::Integer};
inline constexpr FieldDef unnamed139{nullptr, 139, FieldType::Byte};
inline constexpr FieldDef unnamed140{nullptr, 140, FieldType::Byte};
inline constexpr FieldDef unnamed141{nullptr, 141, FieldType::Byte};
inline constexpr FieldDef limpetOwner{"limpetOwner", 142, FieldType::Integer};
// Eight bytes kept as one block: 144 + 8 = 152.
inline constexpr FieldDef unnamed144{nullptr, 144, FieldType::Bytes, 8};
inline constexpr FieldDef unnamed152{nullptr, 152, FieldType::Byte};
inline constexpr FieldDef unnamed153{nullptr, 153, FieldType::Bytes, 3};
// The entries stand in order of offset. A field defined above but left out here is not covered by
// the layoutFits check below, so a new field has to be added in both places.
inline constexpr FieldDef fields[] = {
    name, createdStamp, password, inUse, shields, fighters, holds, emptyHolds, fuelOreHolds,
    organicsHolds, equipmentHolds, sectorNumber, shelterCode, ownerId, unnamed108, unnamed110,
    shipClass, unnamed113, unnamed114, unnamed115, cloaked, scannerType, unnamed118, armidMines,
    limpetMines, unnamed121, kills, unnamed129, photons, unnamed132, corbomite, unnamed135,
    mineDisruptors, unnamed139, unnamed140, unnamed141, limpetOwner, unnamed144, unnamed152,
    unnamed153};
}  // namespace ShipLayout

// Holds the ship as the bytes of its file record; the accessors find their values in them by the
// offsets in ShipLayout. Changing a FieldDef therefore changes which bytes the getter and the
// setter use, and existing files would then be read differently.
struct ShipRecord {
    static constexpr std::size_t size = 156;
    // Starts as zeros, so a new record has empty texts and an inUse of 0 and does not count as a
    // ship until its fields are set.
    std::array<std::uint8_t, size> bytes{};

    // Each line ties one layout entry to the names of its getter and setter. A field that is only
    // in ShipLayout has no accessor until it gets a line here.
    RV_FIELD(ShipLayout, name, setName)
    RV_FIELD(ShipLayout, createdStamp, setCreatedStamp)
    RV_FIELD(ShipLayout, password, setPassword)
    RV_FIELD(ShipLayout, inUse, setInUse)
    RV_FIELD(ShipLayout, shields, setShields)
    RV_FIELD(ShipLayout, fighters, setFighters)
    RV_FIELD(ShipLayout, holds, setHolds)
    RV_FIELD(ShipLayout, emptyHolds, setEmptyHolds)
    RV_FIELD(ShipLayout, fuelOreHolds, setFuelOreHolds)
    RV_FIELD(ShipLayout, organicsHolds, setOrganicsHolds)
    RV_FIELD(ShipLayout, equipmentHolds, setEquipmentHolds)
    RV_FIELD(ShipLayout, sectorNumber, setSectorNumber)
    RV_FIELD(ShipLayout, shelterCode, setShelterCode)
    RV_FIELD(ShipLayout, ownerId, setOwnerId)
    RV_FIELD(ShipLayout, unnamed108, setUnnamed108)
    RV_FIELD(ShipLayout, unnamed110, setUnnamed110)
    RV_FIELD(ShipLayout, shipClass, setShipClass)
    RV_FIELD(ShipLayout, unnamed113, setUnnamed113)
    RV_FIELD(ShipLayout, unnamed114, setUnnamed114)
    RV_FIELD(ShipLayout, unnamed115, setUnnamed115)
    RV_FIELD(ShipLayout, cloaked, setCloaked)
    RV_FIELD(ShipLayout, scannerType, setScannerType)
    RV_FIELD(ShipLayout, unnamed118, setUnnamed118)
    RV_FIELD(ShipLayout, armidMines, setArmidMines)
    RV_FIELD(ShipLayout, limpetMines, setLimpetMines)
    RV_FIELD(ShipLayout, unnamed121, setUnnamed121)
    RV_FIELD(ShipLayout, kills, setKills)
    RV_FIELD(ShipLayout, unnamed129, setUnnamed129)
    RV_FIELD(ShipLayout, photons, setPhotons)
    RV_FIELD(ShipLayout, unnamed132, setUnnamed132)
    RV_FIELD(ShipLayout, corbomite, setCorbomite)
    RV_FIELD(ShipLayout, unnamed135, setUnnamed135)
    RV_FIELD(ShipLayout, mineDisruptors, setMineDisruptors)
    RV_FIELD(ShipLayout, unnamed139, setUnnamed139)
    RV_FIELD(ShipLayout, unnamed140, setUnnamed140)
    RV_FIELD(ShipLayout, unnamed141, setUnnamed141)
    RV_FIELD(ShipLayout, limpetOwner, setLimpetOwner)
    RV_FIELD(ShipLayout, unnamed144, setUnnamed144)
    RV_FIELD(ShipLayout, unnamed152, setUnnamed152)
    RV_FIELD(ShipLayout, unnamed153, setUnnamed153)
};
// Checked when compiling, so a layout that does not fit the record stops the build before it can
// touch a game file.
static_assert(layoutFits(ShipLayout::fields, ShipRecord::size));
// 153 + 3 = 156. The 3 repeats the count of the last field by hand and has to change with it.
static_assert(ShipLayout::unnamed153.offset + 3 == ShipRecord::size, "every ship byte is listed");

}  // namespace rv
