// twdiff: the records of two game directories that differ, the fields they differ in, and the
// explanation taken from the copies between them.
#include <gtest/gtest.h>

#include "frame/program.h"
#include "support/fixture.h"
#include "tools/toolrun.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

// One test gives this name to a corporation record and another to a planet, so both fixtures mark
// the race with the same spelling.
constexpr const char* kRaceCorporation = "THE VELKARI PROVISIONAL GOVERNMENT";

// A small game: ten sectors, one human player with a ship, a free ship record, a free planet
// record and no corporation.
test::HostFixture smallGame() {
    // Each record list starts with an empty record 0, so an index into a list is also the record
    // number twdiff prints. Ten sectors therefore make the 11 records the tests expect in
    // TWSECT.DAT.
    test::HostFixture f;
    f.config = test::makeConfig(200, 100, 10);
    f.sectors = test::makeUniverse(10, {{1, 2}, {2, 3}});
    f.users = {UserRecord{}, test::makePlayer("Ann", "Rogue", 199)};
    f.ships = {ShipRecord{}, test::makeShip("Lance", 1, 2, 1), ShipRecord{}};
    f.planets = {PlanetRecord{}, PlanetRecord{}};
    return f;
}

// The game directories live under one temporary root, so a Dirs must outlive every run that reads
// them. The name passed to at() is also the name twdiff prints for that copy, as in "written in
// day1".
struct Dirs {
    test::TempDir root;
    fs::path at(const std::string& name) const { return root.path / name; }
};

// The order of the names matters: the first is the starting state, the last the end state, and
// those between are copies taken along the way.
test::ToolRun twdiff(const Dirs& d, const std::vector<std::string>& names) {
    std::vector<std::string> args;
    for (const std::string& n : names) args.push_back(d.at(n).string());
    return test::runTool("twdiff", d.root.path, args);
}

TEST(Twdiff, TheSameGameGivesExitCodeZero) {
    Dirs d;
    test::writeHostDirectory(smallGame(), d.at("a"));
    test::writeHostDirectory(smallGame(), d.at("b"));
    const test::ToolRun run = twdiff(d, {"a", "b"});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("TWSECT.DAT: the same, 11 records"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("The game files are the same, byte for byte."), std::string::npos) << run.out;
}

TEST(Twdiff, NamesTheFieldsThatDifferAndBytesPastATextsLength) {
    Dirs d;
    test::HostFixture before = smallGame();
    test::writeHostDirectory(before, d.at("a"));
    test::HostFixture after = before;
    SectorRecord& s = after.sectors[4];
    s.setNebula("Orion");                          // a text that changed
    // Flipping a bit makes the byte differ whatever it held. The length byte at the field's offset
    // stays as it was, so the beacon reads the same and only its unused tail differs.
    s.bytes[SectorLayout::beacon.offset + 5] ^= 1;  // a byte past the beacon's length
    test::writeHostDirectory(after, d.at("b"));
    const test::ToolRun run = twdiff(d, {"a", "b"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.out.find("TWSECT.DAT: 1 of 11 records differ"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Differs in: nebula \"\" -> \"Orion\", beacon (past its length)."), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Record: 4."), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("TWUSER.DAT: the same"), std::string::npos) << run.out;
}

TEST(Twdiff, ExplainsARecordFromTheCopiesBetween) {
    Dirs d;
    const test::HostFixture before = smallGame();
    test::writeHostDirectory(before, d.at("before"));
    // While the race is there, its corporation is record 1 (owner code -11) and the free ship
    // record 2 holds its ship; the human ship loses its shields.
    test::HostFixture during = before;
    during.corps = {CorpRecord{}, test::makeCorp(kRaceCorporation, "Ta Morev")};
    during.ships[2] = test::makeShip("Sorvek-2", 1, 5, -11);
    // Since the removed state is copied from this one, the shields stay at 0 there. Ship 1 is thus
    // written in day1 only, while ship 2 is written in day1 and again in removed.
    during.ships[1].setShields(0);
    test::writeHostDirectory(during, d.at("day1"));
    // Removed: the ship's record emptied, its name's letters left past the length.
    test::HostFixture after = during;
    after.corps.clear();
    after.ships[2] = before.ships[2];
    // Storing the name and then zeroing its length byte leaves an empty name with eight stale
    // letters behind it. Without these two lines ship 2 would equal its first state, and the
    // comparison of first and last would have no difference to explain.
    storeString(after.ships[2].bytes.data() + ShipLayout::name.offset, ShipLayout::name.count, "Sorvek-2");
    after.ships[2].bytes[ShipLayout::name.offset] = 0;
    test::writeHostDirectory(after, d.at("removed"));

    const test::ToolRun run = twdiff(d, {"before", "day1", "removed"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.out.find("written in day1 (1):\n      a human ship changed by the race's play"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("written in day1 (1), removed (1):\n      a free record that held a race ship; the removal "
                           "emptied it again"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Differs in: name (past its length)."), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("None of them still shows the race"), std::string::npos) << run.out;
}

TEST(Twdiff, SaysWhatStillShowsTheRace) {
    Dirs d;
    const test::HostFixture before = smallGame();
    test::writeHostDirectory(before, d.at("before"));
    test::HostFixture after = before;
    // No corporation record is added in this fixture, so the planet has to be recognised as the
    // race's without one.
    after.planets[1] = test::makePlanet("MIRAX", kRaceCorporation, 3, -11);
    SectorRecord& home = after.sectors[3];
    // The nebula is the sector's only change, so it alone must mark the sector as race territory.
    // With the planet that makes the 2 records counted below.
    home.setNebula("Morvath Drift");
    test::writeHostDirectory(after, d.at("after"));
    const test::ToolRun run = twdiff(d, {"before", "after"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.out.find("still holds a race planet at the end: the removal left it behind"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("still holds race territory at the end"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("2 of them still show the race"), std::string::npos) << run.out;
}

TEST(Twdiff, CountsRecordsAppendedToTheJournal) {
    Dirs d;
    const test::HostFixture before = smallGame();
    test::writeHostDirectory(before, d.at("before"));
    test::HostFixture after = before;
    // The journal has no empty record 0, unlike the other lists, and starts out empty here. Two
    // entries therefore give "2 of 2", and the number in "after (2)" counts the records written in
    // that copy.
    after.journal = {test::makeJournalEntry("one"), test::makeJournalEntry("two")};
    test::writeHostDirectory(after, d.at("after"));
    const test::ToolRun run = twdiff(d, {"before", "after"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.out.find("TWOPENG.DAT: 2 of 2 records differ\n  2 records, written in after (2):\n      entries "
                           "added to the daily journal"),
              std::string::npos)
        << run.out;
}

TEST(Twdiff, CommandLine) {
    Dirs d;
    test::writeHostDirectory(smallGame(), d.at("a"));
    // The directory exists but holds no game files, so the last check meets a missing TWCFIG.DAT
    // and not a missing directory.
    fs::create_directories(d.at("empty"));

    const test::ToolRun help = test::runTool("twdiff", d.root.path, {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // Searching backwards from position 0 can match only at the very start, so nothing may be
    // printed before the usage.
    EXPECT_EQ(help.out.rfind("Usage: twdiff", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("Exit codes:\n  0  "), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("\n  2  wrong use"), std::string::npos) << help.out;
    const test::ToolRun version = test::runTool("twdiff", d.root.path, {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, std::string("twdiff 2.0\n") + rv::kLicence + "\n");

    // Three wrong uses: no directory, a single directory, and an unknown option beside a single
    // directory. Each must leave standard output empty and put the usage on standard error.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{}, {d.at("a").string()}, {d.at("a").string(), "--bogus"}}) {
        const test::ToolRun wrong = test::runTool("twdiff", d.root.path, args);
        EXPECT_EQ(wrong.exitCode, 2);
        EXPECT_EQ(wrong.out, "");
        EXPECT_NE(wrong.err.find("Usage: twdiff"), std::string::npos) << wrong.err;
    }
    // The arguments are well formed here, so the failure gets exit code 3, apart from 1 for
    // differing games and 2 for wrong use.
    const test::ToolRun missing = twdiff(d, {"a", "empty"});
    EXPECT_EQ(missing.exitCode, 3);
    EXPECT_NE(missing.err.find("TWCFIG.DAT is missing"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace rv
