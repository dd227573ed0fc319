// The built-in ship-class table and the game's colour codes.
#include <gtest/gtest.h>

#include "hostfiles/hostcolour.h"
#include "hostfiles/shipclass.h"

namespace rv {
namespace {

// The table keeps the names at a fixed width, and shipClassName drops the padding. "Interdictor
// Cruisor" has exactly 19 characters, so it is the case with nothing to drop.
TEST(ShipClasses, NamesArePaddedToNineteenAndShownWithoutTheBlanks) {
    // The position in this list is the class number, so the order must follow the table's rows.
    const char* shown[] = {"*** Escape Pod ***", "Merchant Cruiser", "Scout Marauder", "Missile Frigate",
                           "BattleShip", "Corporate FlagShip", "Colonial Transport", "CargoTran",
                           "Merchant Freighter", "Imperial StarShip", "Havoc GunStar", "StarMaster",
                           "Constellation", "T'Khasi Orion", "Tholian Sentinel", "Taurean Mule",
                           "Interdictor Cruisor", "Assault Trader", "Battle Cruiser", "Dreadnought"};
    for (int c = 0; c < kShipClassCount; ++c) {
        EXPECT_EQ(std::string(kShipClasses[static_cast<std::size_t>(c)].name).size(), 19u) << c;
        EXPECT_EQ(shipClassName(c), shown[c]);
        EXPECT_GE(shipClassEntry(c).turnsPerWarp, 2) << c;   // every move costs at least two turns
    }
}

// Names are left empty in the expected rows and not compared, since the test before this one
// covers them.
TEST(ShipClasses, EveryRowHoldsTheGamesValues) {
    struct Case {
        int c;
        ShipClass expected;
    };
    // The initialisers are positional and follow the order in which ShipClass declares its
    // members, so a change of that order has to be made here too.
    const Case cases[] = {
        {0, {"", 1, 1, 30, 0, 0, 0, 0, 0, 0, 0, 3, 1.0}},
        {1, {"", 75, 2500, 400, 50, 50, 5, 1, 0, 1, 0, 3, 1.0}},
        {2, {"", 25, 250, 100, 0, 10, 0, 1, 0, 1, 0, 2, 2.0}},
        {3, {"", 60, 5000, 400, 5, 5, 0, 0, 0, 0, 1, 3, 1.3}},
        {4, {"", 80, 10000, 750, 25, 50, 1, 1, 0, 1, 0, 4, 1.6}},
        {5, {"", 85, 20000, 1500, 100, 100, 10, 1, 1, 1, 0, 3, 1.2}},
        {6, {"", 250, 200, 500, 0, 10, 5, 0, 0, 1, 0, 6, 0.6}},
        {7, {"", 125, 400, 1000, 1, 20, 2, 1, 0, 1, 0, 4, 0.8}},
        {8, {"", 65, 300, 500, 2, 20, 2, 1, 0, 1, 0, 2, 0.8}},
        {9, {"", 150, 50000, 2000, 125, 150, 10, 1, 1, 1, 1, 4, 1.5}},
        {10, {"", 50, 10000, 3000, 5, 5, 1, 1, 1, 0, 0, 3, 1.2}},
        {11, {"", 73, 5000, 2000, 50, 50, 5, 1, 0, 1, 0, 3, 1.4}},
        {12, {"", 80, 5000, 750, 25, 50, 2, 1, 0, 1, 0, 3, 1.4}},
        {13, {"", 60, 750, 750, 5, 20, 1, 1, 0, 1, 0, 2, 1.1}},
        {14, {"", 50, 2500, 4000, 50, 10, 1, 1, 0, 1, 0, 4, 1.0}},
        {15, {"", 150, 300, 600, 0, 20, 1, 1, 0, 1, 0, 4, 0.5}},
        {16, {"", 40, 100000, 4000, 200, 100, 20, 1, 0, 1, 0, 15, 1.2}},
        {17, {"", 50, 3000, 200, 10, 5, 0, 0, 0, 0, 0, 2, 1.0}},
        {18, {"", 75, 8000, 800, 25, 15, 3, 1, 0, 0, 0, 3, 1.2}},
        {19, {"", 100, 15000, 1000, 50, 25, 6, 1, 0, 1, 1, 4, 1.4}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.c);
        const ShipClass& e = shipClassEntry(k.c);
        const ShipClass& x = k.expected;
        EXPECT_EQ(e.holds, x.holds);
        EXPECT_EQ(e.maxFighters, x.maxFighters);
        EXPECT_EQ(e.maxShields, x.maxShields);
        EXPECT_EQ(e.maxMines, x.maxMines);
        EXPECT_EQ(e.hostValue129, x.hostValue129);
        EXPECT_EQ(e.hostValue118, x.hostValue118);
        EXPECT_EQ(e.scannerFlag, x.scannerFlag);
        EXPECT_EQ(e.hostFlag114, x.hostFlag114);
        EXPECT_EQ(e.hostFlag140, x.hostFlag140);
        EXPECT_EQ(e.maxPhotons, x.maxPhotons);
        EXPECT_EQ(e.turnsPerWarp, x.turnsPerWarp);
        // The odds are fractions such as 1.3 that have no exact binary form; this comparison
        // allows a few units in the last place.
        EXPECT_DOUBLE_EQ(e.combatOdds, x.combatOdds);
    }
}

// 20 is the first number past the table, 255 the largest a byte can hold, and -1 lies below it.
// Each gets the figures of row 0 but an empty name, so callers still have usable numbers while
// nothing is shown as an Escape Pod.
TEST(ShipClasses, AClassOutsideTheTableGetsRowZeroWithoutAName) {
    for (int c : {20, 255, -1}) {
        const ShipClass& e = shipClassEntry(c);
        EXPECT_STREQ(e.name, "");
        EXPECT_EQ(shipClassName(c), "");
        EXPECT_EQ(e.turnsPerWarp, kShipClasses[0].turnsPerWarp);
        EXPECT_EQ(e.maxShields, kShipClasses[0].maxShields);
        EXPECT_DOUBLE_EQ(e.combatOdds, kShipClasses[0].combatOdds);
    }
}

// A code is the foreground part followed by the background part, and either part is left out when
// its number has no code.
TEST(HostColours, ForegroundBackgroundAndBlink) {
    struct Case {
        int f, b;
        const char* code;
    };
    // Foregrounds 0 to 7 use lower-case letters and 8 to 15 the same letters in upper case: 1 is
    // ~e and 9 is ~E. Adding 128 blinks and puts ~8 where the background would stand, so 137 is 9
    // blinking, "~E~8". For 200 the remainder 72 has no foreground, which leaves "~8"; 16 on 8 has
    // neither part and gives an empty string.
    const Case cases[] = {
        {0, 0, "~a~i"}, {1, 1, "~e~m"}, {2, 2, "~c~k"},  {3, 3, "~g~o"},  {4, 4, "~b~j"},  {5, 5, "~f~n"},
        {6, 6, "~d~l"}, {7, 7, "~h~p"}, {8, 0, "~A~i"},  {9, 0, "~E~i"},  {10, 0, "~C~i"}, {11, 0, "~G~i"},
        {12, 0, "~B~i"}, {13, 0, "~F~i"}, {14, 0, "~D~i"}, {15, 0, "~H~i"},
        {137, 3, "~E~8"},  // blinking: no background
        {20, 4, "~j"},     // no foreground code above 15
        {5, 9, "~f"},      // no background code above 7
        {128, 0, "~a~8"}, {143, 0, "~H~8"}, {200, 0, "~8"}, {16, 8, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(hostColour(c.f, c.b), c.code) << c.f << "," << c.b;
}

// A class past the table yields an empty code and not row 0's colour, unlike shipClassEntry, which
// falls back to row 0's figures.
TEST(HostColours, EachShipClassHasItsColourAndNoneBeyondTheTable) {
    const char* codes[] = {"~E~8", "~c~i", "~f~i", "~d~i", "~D~i", "~b~i", "~g~i", "~E~i", "~C~i", "~G~m",
                           "~F~i", "~G~i", "~e~p", "~B~i", "~D~m", "~b~p", "~a~j", "~B~i", "~B~i", "~B~i"};
    for (int c = 0; c < kShipClassCount; ++c) EXPECT_EQ(classColour(c), codes[c]) << c;
    EXPECT_EQ(classColour(20), "");
    EXPECT_EQ(classColour(255), "");
}

// The scan goes left to right and skips pairs. In "~~x plain~" the first tilde takes the second
// with it, so the x stays, and the tilde at the end goes alone because nothing follows it.
TEST(HostColours, StrippingRemovesEachTildeWithTheCharacterAfterIt) {
    EXPECT_EQ(stripHostColours("~c\xAF ~GBlown ~Bup"), "\xAF Blown up");
    EXPECT_EQ(stripHostColours("~~x plain~"), "x plain");
    EXPECT_EQ(stripHostColours(""), "");
}

}  // namespace
}  // namespace rv
