/*
 * Writes the race's records into the host files through the session's shared record buffers: a
 * corporation, its players and their ships, a home planet, and the fighters and mines of its
 * sectors. The corporation comes first, because its number goes into the player records and, as an
 * owner code, into ships, planets and sectors. The functions that create records find a free
 * record number, read that record into the buffer, change fields and write it back, except that
 * the planet stays in the buffer for the caller. A search that returns 0 ends the program.
 */
#include "population.h"

#include <algorithm>
#include <limits>

#include "frame/checkpoint.h"
#include "frame/console.h"
#include "frame/cp437.h"
#include "frame/random.h"
#include "frame/text.h"
#include "hostfiles/config.h"
#include "hostfiles/corpfile.h"
#include "hostfiles/planetfile.h"
#include "hostfiles/recordscan.h"
#include "hostfiles/sectorfile.h"
#include "hostfiles/shipfile.h"
#include "hostfiles/userfile.h"
#include "race/planettables.h"
#include "race/raceship.h"

#include "installrun.h"
#include "recordcheck.h"

namespace rv {

namespace {

// The player record of race leader i (1-based) over the record's bytes.
void fillRacePlayer(UserRecord& player, const GameSession& game, int i, std::int16_t corp, std::int16_t homeSector,
                    std::int32_t ship) {
    // Leaders count from 1 and the table from 0, so i = 1 takes entry 0.
    player.setRealName(kRaceLeaders[static_cast<std::size_t>(i - 1)]);
    // The alias is the marker and one digit character, so i = 3 ends it in '3'; this works for i
    // from 1 to 9 only.
    player.setAlias(std::string(kRacePlayerMarker) + static_cast<char>('0' + i));
    player.setLastOnDay(static_cast<std::int16_t>(game.config.currentDay() - 1));
    player.setKilledBy(0);
    player.setTurnsLeft(game.config.gameTurnsPerDay());
    player.setUnnamed90({});
    player.setExploredSectors({});
    player.setUnnamed718({});
    player.setUnnamed1343(0.0);
    player.setUnnamed1351(0);
    player.setUnnamed1353(0.0);
    player.setUnnamed1361(0);
    player.setCredits(500000.0);
    player.setUnnamed1371({});
    player.setUnnamed1397({1, 1, 1, 0});
    player.setSectorNumber(homeSector);
    player.setTimesKilled(0);
    // One byte holds the corporation number here, so corp has to be at most 255 to arrive
    // unchanged.
    player.setCorpNumber(static_cast<std::uint8_t>(corp));
    player.setInUse(1);
    player.setUnnamed1406(0);
    player.setUnnamed1408(homeSector);
    // A draw of 0 gives alignment 512 and a draw of 1023 gives -511; for the experience on the
    // next line the same draws give 512 and 1535.
    player.setAlignment(512 - randomBelow(1024));
    player.setExperience(512 + randomBelow(1024));
    player.setShipNumber(static_cast<std::int16_t>(ship));
    player.setUnnamed1420(145);
    player.setUnnamed1422(0);
    player.setUnnamed1424(17232);
}

// Changes only the buffer, so the caller reads the sector before and writes it after. The counts
// replace what the sector held, and a caller that wants to keep existing fighters passes the sum.
// Fighters and mines get the same owner.
void setRaceDefences(SectorRecord& sector, std::int32_t fighters, std::int16_t owner, std::uint8_t armids,
                     std::uint8_t limpets) {
    sector.setFighters(fighters);
    sector.setFightersOwner(owner);
    sector.setFighterMode(0);  // defensive
    sector.setArmidMines(armids);
    sector.setLimpetMines(limpets);
    sector.setMinesOwner(owner);
}

// The sum is taken in 64 bits and then held to the 32-bit range, so it cannot wrap round:
// 2,147,483,000 + 1,000 gives 2,147,483,647.
std::int32_t addFighters(std::int32_t current, std::int32_t extra) {
    const std::int64_t sum = std::int64_t{current} + extra;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// The free record is looked for before the configuration is touched, so a shortage stops the run
// with the member limit still as it was.
std::int16_t createRaceCorporation(GameSession& game, const Settings& settings) {
    writeLine(green() + kArrow + " Creating " + lightGreen() + kRaceCorporationName + green() + " Corporation...");
    const std::int32_t c = FindEmptyCorp(game);
    if (c == 0) stopForNoFreeRecord(game, settings, RecordKind::Corp);

    // The limit is only ever raised: with AllowAllToPlay at 6, a limit of 5 becomes 6 and a limit
    // of 8 stays.
    if (game.config.maxCorpMembers() < settings.AllowAllToPlay) {
        writeLine(green() + "  " + kArrow + " Updating Configuration - Allowing " + lightGreen() +
                  decimalText(settings.AllowAllToPlay) + green() + " members on each corporation...");
        game.config.setMaxCorpMembers(settings.AllowAllToPlay);
        SaveConfig(game);
    }

    CorpRecord& corp = game.corp;
    // Reading first puts record c in the shared buffer, so the fields not set below come from that
    // record and not from whichever one was there before.
    ReadCorp(game, c, corp);
    corp.setName(kRaceCorporationName);
    // The same text becomes the real name of the first player in createRacePlayers.
    corp.setCeoName(kRaceLeaders[0]);
    corp.setCreatedDate(gameDateText(game.config));
    corp.setPassword(settings.RacePassword);
    corp.setUnnamed102(0);
    corp.setUnnamed106(0);
    WriteCorp(game, c, corp);
    writeLine("");
    return static_cast<std::int16_t>(c);
}

void createRacePlayers(GameSession& game, const Settings& settings, std::int16_t corp, std::int16_t homeSector) {
    // A setting above the number of leaders stops at the last leader, and one of zero or less
    // creates nobody.
    const int players = std::min<int>(settings.AllowAllToPlay, kRaceLeaderCount);
    for (int i = 1; i <= players; ++i) {
        // Both numbers are found before either record is written, so a lack of ships never leaves
        // this leader's player without one.
        const std::int32_t u = FindEmptyUser(game);
        if (u == 0) stopForNoFreeRecord(game, settings, RecordKind::User);
        const std::int32_t s = FindEmptyShip(game);
        if (s == 0) stopForNoFreeRecord(game, settings, RecordKind::Ship);
        const std::string leader = kRaceLeaders[static_cast<std::size_t>(i - 1)];
        writeLine(green() + kArrow + " Creating User " + lightGreen() + leader);

        ReadUser(game, u, game.user);
        fillRacePlayer(game.user, game, i, corp, homeSector, s);

        ShipRecord& ship = game.ship;
        ReadShip(game, s, ship);
        newRaceShip(ship, settings.InitialShipClass, ShipOutfit::Installation, game.config, settings.RacePassword);
        // The name carries the ship's record number, so record 12 gives the prefix followed by 12.
        // It is set before the progress line, which reads it back from the ship.
        ship.setName(kRaceShipPrefix + decimalText(s));
        writeLine(green() + "  " + kArrow + " Creating " + lightGreen() + leader + green() + "'s Current Ship, " +
                  lightGreen() + ship.name() + green() + "...");
        ship.setSectorNumber(homeSector);
        // The ship belongs to the corporation, not to the player; the link between the two is the
        // ship number in the player record.
        ship.setOwnerId(corporationOwnerCode(corp));

        // Both records are written within the pass, so that the next pass's searches find them
        // taken.
        WriteUser(game, u, game.user);
        WriteShip(game, s, ship);
        ++game.tally.racePlayers;
    }
    writeLine("");
}

// Nothing is written to the planet file here. Until the caller writes the buffer under the
// returned number, that record is still free in the file, and a second call would prepare its
// planet over the same one.
std::int32_t createHomePlanet(GameSession& game, const Settings& settings, const std::string& name,
                              std::int16_t corp, std::int16_t homeSector) {
    writeLine(green() + kArrow + " Creating Home Planet " + lightGreen() + name + green() + " in sector " +
              lightGreen() + decimalText(homeSector) + green() + "...");
    const std::int32_t p = FindEmptyPlanet(game);
    if (p == 0) stopForNoFreeRecord(game, settings, RecordKind::Planet);

    PlanetRecord& planet = game.planet;
    ReadPlanet(game, p, planet);
    planet.setName(upperCase(name));
    planet.setCreatorName(kRaceCorporationName);
    planet.setCreatedDay(game.config.currentDay());
    planet.setLastUpdateDay(game.config.currentDay());
    planet.setFuelOreColonists(settings.InitialPlanetColonists);
    planet.setOrganicsColonists(settings.InitialPlanetColonists);
    planet.setEquipmentColonists(settings.InitialPlanetColonists);
    planet.setFuelOre(settings.InitialPlanetFuelOre);
    planet.setOrganics(settings.InitialPlanetOrganics);
    planet.setEquipment(settings.InitialPlanetEquipment);
    planet.setMilitaryReaction(0);
    planet.setQCannonAtmosphere(100);
    planet.setQCannonSector(0);
    planet.setPlanetClass(static_cast<std::uint8_t>(randomBelow(kPlanetClassCount)));
    planet.setFighters(settings.InitialPlanetFighters);
    planet.setCitadelLevel(settings.InitialPlanetCitadel);
    planet.setSectorNumber(homeSector);
    planet.setInUse(1);
    // Reads back the class drawn above, so it has to come after setPlanetClass.
    planet.setCitadelBuildDays(citadelBuildDays(planet.planetClass(), settings.InitialPlanetCitadel));
    planet.setOwnerId(corporationOwnerCode(corp));
    // The field holds 16 bits: a larger setting gives the most it can hold.
    planet.setShields(static_cast<std::uint16_t>(std::clamp<std::int32_t>(settings.InitialPlanetShieldLevel, 0, 65535)));
    planet.setCitadelCredits(static_cast<double>(settings.InitialCitadelCredits));
    planet.setUnnamed138(50);
    planet.setInterdictorOn(1);
    planet.setUnnamed141({});
    return p;
}

// The three passes share one sector buffer and their order matters: the home sector's numbers
// replace those of the nebula pass, and the last pass adds to what the first left. With 1,000
// territorial fighters, a neighbour inside the nebula ends with 1,500, and one outside that held
// 200 ends with 700.
void placeDefences(GameSession& game, const Settings& settings, std::int16_t corp, std::int16_t homeSector) {
    const std::int16_t owner = corporationOwnerCode(corp);
    SectorRecord& sector = game.sector;
    writeLine(green() + kArrow + " Setting up default " + lightGreen() + kRaceNebulaName + green() + " defenses...");
    RecordScan scan{game, GameFile::Sector, "ReadSector", game.config.sectorCount()};
    for (std::int32_t s = 1; s <= game.config.sectorCount(); ++s) {
        betweenRecords();
        scanRecord(scan, s, sector);
        if (sector.nebula() != kRaceNebulaName) continue;
        setRaceDefences(sector, settings.InitialTerritorialFighters, owner, settings.InitialTerritorialArmids,
                        settings.InitialTerritorialLimpets);
        WriteSector(game, s, sector);
    }

    writeLine(green() + kArrow + " Setting up default Home Sector Defenses...");
    ReadSector(game, homeSector, sector);
    setRaceDefences(sector, settings.InitialHomeSectorFighters, owner, settings.InitialHomeSectorArmids,
                    settings.InitialHomeSectorLimpets);
    WriteSector(game, homeSector, sector);

    writeLine(green() + kArrow + " Beefing Up Defenses in Warps leading into Home Sector...");
    // Copied out before the loop, because ReadSector below refills the same buffer with each
    // neighbour.
    const std::array<std::int16_t, kWarpSlots> warps = sector.warps();  // the home sector's, kept
    for (std::int16_t next : warps) {
        // A zero ends the list, while an out-of-range number is passed over and the slots after it
        // are still tried.
        if (next == 0) break;
        if (next < 1 || next > game.config.sectorCount()) continue;  // a damaged warp leads nowhere
        ReadSector(game, next, sector);
        // Fighters already there stay and change to the race's ownership, whoever held them; the
        // mines are replaced. The half is a whole-number division, so 1,001 adds 500.
        setRaceDefences(sector, addFighters(sector.fighters(), settings.InitialTerritorialFighters / 2), owner,
                        settings.InitialHomeSectorArmids, settings.InitialHomeSectorLimpets);
        WriteSector(game, next, sector);
    }
}

}  // namespace rv
