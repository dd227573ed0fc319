// The count of free records before anything is installed: the kinds in their order, the
// numbers right-aligned, only the first shortage reported.
#include "installer/recordcheck.h"
#include "installfixture.h"

namespace rv {
namespace {

using test::kMark;

// Runs checkEmptyRecords against universes built to hold an exact number of free records, and
// compares both its answer and its screen lines. A case gives the four counts, the AllowAllToPlay
// setting and the shortage line expected; universeWithFree turns the counts into host files, which
// the session opens before the check is called. An empty shortage list stands for success, so that
// one field decides the expected return value as well as the expected screen.
struct FreeRecords {
    int planets, users, ships, corps;
};

// Each file holds the given number of free records and one record in use.
test::HostFixture universeWithFree(const FreeRecords& free) {
    test::HostFixture f = test::chainUniverse(12);
    f.planets = {PlanetRecord{}, test::makePlanet("Home", "Ann", 5, 1, 3)};
    f.users = {UserRecord{}, test::makePlayer("Ann", "Ann", 999, 0, 4)};
    f.ships = {ShipRecord{}, test::makeShip("Ann's", 1, 5, 1, 5)};
    f.corps = {CorpRecord{}};
    for (int i = 0; i < free.planets; ++i) {
        f.planets.push_back(test::makePlanet("", "", 0, 0, 10u + static_cast<std::uint32_t>(i)));
        f.planets.back().setInUse(0);
    }
    for (int i = 0; i < free.users; ++i) {
        f.users.push_back(test::makePlayer("Gone", "Gone", 1, 0, 20u + static_cast<std::uint32_t>(i)));
        f.users.back().setInUse(0);
    }
    for (int i = 0; i < free.ships; ++i) {
        f.ships.push_back(test::makeShip("Wreck", 1, 0, 0, 30u + static_cast<std::uint32_t>(i)));
        f.ships.back().setInUse(0);
    }
    // The corporation file has records 1 to kCorpCount in every case: the first free.corps of them
    // stay blank, which is what makes them count as free, and the rest are taken.
    for (int c = 1; c <= kCorpCount; ++c)
        f.corps.push_back(c <= free.corps ? CorpRecord{} : test::makeCorp("Corp", "Boss", static_cast<std::uint32_t>(c)));
    return f;
}

struct CheckCase {
    const char* label;
    FreeRecords free;
    std::uint8_t allowAllToPlay;
    std::vector<std::string> shortage;  // the line after the heading, none when enough
};

std::ostream& operator<<(std::ostream& os, const CheckCase& c) { return os << c.label; }

struct RecordCheckTest : ::testing::TestWithParam<CheckCase> {};

TEST_P(RecordCheckTest, ReportsTheFirstShortKind) {
    const CheckCase& c = GetParam();
    test::InstallerSession run;
    run.open(universeWithFree(c.free));
    run.settings.AllowAllToPlay = c.allowAllToPlay;

    EXPECT_EQ(checkEmptyRecords(run.game, run.settings), c.shortage.empty());
    std::vector<std::string> expected = {kMark + " Checking for sufficient empty records..."};
    expected.insert(expected.end(), c.shortage.begin(), c.shortage.end());
    EXPECT_EQ(run.lines(), expected);
}

// The need is 3 planets, 6 ships and 1 corporation, while the number of players needed follows
// AllowAllToPlay: 2 free players are enough at a setting of 2, yet 5 ships still fail. The third
// case is short of all four kinds and must stop at planets. Labels become part of the test names,
// so each has to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordCheckTest,
    ::testing::Values(
        CheckCase{"EnoughOfEverything", {3, 6, 6, 1}, 6, {}},
        CheckCase{"SixShipsWhateverAllowAllToPlaySays", {3, 2, 5, 1}, 2,
                  {"Insufficient Empty Ship Records:  5 available,  6 required."}},
        CheckCase{"PlanetsShortAndPlayersTooOnlyPlanetsReported", {2, 0, 0, 0}, 6,
                  {"Insufficient Empty Planet Records:  2 available,  3 required."}},
        CheckCase{"PlayersShort", {12, 4, 6, 1}, 6, {"Insufficient Empty User Records:  4 available,  6 required."}},
        CheckCase{"NoFreeCorporation", {3, 6, 10, 0}, 6,
                  {"Insufficient Empty Corporate Records:  0 available,  1 required."}},
        CheckCase{"NoPlayersAskedForNoneNeeded", {3, 0, 6, 1}, 0, {}}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace rv
