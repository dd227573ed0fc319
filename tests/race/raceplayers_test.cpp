// A race player carries the race's word in its alias (exactly so for the engine and the turn
// reset, in any case for the uninstaller and the tools) and belongs to the race's corporation.
#include <gtest/gtest.h>

#include "race/raceplayers.h"
#include "support/fixture.h"

namespace rv {
namespace {

constexpr std::int16_t kRaceCorp = 4;

TEST(RacePlayers, TheWordInTheAliasAndTheRaceCorporationBothCount) {
    struct Case {
        const char* alias;
        std::uint8_t corp;
        bool exact;
        bool anyCase;
    };
    for (const Case& c : {Case{"VELKARI1", kRaceCorp, true, true}, Case{"xVELKARI7", kRaceCorp, true, true},
                          Case{"Velkari7", kRaceCorp, false, true}, Case{"VELKAR1", kRaceCorp, false, false},
                          Case{"VELKARI1", 3, false, false}, Case{"VELKARI-BANE", 3, false, false},
                          Case{"Velkari Hunter", 0, false, false}, Case{"xVELKARI7", 0, false, false}}) {
        UserRecord u = test::makePlayer("Kerr", c.alias, 0);
        u.setCorpNumber(c.corp);
        EXPECT_EQ(IsRacePlayer(u, kRaceCorp), c.exact) << c.alias << " in " << int{c.corp};
        EXPECT_EQ(IsRacePlayer(u, kRaceCorp, RaceWordCase::Any), c.anyCase) << c.alias << " in " << int{c.corp};
        EXPECT_EQ(IsRacePlayer(u, std::vector<std::int16_t>{2, kRaceCorp}, RaceWordCase::Any), c.anyCase) << c.alias;
    }
    // Corporation 0 is no corporation: a player in none is never the race's.
    UserRecord none = test::makePlayer("Kerr", "VELKARI1", 0);
    none.setCorpNumber(0);
    EXPECT_FALSE(IsRacePlayer(none, 0));
}

TEST(RacePlayers, ACorporationBearsTheRaceNameInAnyCase) {
    CorpRecord c = test::makeCorp("The Velkari Provisional Government II", "Ta Morev");
    EXPECT_TRUE(bearsRaceName(c));
    c.setName("VELKARI PROVISIONAL GOVERNMENT");
    EXPECT_FALSE(bearsRaceName(c));
}

}  // namespace
}  // namespace rv
