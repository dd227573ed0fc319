/*
 * Builds a small game that holds the race, and the same game as it should look once the race is
 * gone. installedGame makes the starting records and writeModuleFiles the files beside them;
 * uninstalledGame copies those records and applies the expected changes by fixed record number, so
 * the two functions must be changed together. expectGameRecords then compares a directory's files
 * with such a set byte for byte. Records that must survive stand among those that must be emptied,
 * so removing too much shows up as well as removing too little.
 */
#include "uninstaller/installedgame.h"

#include "hostfiles/corpfile.h"
#include "hostfiles/hostcolour.h"
#include "hostfiles/planetfile.h"
#include "hostfiles/shipfile.h"
#include "hostfiles/userfile.h"
#include "support/settingsfixture.h"

namespace rv::test {

const std::map<std::string, std::string> kRunEnv{{"RAVUVADU_CLOCK", "2026-12-22T21:05:00"}, {"RAVUVADU_SEED", "1"}};

namespace {

UserRecord player(const std::string& realName, const std::string& alias, std::int16_t corp, std::int16_t ship,
                  std::uint32_t seed) {
    UserRecord u = makePlayer(realName, alias, 999, 20, seed);
    u.setCorpNumber(corp);
    u.setShipNumber(ship);
    return u;
}

void defend(SectorRecord& s, std::int32_t fighters, std::int16_t fightersOwner, std::uint8_t armids,
            std::uint8_t limpets, std::int16_t minesOwner) {
    setDefences(s, {fighters, fightersOwner, armids, limpets, minesOwner, 0});
}

// Clears only the first byte of the text, time and date. The bytes after them keep their old
// content, and the byte comparison expects exactly that.
void emptyMessage(MessageRecord& m) {
    m.setToUser(0);
    m.setFromUser(0);
    m.bytes[MessageLayout::text.offset] = 0;
    m.bytes[MessageLayout::sentTime.offset] = 0;
    m.bytes[MessageLayout::sentDate.offset] = 0;
}

}  // namespace

// Positions in the vectors are record numbers, and uninstalledGame relies on them. The race's
// corporation is 3, so its owner code is -3 - 10 = -13.
HostFixture installedGame() {
    HostFixture f;
    f.config = makeConfig(1000);

    // Sectors 1 to 12 in a chain, 5 to 7 the territory around home sector 5.
    f.sectors = makeUniverse(12, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {5, 7}, {6, 7}, {7, 8}, {8, 9},
                                  {9, 10}, {10, 11}, {11, 12}});
    f.sectors[3].setNebula("Sol Reach");
    f.sectors[4].setNebula("Sol Reach");
    f.sectors[5].setBeacon("< VELKARI HOME SECTOR >");
    for (std::size_t t : {5u, 6u, 7u}) {
        f.sectors[t].setNebula("Morvath Drift");
        if (t != 5) f.sectors[t].setBeacon("< VELKARI SPACE >");
    }
    defend(f.sectors[4], 1700, kRaceCode, 250, 100, kRaceCode);  // a warp into the home sector
    defend(f.sectors[5], 5000, kRaceCode, 250, 100, kRaceCode);
    defend(f.sectors[6], 400, 1, 50, 20, kRaceCode);              // a human's fighters in the territory
    defend(f.sectors[7], 1000, kRaceCode, 50, 20, kRaceCode);
    f.sectors[7].setFighterMode(1);
    defend(f.sectors[8], 300, kRaceCode, 30, 0, 1);               // race fighters over a human's mines
    defend(f.sectors[9], 800, 1, 10, 5, 1);                       // a human's own

    f.users = {UserRecord{},
               player("Roj Blake", "Roj", 1, 1, 21),
               player("Ta Morev", "VELKARI1", kRaceCorp, 2, 22),
               player("Jenna Stannis", "Jen", 0, 3, 23),
               player("Ilmar Tost", "Velkari3", kRaceCorp, 4, 24),   // stored in mixed case
               player("Vila Restal", "Vila", 0, 0, 25)};

    // Not in use, yet it carries the race's code as owner and limpet owner. uninstalledGame leaves
    // ship 6 as it is, so the in-use flag must decide before the owner does.
    ShipRecord unused;
    fillRandom(unused.bytes, 36);
    unused.setInUse(0);
    unused.setOwnerId(kRaceCode);
    unused.setLimpetOwner(kRaceCode);
    f.ships = {ShipRecord{},
               makeShip("Liberator", 3, 9, 1, 31),
               makeShip("Sorvek-2", 5, kHomeSector, kRaceCode, 32),
               makeShip("Scorpio", 2, 10, 3, 33),
               makeShip("Sorvek-4", 5, 6, kRaceCode, 34),
               makeShip("Stolen Hulk", 1, 7, 4, 35),          // owned by a race player itself
               unused};
    f.ships[1].setLimpetOwner(kRaceCode);   // tagged by the race
    f.ships[3].setLimpetOwner(1);           // tagged by a human

    // The same trap for planets: record 4 names the race but is not in use, so it must stay. Gauda
    // Prime's owner, -11, is the code that -1 - 10 gives for corporation 1, and it must stay too.
    PlanetRecord unusedRacePlanet = makePlanet("OSKAVEN", kRaceName, kHomeSector, 0, 45);
    unusedRacePlanet.setInUse(0);
    f.planets = {PlanetRecord{},
                 makePlanet("MIRAX", kRaceName, kHomeSector, kRaceCode, 41),
                 makePlanet("New Hope", "Roj Blake", 6, kRaceCode, 42),   // claimed by the race
                 makePlanet("Cygnus Alpha", "Jenna Stannis", 10, 3, 43),
                 unusedRacePlanet,
                 makePlanet("Gauda Prime", "Roj Blake", 11, -11, 44)};

    CorpRecord zero;
    fillRandom(zero.bytes, 50);
    zero.setName(kRaceName);   // record 0 is never the race's, whatever it holds
    f.corps = {zero, makeCorp("The Liberators", "Roj Blake", 51), CorpRecord{}, makeCorp(kRaceName, "Ta Morev", 53)};
    // Fills the file up to record kCorpCount with default records.
    f.corps.resize(kCorpCount + 1);

    // Messages 1 and 3 have a race player, 2 or 4, as their first number and are emptied later.
    // Message 2 has race player 2 only as its second number and is kept.
    f.messages = {makeMessage(1, 0, ""), makeMessage(2, 1, "~GYou ~Bwill pay"), makeMessage(1, 2, "Surrender"),
                  makeMessage(4, 3, "Hello")};
    f.journal = {makeJournalEntry("Roj Blake docked at Sol")};
    return f;
}

void writeModuleFiles(const fs::path& dir) {
    writeFileText(dir / "RAVUVADU.INI", cleanSettingsText({{"ANSIInLog", "N"}}));
    // The same numbers as kHomeSector and kRaceCorp, so a change to either constant has to be made
    // here too.
    writeFileText(dir / "RAVUVADU.DAT", "5\r\n3\r\n");
    writeFileText(dir / "RAVUVADU.UI", kUninstallLines);
    writeFileText(dir / "fedspace.dat", "1\r\n2\r\n");   // found whatever the case of their names
    writeFileText(dir / "MaxHops.dat", "45\r\n");
    writeFileText(dir / "0&9PORTS.DAT", "1\r\n2\r\n3\r\n");
}

// Works on a copy, so everything not named below is expected unchanged. It fits only records laid
// out as installedGame lays them out.
HostFixture uninstalledGame(const HostFixture& installed, bool namesRestored) {
    HostFixture f = installed;
    const std::int16_t startDay = installed.config.startDay();
    for (std::size_t u : {2u, 4u}) f.users[u] = emptiedUser(installed.users[u], startDay);

    f.ships[1].setLimpetOwner(0);
    for (std::size_t s : {2u, 4u, 5u}) emptyShip(f.ships[s]);
    for (std::size_t p : {1u, 2u}) emptyPlanet(f.planets[p]);
    emptyCorp(f.corps[3]);
    emptyMessage(f.messages[1]);
    emptyMessage(f.messages[3]);

    // The race's fighters and mines leave every sector.
    defend(f.sectors[4], 0, 0, 0, 0, 0);
    defend(f.sectors[5], 0, 0, 0, 0, 0);
    // The human's 400 fighters stay and only the race's mines go.
    defend(f.sectors[6], 400, 1, 0, 0, 0);
    defend(f.sectors[7], 0, 0, 0, 0, 0);
    f.sectors[7].setFighterMode(1);   // only a restored sector loses its fighter mode
    // The reverse case: the race's fighters go, while the human's 30 mines and their owner stay.
    f.sectors[8].setFighters(0);
    f.sectors[8].setFightersOwner(0);
    if (namesRestored) {
        // Old name, no beacon, nothing deployed, fighterMode and the six bytes after it zero.
        const std::map<std::size_t, std::string> oldNames{{5, "Rovine Nebula"}, {6, "Rovine Nebula"}, {7, ""}};
        for (const auto& [t, name] : oldNames) {
            SectorRecord& s = f.sectors[t];
            s.setNebula(name);
            s.setBeacon("");
            // Restoring a sector clears it whoever owns the defences, so the human's 400 fighters
            // in sector 6, kept above, go in this case.
            defend(s, 0, 0, 0, 0, 0);
            zeroBytes(s.bytes, SectorLayout::fighterMode.offset, SectorLayout::unnamed116.offset + 5);
        }
    }

    f.journal.push_back(removalJournalEntry());
    return f;
}

JournalRecord removalJournalEntry() {
    JournalRecord entry;
    entry.setText(hostColour(9, 0) + kRaceName + hostColour(1, 0) + " has been removed from this universe...");
    entry.setEntryTime(kFixtureTime);
    entry.setEntryDate("09/27/02");
    return entry;
}

// A file with the wrong number of records ends only its own comparison; the others are still
// checked.
void expectGameRecords(const fs::path& dir, const HostFixture& f) {
    expectRecords(dir / "TWUSER.DAT", f.users);
    expectRecords(dir / "TWSHIP.DAT", f.ships);
    expectRecords(dir / "TWPLAN.DAT", f.planets);
    expectRecords(dir / "TWSECT.DAT", f.sectors);
    expectRecords(dir / "TWCORP.DAT", f.corps);
    expectRecords(dir / "TWSMF.DAT", f.messages);
    expectRecords(dir / "TWOPENG.DAT", f.journal);
}

}  // namespace rv::test
