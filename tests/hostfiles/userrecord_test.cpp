// Player and configuration records: each setter writes only its own bytes, at the offsets
// the game uses; emptying a player keeps what the game expects.
#include <gtest/gtest.h>

#include <functional>

#include "hostfiles/config.h"
#include "hostfiles/userfile.h"
#include "hostfiles/session.h"
#include "support/fixture.h"

namespace rv {
namespace {

// Describes one setter by the bytes it may touch and by two callbacks. Being a template, it serves
// the player record and the configuration record alike.
template <typename Record>
struct FieldCase {
    const char* name;
    std::size_t offset;
    // The full width of the field, so for a string it includes the length byte: a name with 41
    // characters of room counts 42.
    std::size_t width;
    std::function<void(Record&)> change;        // writes a value that differs from the random one
    std::function<bool(const Record&)> readsBack;
};

// Writes the field into a record of random bytes and checks that exactly its bytes changed
// (or stayed, where the random value happened to match) and that it reads back.
template <typename Record>
void expectOnlyFieldChanges(const FieldCase<Record>& c) {
    SCOPED_TRACE(c.name);
    Record r;
    // The same seed for each case gives every setter the same starting record.
    test::fillRandom(r.bytes, 99);
    const Record before = r;
    c.change(r);
    EXPECT_TRUE(c.readsBack(r));
    for (std::size_t i = 0; i < Record::size; ++i) {
        // Bytes inside the field are left to readsBack; what a shorter string leaves behind in its
        // own room is not checked here.
        if (i >= c.offset && i < c.offset + c.width) continue;
        ASSERT_EQ(before.bytes[i], r.bytes[i]) << "byte " << i << " outside the field changed";
    }
}

// Most of the checks look at raw bytes, so a getter and setter sharing the same mistake cannot
// cancel out. Low bytes come first: 4999 is 0x1387 and is stored as 87 13, and -1000 is FFFFFC18,
// with 18 at 1410 and FF at 1413. The credits of 1.5 have the pattern 3FF8 followed by zeros, so
// 3F is the last byte, at 1370, and F8 the one before it.
TEST(UserRecordFields, EachSetterWritesOnlyItsOwnBytes) {
    using R = UserRecord;
    const std::vector<FieldCase<R>> cases = {
        {"realName", 0, 42, [](R& r) { r.setRealName("Kerr"); }, [](const R& r) { return r.bytes[0] == 4 && r.realName() == "Kerr"; }},
        {"alias", 42, 42, [](R& r) { r.setAlias("VELKARI1"); }, [](const R& r) { return r.bytes[42] == 8 && r.alias() == "VELKARI1"; }},
        {"lastOnDay", 84, 2, [](R& r) { r.setLastOnDay(-2); }, [](const R& r) { return r.bytes[84] == 0xFE && r.bytes[85] == 0xFF; }},
        {"killedBy", 86, 2, [](R& r) { r.setKilledBy(0x1234); }, [](const R& r) { return r.bytes[86] == 0x34 && r.bytes[87] == 0x12; }},
        {"turnsLeft", 88, 2, [](R& r) { r.setTurnsLeft(250); }, [](const R& r) { return r.bytes[88] == 250 && r.bytes[89] == 0; }},
        {"credits", 1363, 8, [](R& r) { r.setCredits(1.5); }, [](const R& r) { return r.credits() == 1.5 && r.bytes[1370] == 0x3F && r.bytes[1369] == 0xF8; }},
        {"sectorNumber", 1401, 2, [](R& r) { r.setSectorNumber(4999); }, [](const R& r) { return r.bytes[1401] == 0x87 && r.bytes[1402] == 0x13; }},
        {"timesKilled", 1403, 1, [](R& r) { r.setTimesKilled(3); }, [](const R& r) { return r.bytes[1403] == 3; }},
        {"corpNumber", 1404, 1, [](R& r) { r.setCorpNumber(50); }, [](const R& r) { return r.bytes[1404] == 50; }},
        {"inUse", 1405, 1, [](R& r) { r.setInUse(1); }, [](const R& r) { return r.bytes[1405] == 1; }},
        {"alignment", 1410, 4, [](R& r) { r.setAlignment(-1000); }, [](const R& r) { return r.alignment() == -1000 && r.bytes[1413] == 0xFF && r.bytes[1410] == 0x18; }},
        {"experience", 1414, 4, [](R& r) { r.setExperience(0x01020304); }, [](const R& r) { return r.bytes[1414] == 4 && r.bytes[1417] == 1; }},
        {"shipNumber", 1418, 2, [](R& r) { r.setShipNumber(7); }, [](const R& r) { return r.bytes[1418] == 7 && r.bytes[1419] == 0; }},
    };
    for (const auto& c : cases) expectOnlyFieldChanges(c);
}

// Setting a string writes its length and characters and does not clear the rest of the room. The
// alias starts at 42 with its length byte, so the fourth character lies at 46, where the K of the
// longer name survives.
TEST(UserRecordFields, StringsKeepTheCharactersPastTheirLength) {
    UserRecord r;
    r.setAlias("VELKARI12");
    r.setAlias("ZED");
    EXPECT_EQ(r.alias(), "ZED");
    EXPECT_EQ(r.bytes[42 + 1 + 3], 'K');  // "VEL" overwritten, "KARI12" still there
    r.bytes[42] = 200;                    // a damaged length byte never reads past the room
    // The getter limits the length to the field's room of 41, so a length of 200 cannot draw in
    // the bytes from 84 onwards.
    EXPECT_EQ(r.alias().size(), 41u);
}

// The values straddle the byte boundary to prove the order: 700 is 0x2BC, stored as BC 02, and 300
// is 0x12C, stored as 2C 01. A portCount of 65535 and a currentDay of -1 leave the same two bytes,
// FF FF, the first from an unsigned and the second from a signed number.
TEST(ConfigRecordFields, EachSetterWritesOnlyItsOwnBytes) {
    using R = ConfigRecord;
    const std::vector<FieldCase<R>> cases = {
        {"startDay", 61, 2, [](R& r) { r.setStartDay(700); }, [](const R& r) { return r.bytes[61] == 0xBC && r.bytes[62] == 2; }},
        {"sectorCount", 124, 2, [](R& r) { r.setSectorCount(5000); }, [](const R& r) { return r.bytes[124] == 0x88 && r.bytes[125] == 0x13; }},
        {"userCount", 127, 2, [](R& r) { r.setUserCount(200); }, [](const R& r) { return r.bytes[127] == 200 && r.bytes[128] == 0; }},
        {"shipCount", 129, 2, [](R& r) { r.setShipCount(300); }, [](const R& r) { return r.bytes[129] == 0x2C && r.bytes[130] == 1; }},
        {"portCount", 131, 2, [](R& r) { r.setPortCount(65535); }, [](const R& r) { return r.bytes[131] == 0xFF && r.bytes[132] == 0xFF; }},
        {"planetCount", 133, 2, [](R& r) { r.setPlanetCount(1); }, [](const R& r) { return r.bytes[133] == 1 && r.bytes[134] == 0; }},
        {"gameTurnsPerDay", 136, 2, [](R& r) { r.setGameTurnsPerDay(500); }, [](const R& r) { return r.bytes[136] == 0xF4 && r.bytes[137] == 1; }},
        {"currentDay", 148, 2, [](R& r) { r.setCurrentDay(-1); }, [](const R& r) { return r.bytes[148] == 0xFF && r.bytes[149] == 0xFF; }},
        {"maxPlanetsPerSector", 161, 1, [](R& r) { r.setMaxPlanetsPerSector(5); }, [](const R& r) { return r.bytes[161] == 5; }},
        {"maxCorpMembers", 162, 1, [](R& r) { r.setMaxCorpMembers(6); }, [](const R& r) { return r.bytes[162] == 6; }},
        {"specialSector1", 201, 2, [](R& r) { r.setSpecialSector1(1); }, [](const R& r) { return r.bytes[201] == 1 && r.bytes[202] == 0; }},
        {"specialSector2", 203, 2, [](R& r) { r.setSpecialSector2(2); }, [](const R& r) { return r.bytes[203] == 2 && r.bytes[204] == 0; }},
        {"specialSector3", 205, 2, [](R& r) { r.setSpecialSector3(3); }, [](const R& r) { return r.bytes[205] == 3 && r.bytes[206] == 0; }},
        {"deathDelayDays", 308, 2, [](R& r) { r.setDeathDelayDays(2); }, [](const R& r) { return r.bytes[308] == 2 && r.bytes[309] == 0; }},
    };
    for (const auto& c : cases) expectOnlyFieldChanges(c);
}

// Starting from random bytes matters: a byte that emptiedUser forgot to clear would almost surely
// show as non-zero, which it would not in a blank record.
TEST(DeleteUser, EmptiesExactlyTheListedBytesAndKeepsTheNameCharacters) {
    UserRecord r;
    test::fillRandom(r.bytes, 5);
    r.setRealName("Kerr Avon");
    r.setAlias("VELKARI3");
    const UserRecord e = emptiedUser(r, 321);
    // A zero length byte is what empties a name; the characters behind it are compared with the
    // original below and must still be there.
    EXPECT_EQ(e.bytes[0], 0);
    EXPECT_EQ(e.bytes[42], 0);
    EXPECT_TRUE(std::equal(r.bytes.begin() + 1, r.bytes.begin() + 42, e.bytes.begin() + 1));
    EXPECT_TRUE(std::equal(r.bytes.begin() + 43, r.bytes.begin() + 84, e.bytes.begin() + 43));
    // The day passed in is stored at 84 and 85, which is why the check for zeros starts at 86.
    EXPECT_EQ(e.lastOnDay(), 321);
    for (std::size_t i = 86; i < UserRecord::size; ++i) ASSERT_EQ(e.bytes[i], 0) << "byte " << i;
    EXPECT_FALSE(UserInUse(e));
}

// A player record counts as in use only when its flag is set and its real name is not empty; each
// condition is removed in turn.
TEST(UserRecordTests, InUse) {
    UserRecord u = test::makePlayer("Kerr", "xVELKARI7", 0);
    EXPECT_TRUE(UserInUse(u));
    u.setRealName("");
    EXPECT_FALSE(UserInUse(u));                 // in use but nameless counts as free
    // Built afresh so that the name is present again and the cleared flag alone decides.
    u = test::makePlayer("Kerr", "Avon", 0);
    u.setInUse(0);
    EXPECT_FALSE(UserInUse(u));
}

// Sector s has its bit in byte 93 + (s - 1) / 8, with the highest bit for the first sector of each
// eight. Sector 1 sets 0x80 in byte 93, sector 8 sets 0x01 there, and sector 9 starts byte 94. For
// 5000 the quotient is 624 and the remainder 7, giving bit 0x01 of byte 717.
TEST(ExploredSectors, BitsFollowTheGameMapAndStopAtTheUniverseEdge) {
    GameSession game;
    game.config.setSectorCount(5000);
    UserRecord u;
    MarkSectorExplored(game.config, 1, u);
    EXPECT_EQ(u.bytes[93], 0x80);
    MarkSectorExplored(game.config, 8, u);
    EXPECT_EQ(u.bytes[93], 0x81);
    MarkSectorExplored(game.config, 9, u);
    EXPECT_EQ(u.bytes[94], 0x80);
    MarkSectorExplored(game.config, 5000, u);
    EXPECT_EQ(u.bytes[717], 0x01);
    EXPECT_TRUE(IsSectorExplored(game.config, 5000, u));
    // Sector 4999 shares byte 717 with 5000 but owns the bit 0x02, so the two must not be
    // confused.
    EXPECT_FALSE(IsSectorExplored(game.config, 4999, u));
    const UserRecord before = u;
    MarkSectorExplored(game.config, 5001, u);                // beyond the map: nothing is touched
    EXPECT_EQ(before.bytes, u.bytes);
    EXPECT_FALSE(IsSectorExplored(game.config, 5001, u));
    // Lowering the count leaves the bit of sector 5000 set in the record; the limit comes from the
    // configuration at the time of the call.
    game.config.setSectorCount(100);
    EXPECT_FALSE(IsSectorExplored(game.config, 5000, u));    // above sectorCount reads as not explored
    MarkSectorExplored(game.config, 101, u);
    // Sector 101 would have its bit in byte 93 + 100 / 8, that is 105, which must stay zero
    // because 101 is now just past the edge.
    EXPECT_EQ(u.bytes[93 + 12], 0);
}

}  // namespace
}  // namespace rv
