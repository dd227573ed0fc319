// The race's ship outfitting: every byte of a ship record after a refit, after the installer's
// outfit and after a new ship is prepared, from a record of random bytes, so that each byte the
// outfitting must leave alone is seen to stay. Expected values are the ship-class table's rows,
// written out.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "frame/clock.h"
#include "frame/random.h"
#include "hostfiles/userrecord.h"
#include "race/raceship.h"
#include "support/fixture.h"

namespace rv {
namespace {

using Bytes = std::array<std::uint8_t, ShipRecord::size>;

void put8(Bytes& b, std::size_t at, std::uint8_t v) { b[at] = v; }
void put16(Bytes& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void putText(Bytes& b, std::size_t at, const std::string& t) {
    b[at] = static_cast<std::uint8_t>(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) b[at + 1 + i] = static_cast<std::uint8_t>(t[i]);
}
void zero(Bytes& b, std::size_t first, std::size_t last) {
    for (std::size_t i = first; i <= last; ++i) b[i] = 0;
}

// The values a refit takes from a class's row.
struct ClassRow {
    int shipClass;
    std::uint8_t holds;
    std::uint32_t maxFighters, maxShields;
    std::uint8_t maxMines;
    std::uint16_t hostValue129;
    std::uint8_t hostValue118, scannerFlag, hostFlag114, hostFlag140, maxPhotons;
};
constexpr ClassRow kMerchantCruiser{1, 75, 2500, 400, 50, 50, 5, 1, 0, 1, 0};
constexpr ClassRow kInterdictor{16, 40, 100000, 4000, 200, 100, 20, 1, 0, 1, 0};
constexpr ClassRow kMissileFrigate{3, 60, 5000, 400, 5, 5, 0, 0, 0, 0, 1};

// The record as a refit must leave it; the cloak byte is copied from the result (it is drawn).
Bytes refitted(Bytes b, const ClassRow& e, std::uint8_t cloaked) {
    put32(b, 89, e.maxShields);
    put32(b, 93, e.maxFighters);
    put8(b, 97, e.holds);
    put8(b, 98, e.holds);
    zero(b, 99, 101);
    if (e.scannerFlag != 0) put8(b, 117, 2);
    put8(b, 118, e.hostValue118);
    put8(b, 119, e.maxMines);
    put8(b, 120, e.maxMines);
    put8(b, 131, e.maxPhotons);
    put8(b, 140, e.hostFlag140);
    put16(b, 135, 0);
    put16(b, 142, 0);
    put16(b, 129, e.hostValue129);
    put8(b, 139, 1);
    put8(b, 132, 5);
    put16(b, 137, 5);
    put16(b, 133, 1000);
    put8(b, 152, e.shipClass == 16 ? 1 : 0);
    put8(b, 115, 5);
    put8(b, 116, cloaked);
    return b;
}

// The record as the installer's outfit must leave it.
Bytes installed(Bytes b, const ClassRow& e) {
    b = refitted(b, e, 0);
    put8(b, 120, 10);
    put8(b, 152, 0);
    return b;
}

ShipRecord randomShip(std::uint32_t seed) {
    ShipRecord ship;
    test::fillRandom(ship.bytes, seed);
    return ship;
}

class OutfitBytes : public ::testing::TestWithParam<ClassRow> {};

TEST_P(OutfitBytes, EveryByteIsTheClassMaximumOrWhatTheRecordHeld) {
    const ClassRow& e = GetParam();
    seedRandomWith(11);
    ShipRecord ship = randomShip(static_cast<std::uint32_t>(100 + e.shipClass));
    const Bytes before = ship.bytes;
    outfitRaceShip(ship, e.shipClass, ShipOutfit::Refit);
    ASSERT_LE(ship.cloaked(), 1);
    EXPECT_EQ(ship.bytes, refitted(before, e, ship.cloaked()));
}

// The installer's outfit is the refit's but for its limpets, its cloak and offset 152, and
// it draws nothing: the installation's later draws stay where they were.
TEST_P(OutfitBytes, TheInstallationOutfitDiffersInThreeValuesAndDrawsNothing) {
    const ClassRow& e = GetParam();
    seedRandomWith(11);
    ShipRecord ship = randomShip(static_cast<std::uint32_t>(100 + e.shipClass));
    const Bytes before = ship.bytes;
    outfitRaceShip(ship, e.shipClass, ShipOutfit::Installation);
    EXPECT_EQ(ship.bytes, installed(before, e));
    const std::int32_t next = randomBelow(1000000);
    seedRandomWith(11);
    EXPECT_EQ(next, randomBelow(1000000));
}

INSTANTIATE_TEST_SUITE_P(Classes, OutfitBytes, ::testing::Values(kMerchantCruiser, kInterdictor, kMissileFrigate),
                         [](const auto& info) { return "Class" + std::to_string(info.param.shipClass); });

TEST(RaceShipRefit, AnAttachedLimpetIsRemovedAndTheCloakIsDrawnAtEveryRefit) {
    seedRandomWith(5);
    ShipRecord ship = randomShip(3);
    int cloaked = 0;
    for (int day = 0; day < 400; ++day) {
        ship.setLimpetOwner(7);
        outfitRaceShip(ship, 1, ShipOutfit::Refit);
        ASSERT_EQ(ship.limpetOwner(), 0);
        cloaked += ship.cloaked();
    }
    // About half of the refits cloak the ship; far from all and far from none.
    EXPECT_GT(cloaked, 120);
    EXPECT_LT(cloaked, 280);
}

struct NewShipTest : ::testing::TestWithParam<ClassRow> {
    ConfigRecord config = test::makeConfig(1000);   // the game date of day 1000 is 09/27/02

    void SetUp() override {
        setWallClockForTest(LocalTime{2026, 12, 22, 21, 5, 0, 0});
        seedRandomWith(23);
    }
    void TearDown() override { setWallClockForTest(std::nullopt); }
};

TEST_P(NewShipTest, TheFreeRecordGetsItsStampPasswordAndClassThenTheRefit) {
    const ClassRow& e = GetParam();
    ShipRecord ship = randomShip(static_cast<std::uint32_t>(200 + e.shipClass));
    Bytes expected = ship.bytes;
    newRaceShip(ship, e.shipClass, ShipOutfit::Refit, config, "KRAVOSH");

    putText(expected, 46, "09/27/02 09:05:00 PM");
    putText(expected, 77, "KRAVOSH");
    put8(expected, 88, 1);
    put16(expected, 104, 0);
    put16(expected, 108, 0);
    put16(expected, 110, 0);
    put8(expected, 113, 6);
    put8(expected, 112, static_cast<std::uint8_t>(e.shipClass));
    put8(expected, 114, e.hostFlag114);
    put16(expected, 127, 0);
    put8(expected, 141, 0);
    zero(expected, 121, 126);
    zero(expected, 144, 151);
    zero(expected, 153, 155);
    ASSERT_LE(ship.cloaked(), 1);
    EXPECT_EQ(ship.bytes, refitted(expected, e, ship.cloaked()));
}

INSTANTIATE_TEST_SUITE_P(Classes, NewShipTest, ::testing::Values(kMerchantCruiser, kInterdictor),
                         [](const auto& info) { return "Class" + std::to_string(info.param.shipClass); });

}  // namespace
}  // namespace rv
