// The sector record of TWSECT.DAT and the port record of TWPORT.DAT.
#pragma once
#include "hostfiles/record.h"

namespace rv {

inline constexpr int kWarpSlots = 6;

namespace SectorLayout {
// A string of up to 41 characters takes 42 bytes, its length byte first, which is why the beacon
// starts at 42.
inline constexpr FieldDef nebula{"nebula", 0, FieldType::String, 41};
inline constexpr FieldDef beacon{"beacon", 42, FieldType::String, 41};
// The six warps are consecutive two-byte integers from 84 to 95. Only the first one's offset is
// used to reach a slot, so they must stay adjacent and in order.
inline constexpr FieldDef warp1{"warps[1]", 84, FieldType::Integer};
inline constexpr FieldDef warp2{"warps[2]", 86, FieldType::Integer};
inline constexpr FieldDef warp3{"warps[3]", 88, FieldType::Integer};
inline constexpr FieldDef warp4{"warps[4]", 90, FieldType::Integer};
inline constexpr FieldDef warp5{"warps[5]", 92, FieldType::Integer};
inline constexpr FieldDef warp6{"warps[6]", 94, FieldType::Integer};
inline constexpr FieldDef portNumber{"portNumber", 96, FieldType::Integer};
inline constexpr FieldDef navHazard{"navHazard", 98, FieldType::Byte};
// Fields are packed without alignment: this four-byte value starts at the odd offset 99 and ends
// just before 103.
inline constexpr FieldDef fighters{"fighters", 99, FieldType::LongInt};
inline constexpr FieldDef fightersOwner{"fightersOwner", 103, FieldType::Integer};
inline constexpr FieldDef armidMines{"armidMines", 105, FieldType::Byte};
inline constexpr FieldDef limpetMines{"limpetMines", 106, FieldType::Byte};
// Unnamed ranges hold bytes whose meaning is not given. Listing them keeps the layout free of
// gaps.
inline constexpr FieldDef unnamed107{nullptr, 107, FieldType::Bytes, 6};
inline constexpr FieldDef minesOwner{"minesOwner", 113, FieldType::Integer};
inline constexpr FieldDef fighterMode{"fighterMode", 115, FieldType::Byte};
inline constexpr FieldDef unnamed116{nullptr, 116, FieldType::Bytes, 6};
inline constexpr FieldDef unnamed122{nullptr, 122, FieldType::Bytes, 6};
inline constexpr FieldDef fields[] = {
    nebula,     beacon,     warp1,       warp2,      warp3,         warp4,
    warp5,      warp6,      portNumber,  navHazard,  fighters,      fightersOwner,
    armidMines, limpetMines, unnamed107, minesOwner, fighterMode,   unnamed116,
    unnamed122};
}  // namespace SectorLayout

// The bytes are kept exactly as the file holds them and the accessors work in place, so bytes that
// nobody sets go back unchanged when a record is read, altered and written.
struct SectorRecord {
    static constexpr std::size_t size = 128;
    std::array<std::uint8_t, size> bytes{};

    RV_FIELD(SectorLayout, nebula, setNebula)
    RV_FIELD(SectorLayout, beacon, setBeacon)
    RV_FIELD(SectorLayout, portNumber, setPortNumber)
    RV_FIELD(SectorLayout, navHazard, setNavHazard)
    RV_FIELD(SectorLayout, fighters, setFighters)
    RV_FIELD(SectorLayout, fightersOwner, setFightersOwner)
    RV_FIELD(SectorLayout, armidMines, setArmidMines)
    RV_FIELD(SectorLayout, limpetMines, setLimpetMines)
    RV_FIELD(SectorLayout, minesOwner, setMinesOwner)
    RV_FIELD(SectorLayout, fighterMode, setFighterMode)
    RV_FIELD(SectorLayout, unnamed116, setUnnamed116)

    // warps[slot] for slot 1..6 (0 for a slot outside them; a write there does nothing).
    std::int16_t warp(int slot) const {
        // Without this check slot 0 would reach offset 82, inside the beacon, and slot 7 offset
        // 96, the port number.
        if (slot < 1 || slot > kWarpSlots) return 0;
        return loadLE<std::int16_t>(bytes.data() + warpOffset(slot));
    }
    void setWarp(int slot, std::int16_t sector) {
        if (slot < 1 || slot > kWarpSlots) return;
        storeLE<std::int16_t>(bytes.data() + warpOffset(slot), sector);
    }
    // All six slots in order, warps[1] first.
    std::array<std::int16_t, kWarpSlots> warps() const {
        // The array counts from 0 while slots count from 1, so warps[1] lands in w[0].
        std::array<std::int16_t, kWarpSlots> w{};
        for (int i = 1; i <= kWarpSlots; ++i) w[static_cast<std::size_t>(i - 1)] = warp(i);
        return w;
    }

private:
    static constexpr std::size_t warpOffset(int slot) {
        // Slot 3, for example, lies at 84 + 2 * 2 = 88.
        return SectorLayout::warp1.offset + 2 * static_cast<std::size_t>(slot - 1);
    }
};
static_assert(layoutFits(SectorLayout::fields, SectorRecord::size));
// The last range must end at the record's end: 122 + 6 = 128.
static_assert(SectorLayout::unnamed122.offset + 6 == SectorRecord::size, "every sector byte is listed");
// Ties the declared offsets to the arithmetic of warpOffset: 84 + 2 * 5 = 94. It looks at the last
// slot only, so the ones between must be kept in step by hand.
static_assert(SectorLayout::warp6.offset == SectorLayout::warp1.offset + 2 * (kWarpSlots - 1));

namespace PortLayout {
inline constexpr FieldDef name{"name", 0, FieldType::String, 41};
// The bytes between the name, which ends at 41, and this one have no field here, but they remain
// in the record's buffer and are written back with it.
inline constexpr FieldDef inUse{"inUse", 105, FieldType::Byte};
inline constexpr FieldDef fields[] = {name, inUse};
}  // namespace PortLayout

struct PortRecord {
    static constexpr std::size_t size = 120;
    std::array<std::uint8_t, size> bytes{};

    RV_FIELD(PortLayout, name, setName)
    RV_FIELD(PortLayout, inUse, setInUse)
};
static_assert(layoutFits(PortLayout::fields, PortRecord::size));

}  // namespace rv
