// Every named field of the sector, port, planet, ship, corporation, message and journal records
// sits at the game's offset with the game's width: read from bytes placed there by hand, written
// without touching a byte outside it, and listed under its name in the record's layout table.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <set>
#include <variant>

#include "hostfiles/corprecord.h"
#include "hostfiles/messagerecord.h"
#include "hostfiles/planetrecord.h"
#include "hostfiles/sectorrecord.h"
#include "hostfiles/shiprecord.h"
#include "support/fixture.h"

namespace rv {
namespace {

using Value = std::variant<std::int64_t, double, std::string>;
// Integer and Word share a two-byte width, and encode() treats them alike; what tells them apart
// is the type the getter returns. A planet's shields hold 50000 as a Word, which a signed two-byte
// read would return as -15536.
enum class Kind { Byte, Integer, Word, LongInt, Double, String };

// Folds whatever type a getter returns into one of the three alternatives of Value, so that a
// row's expected value and the value read can be compared with ==. Two variants holding different
// alternatives are never equal, so a field of -2 must arrive as an int64_t and not as a double.
template <typename T>
Value toValue(const T& v) {
    // The choice has to be made at compile time: the integer cast in the last branch would not
    // compile for a std::string.
    if constexpr (std::is_same_v<T, std::string>) return v;
    else if constexpr (std::is_floating_point_v<T>) return static_cast<double>(v);
    else return static_cast<std::int64_t>(v);
}

// The inverse of toValue: gives the setter its argument in the field's own type T. std::get throws
// std::bad_variant_access when a row's value holds another alternative than T calls for, so a row
// with a whole number for a Double field fails instead of being converted.
template <typename T>
T fromValue(const Value& v) {
    if constexpr (std::is_same_v<T, std::string>) return std::get<std::string>(v);
    else if constexpr (std::is_floating_point_v<T>) return static_cast<T>(std::get<double>(v));
    else return static_cast<T>(std::get<std::int64_t>(v));
}

// One expected field of record R. The accessors are held as std::function over Value, which lets
// fields of different types stand in one vector and go through the same checks.
template <typename R>
struct Row {
    const char* name;     // the accessor's name (the layout's name for a named field)
    // Counted in bytes from the start of the record; expectFields also uses it to find the field's
    // entry in the layout table.
    std::size_t offset;
    Kind kind;
    // Leaves out the length byte that precedes the characters. The other kinds pass 0, since
    // widthOf looks at the room for String alone.
    std::size_t room;     // characters of a string field
    // Must hold the alternative that toValue yields for the getter's type: int64_t for every
    // whole-number kind, double for Double, std::string for String.
    Value value;
    std::function<Value(const R&)> get;
    std::function<void(R&, const Value&)> set;
};

// Builds a Row from a getter and setter pair. The getter's spelling becomes the row's name, which
// is later compared with the layout's name, so renaming an accessor without its layout entry fails
// the test. The value is converted to the getter's return type before it reaches the setter, so
// both must agree on the field's type.
#define ROW(R, getter, setter, off, kind, room, value)                                   \
    Row<R> {                                                                             \
        #getter, off, Kind::kind, room, Value(value),                                    \
            [](const R& r) { return toValue(r.getter()); },                              \
            [](R& r, const Value& v) { r.setter(fromValue<decltype(std::declval<R>().getter())>(v)); } \
    }
// Warps are reached through one indexed accessor, so they need a row form of their own. Slots
// count from 1 and take two bytes each from offset 84: slot 1 lies at 84, slot 2 at 86 and slot 6
// at 94, ending where portNumber begins at 96. The name is built as warps[1] and so on, to match
// the layout's entry.
#define WARP(n, value)                                                                   \
    Row<SectorRecord> {                                                                  \
        "warps[" #n "]", 84 + 2 * ((n) - 1), Kind::Integer, 0, Value(std::int64_t{value}), \
            [](const SectorRecord& r) { return toValue(r.warp(n)); },                    \
            [](SectorRecord& r, const Value& v) { r.setWarp(n, fromValue<std::int16_t>(v)); } \
    }

// Gives the full width a field occupies in the record, which for a string can exceed the number of
// bytes encode() returns.
std::size_t widthOf(Kind k, std::size_t room) {
    switch (k) {
    case Kind::Byte: return 1;
    case Kind::Integer:
    case Kind::Word: return 2;
    case Kind::LongInt: return 4;
    case Kind::Double: return 8;
    // The extra byte is the length in front of the characters: a room of 41 takes 42 bytes, which
    // is why beacon starts at 42 after nebula at 0.
    case Kind::String: return room + 1;
    }
    // Reached only by a value that is none of the enumerators, since each case above returns.
    return 0;
}

// The bytes the game holds for the value, built by shifting (not by the record code): for a
// string its length byte and characters.
std::vector<std::uint8_t> encode(Kind k, const Value& v) {
    // A string yields only its length byte and its own characters, not the unused rest of its
    // room: "Morvath Drift" gives 14 bytes although the field is 42 wide. The callers rely on this
    // to check that the rest stays untouched.
    if (k == Kind::String) {
        const std::string& s = std::get<std::string>(v);
        std::vector<std::uint8_t> out(s.size() + 1);
        // The length has a single byte, so a row's string must stay below 256 characters, and
        // within its room for the setter's bytes to match.
        out[0] = static_cast<std::uint8_t>(s.size());
        std::copy(s.begin(), s.end(), out.begin() + 1);
        return out;
    }
    std::vector<std::uint8_t> out;
    // A double is taken by its bit pattern, not converted to a whole number. A negative integer
    // wraps to its two's complement in 64 bits, so the low bytes kept below are right for every
    // width.
    std::uint64_t bits = k == Kind::Double ? std::bit_cast<std::uint64_t>(std::get<double>(v))
                                           : static_cast<std::uint64_t>(std::get<std::int64_t>(v));
    // Lowest byte first: -2 as an Integer gives FE FF, and 1000000 as a LongInt gives 40 42 0F 00.
    // The room can be 0 here because strings have already returned.
    for (std::size_t i = 0; i < widthOf(k, 0); ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    return out;
}

// Runs all rows of one record type through three passes: reading from a shared record, writing
// into a fresh record per row, and matching against the layout table in both directions. The table
// is taken as a reference to an array, so its length N is deduced and no entry can be left out.
// Rows must not overlap, because the reading pass places all of them in one record.
template <typename R, std::size_t N>
void expectFields(const std::vector<Row<R>>& rows, const FieldDef (&layout)[N]) {
    // Reading: one record holding every field's value at its offset, placed by hand.
    R fixture;
    // Random bytes around and between the fields make a getter that reads too wide or at the wrong
    // place return something other than the expected value, where zeros could hide it.
    test::fillRandom(fixture.bytes, 11);
    for (const Row<R>& row : rows) {
        const auto bytes = encode(row.kind, row.value);
        std::copy(bytes.begin(), bytes.end(), fixture.bytes.begin() + static_cast<long>(row.offset));
    }
    // An EXPECT lets the loop go on, so one run reports every field that reads wrongly. The
    // comparison covers the type alternative as well as the value.
    for (const Row<R>& row : rows) EXPECT_EQ(row.get(fixture), row.value) << row.name << " read";

    // Writing: each setter puts exactly the game's bytes in place and leaves the rest.
    for (const Row<R>& row : rows) {
        // The assertions in the byte loop below report only an index; the trace adds which field
        // was being written.
        SCOPED_TRACE(row.name);
        const auto bytes = encode(row.kind, row.value);
        // A new record for each row, filled from the same seed, keeps one setter's stray write
        // from affecting the check of the next.
        R r;
        test::fillRandom(r.bytes, 23);
        for (std::size_t i = 0; i < bytes.size(); ++i)  // so that a setter that writes nothing shows
            r.bytes[row.offset + i] = static_cast<std::uint8_t>(~bytes[i]);
        // Taken after the field's bytes were inverted and before the setter runs, so the setter is
        // the only thing that can make the two records differ.
        const R before = r;
        row.set(r, row.value);
        // Walks the whole record, not just the neighbourhood of the field. For a string, "inside"
        // ends with its last character: after "Morvath Drift" bytes 14 to 41 of nebula count as
        // outside and must keep what they held. The first wrong byte ends the function, so later
        // rows and the layout pass are then not run.
        for (std::size_t i = 0; i < R::size; ++i) {
            if (i >= row.offset && i < row.offset + bytes.size())
                ASSERT_EQ(r.bytes[i], bytes[i - row.offset]) << "byte " << i;
            else
                ASSERT_EQ(r.bytes[i], before.bytes[i]) << "byte " << i << " outside the field changed";
        }
    }

    // The layout table lists each field at the same place and width, under the same name, and
    // names no field that is not checked here.
    std::set<std::string> checked;
    for (const Row<R>& row : rows) {
        const FieldDef* def = nullptr;
        // The offset is the key between rows and layout, since a layout entry may have no name.
        // There is no break, so of two entries at the same offset the last would be the one
        // checked.
        for (const FieldDef& f : layout)
            if (f.offset == row.offset) def = &f;
        // Has to be an ASSERT: the lines below dereference def.
        ASSERT_NE(def, nullptr) << row.name << " is missing from the layout";
        // Compares the full width with the string's whole room, which the writing pass cannot see
        // because it covers only the characters written.
        EXPECT_EQ(fieldWidth(*def), widthOf(row.kind, row.room)) << row.name;
        // A null name marks a field the layout leaves unnamed; only named entries go into the set
        // that the last loop consults.
        if (def->name != nullptr) {
            EXPECT_STREQ(def->name, row.name);
            checked.insert(def->name);
        } else {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test: "unnamed108" gives 0, while a name without the prefix gives npos.
            EXPECT_EQ(std::string(row.name).rfind("unnamed", 0), 0u) << row.name << " has a name in the game";
        }
    }
    // The opposite direction: a named layout entry without a row fails here, so a field added to a
    // layout needs a row in its test. Entries with a null name are passed over and need no row for
    // this loop.
    for (const FieldDef& f : layout)
        if (f.name != nullptr) {
            EXPECT_TRUE(checked.count(f.name)) << f.name << " is not checked";
        }
}

using S = SectorRecord;
using P = PlanetRecord;
using Sh = ShipRecord;
using C = CorpRecord;
using std::int64_t;

// The values are picked to expose type mistakes. Owners of -13 and -14 need a signed two-byte
// read, 250 armid mines need an unsigned byte, and warp 4999 (87 13 in the record) needs both of
// its bytes.
TEST(RecordLayouts, Sector) {
    expectFields<S>({
        ROW(S, nebula, setNebula, 0, String, 41, std::string("Morvath Drift")),
        ROW(S, beacon, setBeacon, 42, String, 41, std::string("< VELKARI HOME SECTOR >")),
        WARP(1, 101), WARP(2, 4999), WARP(3, 103), WARP(4, 104), WARP(5, 105), WARP(6, 106),
        ROW(S, portNumber, setPortNumber, 96, Integer, 0, int64_t{-2}),
        ROW(S, navHazard, setNavHazard, 98, Byte, 0, int64_t{45}),
        ROW(S, fighters, setFighters, 99, LongInt, 0, int64_t{1000000}),
        ROW(S, fightersOwner, setFightersOwner, 103, Integer, 0, int64_t{-13}),
        ROW(S, armidMines, setArmidMines, 105, Byte, 0, int64_t{250}),
        ROW(S, limpetMines, setLimpetMines, 106, Byte, 0, int64_t{77}),
        ROW(S, minesOwner, setMinesOwner, 113, Integer, 0, int64_t{-14}),
        ROW(S, fighterMode, setFighterMode, 115, Byte, 0, int64_t{2}),
    }, SectorLayout::fields);
}

// These two rows must cover all the named entries of the port layout, or the closing loop of
// expectFields fails.
TEST(RecordLayouts, Port) {
    expectFields<PortRecord>({
        ROW(PortRecord, name, setName, 0, String, 41, std::string("Sol Trading Post")),
        ROW(PortRecord, inUse, setInUse, 105, Byte, 0, int64_t{1}),
    }, PortLayout::fields);
}

// The six four-byte fields from 88 to 111 hold different numbers, 100003 up to 100007 and then
// -100008, so accessors swapped among them show up. The credits, 123456.5, have an exact binary
// form, so comparing them for equality is sound.
TEST(RecordLayouts, Planet) {
    expectFields<P>({
        ROW(P, name, setName, 0, String, 41, std::string("Mirax VIII")),
        ROW(P, creatorName, setCreatorName, 42, String, 41, std::string("THE VELKARI PROVISIONAL GOVERNMENT")),
        ROW(P, createdDay, setCreatedDay, 84, Integer, 0, int64_t{1001}),
        ROW(P, lastUpdateDay, setLastUpdateDay, 86, Integer, 0, int64_t{1002}),
        ROW(P, fuelOreColonists, setFuelOreColonists, 88, LongInt, 0, int64_t{100003}),
        ROW(P, organicsColonists, setOrganicsColonists, 92, LongInt, 0, int64_t{100004}),
        ROW(P, equipmentColonists, setEquipmentColonists, 96, LongInt, 0, int64_t{100005}),
        ROW(P, fuelOre, setFuelOre, 100, LongInt, 0, int64_t{100006}),
        ROW(P, organics, setOrganics, 104, LongInt, 0, int64_t{100007}),
        ROW(P, equipment, setEquipment, 108, LongInt, 0, int64_t{-100008}),
        ROW(P, militaryReaction, setMilitaryReaction, 112, Byte, 0, int64_t{9}),
        ROW(P, qCannonAtmosphere, setQCannonAtmosphere, 113, Byte, 0, int64_t{10}),
        ROW(P, qCannonSector, setQCannonSector, 114, Byte, 0, int64_t{11}),
        ROW(P, planetClass, setPlanetClass, 115, Byte, 0, int64_t{6}),
        ROW(P, fighters, setFighters, 116, LongInt, 0, int64_t{999999}),
        ROW(P, citadelLevel, setCitadelLevel, 120, Byte, 0, int64_t{7}),
        ROW(P, sectorNumber, setSectorNumber, 121, Integer, 0, int64_t{4998}),
        ROW(P, inUse, setInUse, 123, Byte, 0, int64_t{1}),
        ROW(P, citadelBuildDays, setCitadelBuildDays, 124, Integer, 0, int64_t{3}),
        ROW(P, ownerId, setOwnerId, 126, Integer, 0, int64_t{-12}),
        ROW(P, shields, setShields, 128, Word, 0, int64_t{50000}),
        ROW(P, citadelCredits, setCitadelCredits, 130, Double, 0, 123456.5),
        ROW(P, interdictorOn, setInterdictorOn, 140, Byte, 0, int64_t{1}),
    }, PlanetLayout::fields);
}

// The strings chain by room plus one: 45 puts the next at 46, 30 puts the password at 77, and 10
// puts inUse at 88. Rows called unnamed and their offset are for fields whose layout entry has no
// name. Several bytes hold values above 127, which a signed byte would return as negative;
// unnamed129 holds -129, whose low byte alone would read as 127.
TEST(RecordLayouts, Ship) {
    expectFields<Sh>({
        ROW(Sh, name, setName, 0, String, 45, std::string("Sorvek-37")),
        ROW(Sh, createdStamp, setCreatedStamp, 46, String, 30, std::string("07/04/96 09:05:00 PM")),
        ROW(Sh, password, setPassword, 77, String, 10, std::string("RAVUPASS")),
        ROW(Sh, inUse, setInUse, 88, Byte, 0, int64_t{1}),
        ROW(Sh, shields, setShields, 89, LongInt, 0, int64_t{4000}),
        ROW(Sh, fighters, setFighters, 93, LongInt, 0, int64_t{100000}),
        ROW(Sh, holds, setHolds, 97, Byte, 0, int64_t{40}),
        ROW(Sh, emptyHolds, setEmptyHolds, 98, Byte, 0, int64_t{39}),
        ROW(Sh, fuelOreHolds, setFuelOreHolds, 99, Byte, 0, int64_t{3}),
        ROW(Sh, organicsHolds, setOrganicsHolds, 100, Byte, 0, int64_t{4}),
        ROW(Sh, equipmentHolds, setEquipmentHolds, 101, Byte, 0, int64_t{5}),
        ROW(Sh, sectorNumber, setSectorNumber, 102, Integer, 0, int64_t{1234}),
        ROW(Sh, shelterCode, setShelterCode, 104, Integer, 0, int64_t{77}),
        ROW(Sh, ownerId, setOwnerId, 106, Integer, 0, int64_t{-11}),
        ROW(Sh, unnamed108, setUnnamed108, 108, Integer, 0, int64_t{1108}),
        ROW(Sh, unnamed110, setUnnamed110, 110, Integer, 0, int64_t{1110}),
        ROW(Sh, shipClass, setShipClass, 112, Byte, 0, int64_t{16}),
        ROW(Sh, unnamed113, setUnnamed113, 113, Byte, 0, int64_t{6}),
        ROW(Sh, unnamed114, setUnnamed114, 114, Byte, 0, int64_t{114}),
        ROW(Sh, unnamed115, setUnnamed115, 115, Byte, 0, int64_t{5}),
        ROW(Sh, cloaked, setCloaked, 116, Byte, 0, int64_t{1}),
        ROW(Sh, scannerType, setScannerType, 117, Byte, 0, int64_t{2}),
        ROW(Sh, unnamed118, setUnnamed118, 118, Byte, 0, int64_t{20}),
        ROW(Sh, armidMines, setArmidMines, 119, Byte, 0, int64_t{200}),
        ROW(Sh, limpetMines, setLimpetMines, 120, Byte, 0, int64_t{10}),
        ROW(Sh, kills, setKills, 127, Integer, 0, int64_t{321}),
        ROW(Sh, unnamed129, setUnnamed129, 129, Integer, 0, int64_t{-129}),
        ROW(Sh, photons, setPhotons, 131, Byte, 0, int64_t{2}),
        ROW(Sh, unnamed132, setUnnamed132, 132, Byte, 0, int64_t{132}),
        ROW(Sh, corbomite, setCorbomite, 133, Integer, 0, int64_t{1000}),
        ROW(Sh, unnamed135, setUnnamed135, 135, Integer, 0, int64_t{1135}),
        ROW(Sh, mineDisruptors, setMineDisruptors, 137, Integer, 0, int64_t{5}),
        ROW(Sh, unnamed139, setUnnamed139, 139, Byte, 0, int64_t{139}),
        ROW(Sh, unnamed140, setUnnamed140, 140, Byte, 0, int64_t{140}),
        ROW(Sh, unnamed141, setUnnamed141, 141, Byte, 0, int64_t{141}),
        ROW(Sh, limpetOwner, setLimpetOwner, 142, Integer, 0, int64_t{-13}),
        ROW(Sh, unnamed152, setUnnamed152, 152, Byte, 0, int64_t{152}),
    }, ShipLayout::fields);
}

// The date fills its room of eight to the last character, which tests the upper edge of a string
// field, while the four-letter password leaves half of its room to be found unchanged.
TEST(RecordLayouts, Corporation) {
    expectFields<C>({
        ROW(C, name, setName, 0, String, 41, std::string("THE VELKARI PROVISIONAL GOVERNMENT")),
        ROW(C, ceoName, setCeoName, 42, String, 41, std::string("Kaltor Vess")),
        ROW(C, createdDate, setCreatedDate, 84, String, 8, std::string("07/04/96")),
        ROW(C, password, setPassword, 93, String, 8, std::string("RAVU")),
    }, CorpLayout::fields);
}

// Both records begin with a text of room 160, so in each the next field lies at 161, but from
// there the two layouts part.
TEST(RecordLayouts, MessageAndJournal) {
    using M = MessageRecord;
    using J = JournalRecord;
    // The text holds the byte AF, above 127, which must pass through the string accessors
    // unaltered. Two user numbers of two bytes each push the time to 165; its 12 bytes put the
    // date at 177.
    expectFields<M>({
        ROW(M, text, setText, 0, String, 160, std::string("~c\xAF ~GBlown ~Bup")),
        ROW(M, toUser, setToUser, 161, Integer, 0, int64_t{3}),
        ROW(M, fromUser, setFromUser, 163, Integer, 0, int64_t{-2}),
        ROW(M, sentTime, setSentTime, 165, String, 11, std::string("09:05:00 PM")),
        ROW(M, sentDate, setSentDate, 177, String, 8, std::string("07/04/96")),
    }, MessageLayout::fields);
    // With no user numbers in this record the time follows the text directly at 161, and the date
    // comes at 173.
    expectFields<J>({
        ROW(J, text, setText, 0, String, 160, std::string("~B~iTHE RAVUVADU~b~i have been unleashed")),
        ROW(J, entryTime, setEntryTime, 161, String, 11, std::string("11:59:59 AM")),
        ROW(J, entryDate, setEntryDate, 173, String, 8, std::string("12/31/99")),
    }, JournalLayout::fields);
}

// Slots 0 and 7 are the nearest wrong ones on either side. By the spacing of the warps they would
// fall on offset 82, inside the beacon, and on 96, the port number, so an unchecked index would
// damage a neighbouring field.
TEST(RecordLayouts, SectorWarpSlotsOutsideOneToSixReadZeroAndWriteNothing) {
    SectorRecord s;
    test::fillRandom(s.bytes, 3);
    const SectorRecord before = s;
    s.setWarp(0, 99);
    s.setWarp(7, 99);
    // Compares the entire record, so a write that landed anywhere would be noticed.
    EXPECT_EQ(s.bytes, before.bytes);
    EXPECT_EQ(s.warp(0), 0);
    EXPECT_EQ(s.warp(7), 0);
}

// A run of unnamed bytes is read and written whole, as an array of its length, and its
// setter touches no byte outside it.
template <const FieldDef& F, typename R, typename Set, typename Get>
void expectByteRun(Set set, Get get) {
    // A run has no name to report, so its offset identifies it in a failure message.
    SCOPED_TRACE(F.offset);
    R r;
    test::fillRandom(r.bytes, 5);
    const R before = r;
    // The array type is derived from the layout entry itself, so the accessors and this check
    // share one length.
    FieldValue<F> run{};
    // Inverting the present bytes makes each new one differ from the old, so a setter that skips
    // even one byte of the run is caught.
    for (std::size_t i = 0; i < run.size(); ++i) run[i] = static_cast<std::uint8_t>(~before.bytes[F.offset + i]);
    set(r, run);
    EXPECT_EQ(get(r), run);
    for (std::size_t i = 0; i < R::size; ++i) {
        // The range is half open: the byte at offset plus count already belongs to the outside and
        // must be unchanged.
        const bool inside = i >= F.offset && i < F.offset + F.count;
        ASSERT_EQ(r.bytes[i], inside ? run[i - F.offset] : before.bytes[i]) << "byte " << i;
    }
}

// Each call names the layout entry as a template argument, from which the run's offset and length
// follow. The setter lambdas take const auto& because the array type differs from run to run.
TEST(RecordLayouts, RunsOfBytesReadAndWriteWhole) {
    using Sh = ShipRecord;
    using P = PlanetRecord;
    using S = SectorRecord;
    expectByteRun<ShipLayout::unnamed121, Sh>([](Sh& r, const auto& v) { r.setUnnamed121(v); },
                                              [](const Sh& r) { return r.unnamed121(); });
    expectByteRun<ShipLayout::unnamed153, Sh>([](Sh& r, const auto& v) { r.setUnnamed153(v); },
                                              [](const Sh& r) { return r.unnamed153(); });
    expectByteRun<PlanetLayout::unnamed141, P>([](P& r, const auto& v) { r.setUnnamed141(v); },
                                               [](const P& r) { return r.unnamed141(); });
    expectByteRun<SectorLayout::unnamed116, S>([](S& r, const auto& v) { r.setUnnamed116(v); },
                                               [](const S& r) { return r.unnamed116(); });
}

}  // namespace
}  // namespace rv
