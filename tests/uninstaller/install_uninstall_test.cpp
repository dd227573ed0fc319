// The real VELKINST puts the race into a small universe and the real VELKUNIN takes it out
// again: every record that was in use before comes back byte for byte, every record the
// installer filled is emptied, and the converted sectors get their old names back with
// nothing else of theirs changed.
#include <gtest/gtest.h>

#include "hostfiles/corpfile.h"
#include "hostfiles/planetfile.h"
#include "hostfiles/shipfile.h"
#include "hostfiles/userfile.h"
#include "uninstaller/installedgame.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

// Sectors 1 to 30 in a chain with a few cross links; FedSpace is 1 to 10 with the special
// sectors 2, 3 and 4. Vesta (12 to 17) holds a human planet, so the smaller Orion System
// (20 to 24) becomes the territory.
test::HostFixture humanGame() {
    test::HostFixture f;
    f.config = test::makeConfig(1000, 100, 30);
    f.config.setSpecialSector1(2);
    f.config.setSpecialSector2(3);
    f.config.setSpecialSector3(4);
    f.config.setMaxCorpMembers(10);
    std::vector<std::pair<std::int16_t, std::int16_t>> links{{12, 20}, {18, 22}, {21, 24}};
    for (std::int16_t s = 1; s < 30; ++s) links.emplace_back(s, static_cast<std::int16_t>(s + 1));
    f.sectors = test::makeUniverse(30, links);
    for (std::size_t s = 12; s <= 17; ++s) f.sectors[s].setNebula("Vesta");
    for (std::size_t s = 20; s <= 24; ++s) f.sectors[s].setNebula("Orion System");
    f.sectors[22].setNebula("");   // an unnamed sector between them stays out of the nebula
    f.sectors[19].setBeacon("Keep out");
    test::setDefences(f.sectors[25], {600, 2, 12, 3, 2, 1});

    f.users.assign(11, UserRecord{});
    f.users[1] = test::makePlayer("Roj Blake", "Roj", 999, 20, 61);
    f.users[2] = test::makePlayer("Jenna Stannis", "Jen", 999, 20, 62);
    f.ships.assign(11, ShipRecord{});
    f.ships[1] = test::makeShip("Liberator", 3, 19, 1, 63);
    f.ships[2] = test::makeShip("Scorpio", 2, 25, 2, 64);
    f.planets.assign(6, PlanetRecord{});
    f.planets[1] = test::makePlanet("Cygnus Alpha", "Jenna Stannis", 14, 2, 65);
    f.corps.assign(kCorpCount + 1, CorpRecord{});
    test::fillRandom(f.corps[0].bytes, 66);
    f.corps[1] = test::makeCorp("The Liberators", "Roj Blake", 67);
    f.messages = {test::makeMessage(1, 0, ""), test::makeMessage(1, 2, "Meet at Cygnus")};
    f.journal = {test::makeJournalEntry("Roj Blake docked at Sol")};
    return f;
}

bool sameBytes(const SectorRecord& a, const SectorRecord& b, std::size_t first, std::size_t last) {
    return std::equal(a.bytes.begin() + static_cast<long>(first), a.bytes.begin() + static_cast<long>(last) + 1,
                      b.bytes.begin() + static_cast<long>(first));
}

TEST(InstallThenUninstall, LeavesTheGameAsItWasExceptTheRecordsTheRaceUsed) {
    const fs::path installer = test::programPath("installer/VELKINST");
    if (!fs::exists(installer)) GTEST_SKIP() << "VELKINST is not built";
    test::TempDir dir;
    const test::HostFixture before = [&] {
        test::writeHostDirectory(humanGame(), dir.path);
        test::HostFixture f = humanGame();
        f.config.bytes = {};
        const auto config = test::readFileBytes(dir.path / "TWCFIG.DAT");
        std::copy(config.begin(), config.end(), f.config.bytes.begin());
        return f;
    }();
    // No RAVUVADU.INI: both programs run on the built-in settings, the game in the current directory.
    test::writeFileText(dir.path / "MAXHOPS.DAT", "45\r\n");

    const test::RunResult install = test::runProgram(installer, dir.path, {}, test::kRunEnv);
    ASSERT_EQ(install.exitCode, 0) << install.output;
    const auto installedUsers = test::readRecords<UserRecord>(dir.path / "TWUSER.DAT");
    const auto installedShips = test::readRecords<ShipRecord>(dir.path / "TWSHIP.DAT");
    const auto installedPlanets = test::readRecords<PlanetRecord>(dir.path / "TWPLAN.DAT");
    const auto installedCorps = test::readRecords<CorpRecord>(dir.path / "TWCORP.DAT");
    const auto installedSectors = test::readRecords<SectorRecord>(dir.path / "TWSECT.DAT");
    const auto installedJournal = test::readRecords<JournalRecord>(dir.path / "TWOPENG.DAT");
    ASSERT_EQ(installedSectors[20].nebula(), "Morvath Drift");   // the territory is where it should be

    const test::RunResult uninstall =
        test::runProgram(test::programPath("uninstaller/VELKUNIN"), dir.path, {}, test::kRunEnv);
    ASSERT_EQ(uninstall.exitCode, 0) << uninstall.output;

    // Records in use before are as they were; those the installer filled are emptied.
    test::HostFixture expected = before;
    const std::int16_t startDay = before.config.startDay();
    int raceUsers = 0, raceShips = 0, racePlanets = 0, raceCorps = 0;
    for (std::size_t k = 1; k < expected.users.size(); ++k)
        if (!UserInUse(before.users[k]) && UserInUse(installedUsers[k]))
            ++raceUsers, expected.users[k] = emptiedUser(installedUsers[k], startDay);
    for (std::size_t k = 1; k < expected.ships.size(); ++k)
        if (!ShipInUse(before.ships[k]) && ShipInUse(installedShips[k]))
            ++raceShips, expected.ships[k] = installedShips[k], emptyShip(expected.ships[k]);
    for (std::size_t k = 1; k < expected.planets.size(); ++k)
        if (!PlanetInUse(before.planets[k]) && PlanetInUse(installedPlanets[k]))
            ++racePlanets, expected.planets[k] = installedPlanets[k], emptyPlanet(expected.planets[k]);
    for (std::size_t k = 1; k < expected.corps.size(); ++k)
        if (!CorpInUse(before.corps[k]) && CorpInUse(installedCorps[k]))
            ++raceCorps, expected.corps[k] = installedCorps[k], emptyCorp(expected.corps[k]);
    EXPECT_EQ(raceUsers, 6);
    EXPECT_EQ(raceShips, 6);
    EXPECT_EQ(racePlanets, 3);
    EXPECT_EQ(raceCorps, 1);

    // A converted sector: its old name, no beacon, nothing deployed, fighterMode and the six
    // bytes after it zero; its warps, port, hazard and other unnamed bytes as before.
    for (std::size_t t = 20; t <= 24; ++t) {
        if (t == 22) continue;
        SCOPED_TRACE("sector " + std::to_string(t));
        SectorRecord& s = expected.sectors[t];
        EXPECT_TRUE(sameBytes(installedSectors[t], before.sectors[t], SectorLayout::warp1.offset,
                              SectorLayout::navHazard.offset));
        EXPECT_TRUE(sameBytes(installedSectors[t], before.sectors[t], SectorLayout::unnamed107.offset,
                              SectorLayout::unnamed107.offset + 5));
        EXPECT_TRUE(sameBytes(installedSectors[t], before.sectors[t], SectorLayout::unnamed122.offset,
                              SectorRecord::size - 1));
        s = installedSectors[t];
        s.setNebula("Orion System");
        s.setBeacon("");
        test::setDefences(s, {});
        zeroBytes(s.bytes, SectorLayout::fighterMode.offset, SectorLayout::unnamed116.offset + 5);
    }
    expected.journal = installedJournal;
    expected.journal.push_back(test::removalJournalEntry());
    ASSERT_EQ(expected.journal.size(), before.journal.size() + 3);
    EXPECT_EQ(expected.journal[0].bytes, before.journal[0].bytes);

    test::expectGameRecords(dir.path, expected);
    EXPECT_EQ(test::readFileBytes(dir.path / "TWCFIG.DAT"),
              std::vector<std::uint8_t>(before.config.bytes.begin(), before.config.bytes.end()));
    for (const char* name : {"RAVUVADU.UI", "RAVUVADU.DAT", "FEDSPACE.DAT", "MAXHOPS.DAT", "0&9PORTS.DAT"})
        EXPECT_FALSE(fs::exists(dir.path / name)) << name;
}

}  // namespace
}  // namespace rv
