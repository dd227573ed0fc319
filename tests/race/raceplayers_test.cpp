// The race's players are known by the marker in their alias: exactly so for the engine and
// the turn reset, in any case for the uninstaller.
#include <gtest/gtest.h>

#include "race/raceplayers.h"
#include "support/fixture.h"

namespace rv {
namespace {

TEST(RacePlayers, TheMarkerInTheAliasExactlyOrInAnyCase) {
    UserRecord u = test::makePlayer("Kerr", "xVELKARI7", 0);
    EXPECT_TRUE(IsRacePlayer(u));
    EXPECT_TRUE(IsRacePlayerAnyCase(u));
    u.setAlias("Velkari7");
    EXPECT_FALSE(IsRacePlayer(u));
    EXPECT_TRUE(IsRacePlayerAnyCase(u));
    u.setAlias("VELKAR1");
    EXPECT_FALSE(IsRacePlayerAnyCase(u));
}

}  // namespace
}  // namespace rv
