// The restock-day passes on a small universe: the caps on planets and sector defences, the
// citadel upgrade and the level settings, founding a planet, purging others' planets from the
// nebula and annexing a neighbour. Each case arranges the universe, runs one pass in-process
// and looks at the records, the journal, RAVUVADU.UI and the progress lines afterwards.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "enginescreen.h"
#include "engine/enginerun.h"
#include "engine/planetstock.h"
#include "race/planettables.h"
#include "engine/restock.h"
#include "engine/territory.h"
#include "frame/clock.h"
#include "frame/console.h"
#include "frame/random.h"
#include "hostfiles/config.h"
#include "hostfiles/hostfile.h"
#include "hostfiles/session.h"
#include "settings/settings.h"
#include "support/fixture.h"

namespace rv {
namespace {

namespace fs = std::filesystem;

// Runs a table of cases through one parameterised test. A case's arrange function fills a World,
// whose records are written as host files into a temporary game directory; the pass works on those
// files through an EngineRun, and they are read back into an Outcome for the check function. The
// World's fixture stays as arranged, so it doubles as the before-image for byte comparisons. The
// current directory, clock and random numbers are process-wide and are set before each case.
// NewPlanet is tested apart, on a record in memory.
constexpr std::int16_t kRace = -13;          // corporation 3
constexpr std::int16_t kHome = 12;
constexpr const char* kCorp = "THE VELKARI PROVISIONAL GOVERNMENT";
constexpr const char* kNebula = "Morvath Drift";

// Twenty sectors; 1 to 10 are FedSpace. The nebula is 12 (home), 13 and 14. Its neighbours:
// 7 (FedSpace), 16 (a major space lane), 17 ("Orion Reach") and 18; sector 12 also holds a
// damaged warp to 900, outside the universe.
struct World {
    test::HostFixture fixture;
    Settings settings;
    std::vector<std::int32_t> lanes{16};
    // Written to the current directory of the test, not to the game directory. An empty string
    // means that no file is created, so the pass has to start one itself.
    std::string uninstallFile;               // RAVUVADU.UI before the pass; none when empty
    bool uninstallFileUnwritable = false;
    bool colours = false;                    // the screen keeps its colour sequences

    World() {
        // The 1000 comes back as the creation day of a founded planet and as the last update day
        // in the NewPlanet test. The three special sectors are all put in sector 1, away from the
        // nebula, and the limit of five planets is lowered by the cases that need full sectors.
        fixture.config = test::makeConfig(1000);
        fixture.config.setSpecialSector1(1);
        fixture.config.setSpecialSector2(1);
        fixture.config.setSpecialSector3(1);
        fixture.config.setMaxPlanetsPerSector(5);
        // Of the nebula's outside neighbours only 17 and 18 can be annexed: 7 is FedSpace and 16
        // is in lanes. The annexing cases expect 17 to change and 18 to stay, so a change to these
        // warps changes their result.
        fixture.sectors = test::makeUniverse(20, {{12, 7}, {12, 13}, {13, 14}, {13, 16}, {14, 17}, {14, 18}});
        for (int s : {12, 13, 14}) sector(s).setNebula(kNebula);
        sector(17).setNebula("Orion Reach");
        test::addWarp(sector(12), 900);
        // Record 0 is a placeholder. Planet numbers are therefore indexes into the vector, the
        // first planet a case adds is number 1, and the comparisons start at 1.
        fixture.planets = {PlanetRecord{}};
    }
    SectorRecord& sector(int s) { return fixture.sectors.at(static_cast<std::size_t>(s)); }
    // Adds a planet record and returns its number.
    std::size_t addPlanet(const PlanetRecord& p) {
        fixture.planets.push_back(p);
        return fixture.planets.size() - 1;
    }
    PlanetRecord& planet(std::size_t k) { return fixture.planets.at(k); }
    // Adds a planet owned by the race and returns its number. The defaults put it in the home
    // sector with class 0 and citadel level 0; cases refer to planets by the order in which they
    // were added.
    std::size_t racePlanet(std::int16_t sector = kHome, std::uint8_t planetClass = 0, std::uint8_t level = 0) {
        // The size is read before the record is pushed, so the last argument equals the number the
        // new planet is about to get and differs from one planet to the next.
        const std::size_t k = addPlanet(test::makePlanet("Mirax", kCorp, sector, kRace,
                                                         static_cast<std::uint32_t>(fixture.planets.size())));
        planet(k).setPlanetClass(planetClass);
        planet(k).setCitadelLevel(level);
        return k;
    }
};

// What the pass left behind.
struct Outcome {
    // A reference, not a copy: the World must outlive the Outcome. The pass changes the files on
    // disk and not this fixture, which is why it still shows the state before the pass.
    const World& before;
    std::vector<PlanetRecord> planets;
    std::vector<SectorRecord> sectors;
    std::vector<JournalRecord> journal;
    std::vector<std::string> screen;
    std::string uninstallFile;

    const PlanetRecord& planet(std::size_t k) const { return planets.at(k); }
    const SectorRecord& sector(int s) const { return sectors.at(static_cast<std::size_t>(s)); }
    // Every planet and sector record not listed is byte for byte what it was.
    void expectUnchangedBut(const std::vector<std::size_t>& planetsChanged,
                            const std::vector<int>& sectorsChanged) const {
        // The lambda is generic because planets are listed as std::size_t and sectors as int. A
        // listed record is only exempt from the comparison; that it did change has to be checked
        // by the case itself.
        auto listed = [](const auto& list, auto k) { return std::find(list.begin(), list.end(), k) != list.end(); };
        // A pass may reuse a planet record but not append one: a different count stops the
        // comparison here, before the loop could index past the end of the shorter vector.
        ASSERT_EQ(planets.size(), before.fixture.planets.size());
        for (std::size_t k = 1; k < planets.size(); ++k) {
            if (!listed(planetsChanged, k)) {
                EXPECT_EQ(planets[k].bytes, before.fixture.planets[k].bytes) << "planet " << k;
            }
        }
        for (std::size_t s = 1; s < sectors.size(); ++s) {
            if (!listed(sectorsChanged, static_cast<int>(s))) {
                EXPECT_EQ(sectors[s].bytes, before.fixture.sectors[s].bytes) << "sector " << s;
            }
        }
    }
};

// One row of the table. arrange runs before any file exists, pass runs with the files open, and
// check runs after they are closed, so a check sees only what reached the disk and the screen.
struct RestockCase {
    const char* name;
    std::function<void(World&)> arrange;
    std::function<void(EngineRun&)> pass;
    std::function<void(const Outcome&)> check;
};

// The progress lines as the plain screen shows them.
std::vector<std::string> shownLines(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& l : lines) out.push_back(test::shown(l));
    return out;
}

std::vector<RestockCase> restockCases() {
    return {
        {"PlanetFightersStopAtOneMillion",
         [](World& w) {
             w.settings.RestockPlanetFighters = 100000;
             // 950,000 plus 100,000 would be 1,050,000, so the cap has to cut the addition to
             // 50,000. Nerrigan starts with the same number but belongs to a player, and must not
             // gain a fighter.
             w.planet(w.racePlanet()).setFighters(950000);
             const std::size_t other = w.addPlanet(test::makePlanet("Nerrigan", "Ann Doe", 17, 1, 9));
             w.planet(other).setFighters(950000);
         },
         RestockRacePlanets,
         [](const Outcome& o) {
             EXPECT_EQ(o.planet(1).fighters(), 1000000);
             // The same pass also writes the citadel's credits, so a restocked planet differs from
             // its old record in more than the stock the case is about.
             EXPECT_EQ(o.planet(1).citadelCredits(), 100000.0);
             o.expectUnchangedBut({1}, {});
             EXPECT_EQ(o.screen, shownLines({"\xAF Restocking THE VELKARI PROVISIONAL GOVERNMENT's Planets...",
                                             "  \xAF Restocking Planet Mirax..."}));
         }},
        {"ClassOneOrganicsStopAtTheClassMaximum",
         [](World& w) {
             // Only the organics amount is set here; the other products and the colonists use the
             // default settings. Organics would reach 55,000 and are cut to the class 1 maximum of
             // 50,000.
             w.settings.RestockPlanetOrganics = 10000;
             const std::size_t k = w.racePlanet(kHome, 1);
             w.planet(k).setOrganics(45000);
             w.planet(k).setFuelOre(199500);
             w.planet(k).setEquipmentColonists(39900);
         },
         RestockRacePlanets,
         [](const Outcome& o) {
             const PlanetRecord& p = o.planet(1);
             EXPECT_EQ(p.organics(), 50000);
             EXPECT_EQ(p.fuelOre(), 200000);
             EXPECT_EQ(p.equipment(), 1000);
             // 1,000 colonists split three ways; each group up to 40,000 on class 1.
             EXPECT_EQ(p.fuelOreColonists(), 333);
             EXPECT_EQ(p.organicsColonists(), 333);
             // 39,900 plus a third of 1,000, which is 333, would be 40,233. The cap applies to
             // each group separately, so the two groups that started empty keep their full 333.
             EXPECT_EQ(p.equipmentColonists(), 40000);
         }},
        {"ShieldsGrowAtLevelSixButNotFive",
         [](World& w) {
             w.settings.RestockPlanetShields = 5000;
             // The order of the list gives the planet numbers: level 6 is planet 1, level 5 is
             // planet 2 and level 7 is planet 3. From 49,000 the 5,000 shields would lead to
             // 54,000, so the planets that qualify stop at 50,000.
             for (std::uint8_t level : {6, 5, 7}) w.planet(w.racePlanet(kHome, 0, level)).setShields(49000);
         },
         RestockRacePlanets,
         [](const Outcome& o) {
             EXPECT_EQ(o.planet(1).shields(), 50000);
             EXPECT_EQ(o.planet(2).shields(), 49000);
             EXPECT_EQ(o.planet(3).shields(), 50000);
             EXPECT_EQ(o.planet(1).interdictorOn(), 0);
             // The restocking pass switches the interdictor on as well, but for level 7 and not
             // yet for level 6.
             EXPECT_EQ(o.planet(3).interdictorOn(), 1);
         }},
        {"LevelZeroClassZeroUpgradesWithThousandColonistsNotWith999",
         [](World& w) {
             // Colonists are counted over the three groups: 400 + 300 + 300 = 1,000 is just
             // enough, 400 + 300 + 299 = 999 is one short. The goods are the same on both planets,
             // so nothing else can decide between them.
             for (std::int32_t equipmentColonists : {300, 299}) {
                 PlanetRecord& p = w.planet(w.racePlanet(kHome, 0, 0));
                 p.setFuelOre(300);
                 p.setOrganics(200);
                 p.setEquipment(250);
                 p.setFuelOreColonists(400);
                 p.setOrganicsColonists(300);
                 p.setEquipmentColonists(equipmentColonists);
             }
             // A third planet with plenty of everything shows that level 6 is not raised further.
             // Its reaction and sector cannon start at values other than the expected ones, so the
             // check can tell that the pass wrote them.
             PlanetRecord& top = w.planet(w.racePlanet(kHome, 0, 6));
             top.setFuelOre(900000);
             top.setOrganics(900000);
             top.setEquipment(900000);
             top.setFuelOreColonists(900000);
             top.setMilitaryReaction(40);
             top.setQCannonSector(30);
         },
         UpgradeCitadels,
         [](const Outcome& o) {
             const PlanetRecord& up = o.planet(1);
             EXPECT_EQ(up.citadelLevel(), 1);
             EXPECT_EQ(up.citadelBuildDays(), 4);
             // The goods are spent on the upgrade, and 300, 200 and 250 are exactly used up. The
             // colonists are a condition and not a price: their total is still 1,000 afterwards.
             EXPECT_EQ(up.fuelOre(), 0);
             EXPECT_EQ(up.organics(), 0);
             EXPECT_EQ(up.equipment(), 0);
             EXPECT_EQ(up.fuelOreColonists() + up.organicsColonists() + up.equipmentColonists(), 1000);
             // Planet 2 is missing from the list on purpose: with 999 colonists not even its level
             // settings may be touched. Planet 3 is listed because its settings change although
             // its level does not.
             o.expectUnchangedBut({1, 3}, {});
             const PlanetRecord& top = o.planet(3);
             EXPECT_EQ(top.citadelLevel(), 6);
             EXPECT_EQ(top.fuelOre(), 900000);
             EXPECT_EQ(top.militaryReaction(), 0);
             EXPECT_EQ(top.qCannonAtmosphere(), 100);
             EXPECT_EQ(top.qCannonSector(), 0);
             EXPECT_EQ(o.screen,
                       shownLines({"\xAF Upgrading THE VELKARI PROVISIONAL GOVERNMENT's Citadels that are ready...",
                                   "  \xAF Upgrading Planet Mirax's Citadel..."}));
         }},
        {"APlanetClassOutsideTheTablesGetsNoProductsAndNoCitadel",
         [](World& w) {
             w.settings.RestockPlanetFighters = 100;
             // 900,000 of each product and of colonists is far more than the level 0 upgrade
             // needed in the case above, so only the planet's class can be what holds the citadel
             // back.
             for (std::uint8_t planetClass : {7, 255}) {
                 PlanetRecord& p = w.planet(w.racePlanet(kHome, planetClass));
                 p.setFuelOre(900000);
                 p.setOrganics(900000);
                 p.setEquipment(900000);
                 p.setFuelOreColonists(900000);
             }
         },
         [](EngineRun& run) {
             RestockRacePlanets(run);
             UpgradeCitadels(run);
         },
         [](const Outcome& o) {
             for (std::size_t k : {1, 2}) {
                 const PlanetRecord& p = o.planet(k);
                 // The expected record is the arranged one with just the fighters and the credits
                 // changed, which do not depend on the class. Comparing all bytes then catches a
                 // write to any product, colonist group or citadel field.
                 PlanetRecord expected = o.before.fixture.planets[k];
                 expected.setFighters(expected.fighters() + 100);
                 expected.setCitadelCredits(100000.0);
                 EXPECT_EQ(p.bytes, expected.bytes) << "planet " << k;
             }
         }},
        {"MinesAreToppedUpOnlyWhereSomeAreLeft",
         [](World& w) {
             w.settings.RestockHomeSectorArmids = 50;
             w.settings.RestockTerritorialFighters = 1000;
             // The values are fighters, their owner, armid mines, limpet mines and the owner of
             // the mines, as the checks below use them. The home sector takes the home amounts:
             // 240 armids plus 50 would be 290 and stop at 250, while its limpets stay at 0
             // because none were left.
             test::setDefences(w.sector(12), {5000, kRace, 240, 0, kRace, 0});
             test::setDefences(w.sector(13), {999500, kRace, 10, 0, 1, 0});   // the mines are another's
             test::setDefences(w.sector(14), {0, kRace, 5, 5, kRace, 0});     // no fighters left
             test::setDefences(w.sector(17), {10, kRace, 5, 5, kRace, 0});    // outside the nebula
             w.settings.RestockTerritorialLimpets = 20;
             // Sector 15 is added to the nebula for this case only, to show the opposite of sector
             // 12: limpets are topped up from 7 to 27 while the missing armids stay missing. Its
             // fighters take the territorial amount, 100 + 1,000.
             w.sector(15).setNebula(kNebula);
             test::setDefences(w.sector(15), {100, kRace, 0, 7, kRace, 0});   // no armids left
         },
         RestockSectorDefences,
         [](const Outcome& o) {
             EXPECT_EQ(o.sector(12).fighters(), 15000);
             EXPECT_EQ(o.sector(12).armidMines(), 250);
             EXPECT_EQ(o.sector(12).limpetMines(), 0);
             // 999,500 plus 1,000 would be 1,000,500, so the cap allows only 500 more. The
             // fighters are the race's and are restocked although the mines beside them are not.
             EXPECT_EQ(o.sector(13).fighters(), 1000000);
             EXPECT_EQ(o.sector(13).armidMines(), 10);
             EXPECT_EQ(o.sector(15).fighters(), 1100);
             EXPECT_EQ(o.sector(15).armidMines(), 0);
             EXPECT_EQ(o.sector(15).limpetMines(), 27);
             // Sectors 14 and 17 are checked by being absent: the first has no fighters to hold it
             // and the second lies outside the nebula, so their mines stay as they were, whoever
             // owns them.
             o.expectUnchangedBut({}, {12, 13, 15});
             EXPECT_EQ(o.screen, shownLines({"\xAF Restocking THE VELKARI PROVISIONAL GOVERNMENT's Sector Defenses...",
                                             "  \xAF Restocking Fighters in Sector 12...",
                                             "    \xAF Restocking Armid Mines in Sector 12...",
                                             "  \xAF Restocking Fighters in Sector 13...",
                                             "  \xAF Restocking Fighters in Sector 15...",
                                             "      \xAF Restocking Limpet Mines in Sector 15..."}));
         }},
        {"NoPlanetWhenEveryNebulaSectorIsFull",
         [](World& w) {
             w.fixture.config.setMaxPlanetsPerSector(2);
             for (std::int16_t s : {12, 12, 13, 13, 14}) w.racePlanet(s);
             // A record that is not in use still takes up room while it names a sector, so 14
             // holds two planets and is full. The record after it names no sector and is free,
             // which proves that the pass stops for lack of room and not for lack of a record.
             w.planet(w.addPlanet(test::makePlanet("Ruin", "Ann Doe", 14, 1, 4))).setInUse(0);   // counts too
             w.planet(w.addPlanet(test::makePlanet("", "", 0, 0, 5))).setInUse(0);               // a free record
         },
         FoundPlanet,
         [](const Outcome& o) {
             o.expectUnchangedBut({}, {});
             EXPECT_EQ(o.screen, shownLines({"\xAF Selecting a Sector in Morvath Drift for a new planet..."}));
         }},
        {"ANewPlanetGoesToTheLowestNebulaSectorWithRoom",
         [](World& w) {
             w.fixture.config.setMaxPlanetsPerSector(2);
             w.settings.RestockPlanetColonists = 700;
             // With two planets allowed, sector 12 is full and 13 has one place left. Sector 14 is
             // empty, yet 13 must win because it is the lower number. The record added next is
             // planet 4, the only free one.
             for (std::int16_t s : {12, 12, 13}) w.racePlanet(s);
             w.planet(w.addPlanet(test::makePlanet("Old", "Ann Doe", 0, 0, 5))).setInUse(0);
         },
         FoundPlanet,
         [](const Outcome& o) {
             o.expectUnchangedBut({4}, {});
             const PlanetRecord& p = o.planet(4);
             EXPECT_EQ(p.sectorNumber(), 13);
             EXPECT_EQ(p.ownerId(), kRace);
             // NewPlanet leaves the creator blank and the sector and owner as it finds them, as
             // the last test shows. In a finished founding these three must be filled in as well.
             EXPECT_EQ(p.creatorName(), kCorp);
             EXPECT_EQ(p.inUse(), 1);
             EXPECT_EQ(p.createdDay(), 1000);
             EXPECT_EQ(p.fuelOreColonists(), 700);
             EXPECT_LT(p.planetClass(), kPlanetClassCount);
             const std::string name = p.name();
             // The assertion guards the indexing below. The name is random, so the case checks its
             // pattern, three letters, a dash and three digits from 1 to 9, and takes the actual
             // name from the record for the expected screen line.
             ASSERT_EQ(name.size(), 7u);
             for (int i : {0, 1, 2}) EXPECT_TRUE(name[i] >= 'B' && name[i] <= 'Z') << name;
             EXPECT_EQ(name[3], '-');
             for (int i : {4, 5, 6}) EXPECT_TRUE(name[i] >= '1' && name[i] <= '9') << name;
             for (std::size_t b = 138; b < PlanetRecord::size; ++b) EXPECT_EQ(p.bytes[b], 0) << "byte " << b;
             EXPECT_EQ(o.screen, shownLines({"\xAF Selecting a Sector in Morvath Drift for a new planet...",
                                             "  \xAF Creating Planet " + name + " in Sector 13..."}));
         }},
        {"NoFreePlanetRecordIsReportedForEachSectorWithRoom",
         [](World& w) {
             // One planet per sector makes 12 full and leaves room in 13 and 14. The only planet
             // record is in use, so the search for a free one fails once for each of the two,
             // which gives two identical lines.
             w.fixture.config.setMaxPlanetsPerSector(1);
             w.racePlanet(12);
         },
         FoundPlanet,
         [](const Outcome& o) {
             o.expectUnchangedBut({}, {});
             EXPECT_EQ(o.screen, shownLines({"\xAF Selecting a Sector in Morvath Drift for a new planet...",
                                             "  \xAF No Planet records currently available...",
                                             "  \xAF No Planet records currently available..."}));
         }},
        {"OthersPlanetsInTheNebulaAreDestroyedInTheCorporationsName",
         [](World& w) {
             w.racePlanet(12);
             w.addPlanet(test::makePlanet("Nerrigan", "Ann Doe", 13, 1, 7));
             w.addPlanet(test::makePlanet("Far Away", "Ann Doe", 17, 1, 8));
             // 250 is close enough to the top of a byte that the planet's destruction must run
             // into the limit. A sum that wrapped would leave a small number instead of 255.
             w.sector(13).setNavHazard(250);
         },
         PurgeEnemyPlanets,
         [](const Outcome& o) {
             const PlanetRecord& gone = o.planet(2);
             EXPECT_EQ(gone.name(), "");
             EXPECT_EQ(gone.inUse(), 0);
             EXPECT_EQ(gone.sectorNumber(), 0);
             // Destroying a planet clears three fields and leaves its stock, owner and other bytes
             // in place. With no sector and not in use, the record has the form that the founding
             // cases treat as free.
             PlanetRecord expected = o.before.fixture.planets[2];
             expected.setName("");
             expected.setInUse(0);
             expected.setSectorNumber(0);
             EXPECT_EQ(gone.bytes, expected.bytes);
             EXPECT_EQ(o.sector(13).navHazard(), 255);   // saturates instead of wrapping
             // Planet 1 is the race's own and planet 3 lies in sector 17, outside the nebula, so
             // neither may be touched. Only the sector that held the destroyed planet gains
             // hazard.
             o.expectUnchangedBut({2}, {13});
             ASSERT_EQ(o.journal.size(), 1u);
             EXPECT_EQ(o.journal[0].text(),
                       "~G~iTHE VELKARI PROVISIONAL GOVERNMENT~B~8 DESTROYED ~c~i the planet ~f~iNerrigan");
             EXPECT_EQ(o.screen, shownLines({"  \xAF Scanning Morvath Drift for ENEMY planets...",
                                             "    \xAF Destroying planet Nerrigan...",
                                             "    \xAF Writing Planet Destroyed Message to Daily Journal... "}));
         }},
        {"AnnexingSkipsFedSpaceAndTheLanes",
         [](World& w) {
             w.uninstallFile = "  12Old Nebula\r\n";
             w.sector(17).setNebula("Orion Reach ");   // the old name is shown and kept as stored
         },
         ExpandTerritory,
         [](const Outcome& o) {
             EXPECT_EQ(o.sector(17).nebula(), kNebula);
             EXPECT_EQ(o.sector(17).beacon(), "< VELKARI SPACE >");
             o.expectUnchangedBut({}, {17});
             // A line is the sector number, right-aligned in four columns, followed at once by the
             // old name. The new line goes after the existing one, and the trailing space of the
             // name is kept, so the stored name can be put back exactly.
             EXPECT_EQ(o.uninstallFile, "  12Old Nebula\r\n  17Orion Reach \r\n");
             EXPECT_EQ(o.screen, shownLines({"  \xAF Converting sector 17 in Orion Reach  to Morvath Drift..."}));
         }},
        {"AnUnnamedNeighbourIsUnexplored",
         [](World& w) { w.sector(17).setNebula(""); },
         ExpandTerritory,
         [](const Outcome& o) {
             EXPECT_EQ(o.sector(17).nebula(), kNebula);
             o.expectUnchangedBut({}, {17});
             // The word for an unnamed sector is for the screen only. The file gets the empty
             // name, because that is what the sector really held. No file existed before this
             // pass, so it also shows that one is created.
             EXPECT_EQ(o.uninstallFile, "  17\r\n");
             EXPECT_EQ(o.screen, shownLines({"  \xAF Converting sector 17 in *Unexplored* to Morvath Drift..."}));
         }},
        {"NoSectorIsConvertedWhenItsOldNameCannotBeRecorded",
         [](World& w) { w.uninstallFileUnwritable = true; },
         ExpandTerritory,
         [](const Outcome& o) {
             // The old name has to be recorded before the sector is changed, since afterwards it
             // would be lost. When that fails the pass gives up: sector 18 could also be annexed,
             // but it is neither tried nor changed.
             o.expectUnchangedBut({}, {});
             EXPECT_EQ(o.screen, shownLines({"  \xAF Converting sector 17 in Orion Reach to Morvath Drift...",
                                             "  \xAF Unable to record sector 17 in RAVUVADU.UI, the sector is not "
                                             "converted..."}));
         }},
        {"LinesCarryTheirColours",
         [](World& w) {
             // The three passes run one after the other on one universe and one screen. The race
             // planet gives the restocking lines, Nerrigan the purge lines and the unnamed sector
             // 17 the grey placeholder.
             w.colours = true;
             w.racePlanet(12);
             w.addPlanet(test::makePlanet("Nerrigan", "Ann Doe", 13, 1, 7));
             w.sector(17).setNebula("");
         },
         [](EngineRun& run) {
             RestockRacePlanets(run);
             PurgeEnemyPlanets(run);
             ExpandTerritory(run);
         },
         [](const Outcome& o) {
             const std::string green = "\x1b[0;32;40m", cyan = "\x1b[0;1;36;40m", magenta = "\x1b[0;35;40m",
                               yellow = "\x1b[0;1;33;40m", lightRed = "\x1b[0;1;31;40m", grey = "\x1b[0;1;30;40m";
             // The lines are joined so that each expected piece can be searched for anywhere,
             // whatever is printed before or after it. The marker, byte AF in the program's
             // character set, reaches the screen as the UTF-8 pair C2 BB.
             std::string text;
             for (const std::string& line : o.screen) text += line + "\n";
             for (const std::string& expected :
                  {green + "\xC2\xBB Restocking " + cyan + kCorp + green + "'s Planets...",
                   green + "  \xC2\xBB Restocking Planet " + magenta + "Mirax" + green + "...",
                   green + "  \xC2\xBB Scanning " + yellow + kNebula + green + " for " + lightRed + "ENEMY" + green +
                       " planets...",
                   green + "    \xC2\xBB Destroying planet " + magenta + "Nerrigan" + green + "...",
                   green + "  \xC2\xBB Converting sector " + yellow + "17" + green + " in " + grey + "*Unexplored*" +
                       green + " to " + yellow + kNebula + green + "..."})
                 EXPECT_NE(text.find(expected), std::string::npos) << expected << "\nin\n" << text;
         }},
    };
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RestockCase. Without it a failing case would be printed as the raw bytes of its function
// objects.
void PrintTo(const RestockCase& c, std::ostream* os) { *os << c.name; }

class RestockPass : public ::testing::TestWithParam<RestockCase> {
protected:
    test::TempDir dir;
    // Taken when the fixture is constructed, before SetUp changes the directory, so TearDown knows
    // where to return to.
    fs::path previous = fs::current_path();

    void SetUp() override {
        setWallClockForTest(LocalTime{2026, 12, 22, 21, 5, 0, 0});
        seedRandomWith(31);
        fs::current_path(dir.path);   // RAVUVADU.UI lives in the current directory
    }
    void TearDown() override {
        // The process must leave the temporary directory before dir is destroyed, which happens
        // after TearDown. The console target and the test clock are reset too, or the next test in
        // this process would inherit them.
        fs::current_path(previous);
        setConsoleTarget({});
        setWallClockForTest(std::nullopt);
    }
};

TEST_P(RestockPass, LeavesTheRecordsItShould) {
    const RestockCase& c = GetParam();
    World world;
    c.arrange(world);
    const fs::path game = dir.path / "game";
    fs::create_directory(game);
    test::writeHostDirectory(world.fixture, game);
    if (!world.uninstallFile.empty()) test::writeFileText(dir.path / "RAVUVADU.UI", world.uninstallFile);
    // A directory with the file's name makes opening it for writing fail, even for a user whom
    // file permissions would not stop.
    if (world.uninstallFileUnwritable) fs::create_directory(dir.path / "RAVUVADU.UI");

    test::ScreenFile screen{dir.path / "screen.txt"};
    {
        // The inner block ends the session before anything is read back. The files must be closed
        // by then, so that the Outcome holds what the pass really left on disk.
        GameSession g;
        Settings& s = world.settings;
        s.PathToTW = game.string();
        ASSERT_TRUE(OpenConfig(g, s));
        OpenHostFiles(g);
        Navigation nav;
        nav.lanes = world.lanes;
        // Corporation 3 is the race; its owner code in the records is -10 - 3 = -13, which is
        // kRace. The two have to be changed together.
        EngineRun run{g, s, nav, kHome, 3};
        // Opened only now and closed right after the pass, so that the captured lines are those of
        // the pass alone and are complete when they are read.
        screen.open(world.colours);
        c.pass(run);
        screen.close();
        CloseHostFiles(g);
    }

    // Aggregate initialisation: the values must follow the order of Outcome's members. The file of
    // old names is not read when a directory stands in its place.
    Outcome o{world,
              test::readRecords<PlanetRecord>(game / "TWPLAN.DAT"),
              test::readRecords<SectorRecord>(game / "TWSECT.DAT"),
              test::readRecords<JournalRecord>(game / "TWOPENG.DAT"),
              screen.lines(),
              world.uninstallFileUnwritable ? "" : test::readFileText(dir.path / "RAVUVADU.UI")};
    c.check(o);
}

// The case name becomes part of the test name, so it must be unique and consist of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, RestockPass, ::testing::ValuesIn(restockCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A freshly founded planet from a record of random bytes: every byte after the names is set.
TEST(NewPlanet, SetsEveryFieldAfterTheNamesAndKeepsTheNamesUnusedBytes) {
    GameSession g;
    Settings s;
    Navigation nav;
    // Only the configuration is filled in and no host file is opened: NewPlanet works on the
    // record it is given and leaves writing it to the caller.
    g.config = test::makeConfig(1000);
    EngineRun run{g, s, nav, kHome, 3};
    seedRandomWith(2);
    PlanetRecord p;
    // Random bytes make a field that NewPlanet forgets stand out, where a zeroed record would hide
    // it. The name is set afterwards because its length must be valid and longer than the seven
    // characters of a new name.
    test::fillRandom(p.bytes, 77);
    p.setName("Longer Old Name");
    const PlanetRecord before = p;
    NewPlanet(run, p);

    EXPECT_EQ(p.creatorName(), "");
    EXPECT_EQ(p.lastUpdateDay(), 1000);
    EXPECT_EQ(p.fuelOre(), s.RestockPlanetFuelOre);
    EXPECT_EQ(p.organicsColonists(), 0);
    EXPECT_EQ(p.fighters(), s.RestockPlanetFighters);
    EXPECT_EQ(p.citadelCredits(), static_cast<double>(s.InitialCitadelCredits));
    EXPECT_EQ(p.shields(), 0);
    EXPECT_EQ(p.citadelLevel(), 0);
    // The caller's fields stay as found; the characters beyond the names' lengths too.
    EXPECT_EQ(p.sectorNumber(), before.sectorNumber());
    EXPECT_EQ(p.ownerId(), before.ownerId());
    // Byte 0 holds the name's length and the new name fills bytes 1 to 7, so the rest of the old
    // one survives from byte 8. Byte 42 is the creator's length, now 0, and is left out; its old
    // characters from 43 to 83 stay.
    for (std::size_t b = 8; b < 42; ++b) EXPECT_EQ(p.bytes[b], before.bytes[b]) << "byte " << b;
    for (std::size_t b = 43; b < 84; ++b) EXPECT_EQ(p.bytes[b], before.bytes[b]) << "byte " << b;
}

}  // namespace
}  // namespace rv
