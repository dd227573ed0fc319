#include "driver.h"

#include <cstdint>

#include "frame/checkpoint.h"
#include "frame/console.h"
#include "frame/cp437.h"
#include "frame/failure.h"
#include "frame/random.h"
#include "frame/text.h"
#include "hostfiles/hostcolour.h"
#include "hostfiles/hostfile.h"
#include "hostfiles/messagefile.h"
#include "hostfiles/recordindex.h"
#include "hostfiles/session.h"
#include "hostfiles/shipfile.h"
#include "hostfiles/userfile.h"
#include "moduledata/installation.h"
#include "navigation/lanes.h"
#include "navigation/navigation.h"
#include "navigation/warparray.h"
#include "race/racenames.h"
#include "race/playeddays.h"
#include "race/raceplayers.h"
#include "race/raceship.h"
#include "settings/settings.h"

#include "alien.h"
#include "encounter.h"
#include "movement.h"
#include "notices.h"
#include "restock.h"
#include "territory.h"

namespace rv {

namespace {

// The text window of the day's lines ends above the screen's last two rows.
constexpr int kTextWindowLastRow = 23;
// Who is recorded as having destroyed an alien that blew up its own escape pod.
constexpr std::int16_t kSelfDestructed = -2;

std::string nameText(const std::string& name) { return lightCyan() + name + green(); }

enum class ShipState { Ready, EscapePod, Destroyed };

// A ship number outside the ship file or a sector outside the universe is taken as none, so
// a damaged record gives the alien a new ship at home instead of stopping the day.
ShipState classifyShip(const EngineRun& run, const UserRecord& alien, const ShipRecord& ship, bool haveShip) {
    const ConfigRecord& config = run.game.config;
    auto inUniverse = [&](std::int32_t s) { return s >= 1 && s <= config.sectorCount(); };
    // Asked first, because without a valid number no ship was read and the buffer still holds
    // whatever was there before.
    if (!haveShip) return ShipState::Destroyed;
    // Tested before the sectors, so that a pod with a damaged sector number still self-destructs
    // and is not taken for a lost ship.
    if (ship.shipClass() == 0 && ship.inUse() == 1) return ShipState::EscapePod;
    if (ship.inUse() != 0 && inUniverse(ship.sectorNumber()) && inUniverse(alien.sectorNumber()))
        return ShipState::Ready;
    return ShipState::Destroyed;
}

void selfDestruct(EngineRun& run, const Alien& alien) {
    GameSession& game = run.game;
    UserRecord& player = alien.player;
    const std::int32_t shipNumber = player.shipNumber();
    writeLine(progressArrow(0) + nameText(alien.name) + "'s in an Escape Pod, [" + yellow() + decimalText(shipNumber) +
              green() + "], Initiating Self Destruct Sequence... ");
    selfDestructNotice(game, alien.name);
    ++game.tally.raceDeaths;
    ClearShip(game, alien.ship, shipNumber);
    player.setShipNumber(0);
    player.setKilledBy(kSelfDestructed);
    // PlayAlien turns the alien away until this day has come; the zero turns set next hold it back
    // as well until new ones are given.
    player.setLastOnDay(deathDelayedDay(game.config));
    player.setTurnsLeft(0);
    player.setTimesKilled(fieldValue<std::uint8_t>(std::int64_t{player.timesKilled()} + 1));
    player.setSectorNumber(run.homeSector);
    WriteUser(game, alien.number, player);
}

// A new ship in the home sector for an alien that lost its own; false when no record is free.
bool replaceShip(EngineRun& run, const Alien& alien) {
    GameSession& game = run.game;
    UserRecord& player = alien.player;
    ShipRecord& ship = alien.ship;
    writeLine(progressArrow(0) + nameText(alien.name) + "'s Ship was " + lightRed() + "destroyed" + green() + "...");
    const std::int32_t n = FindEmptyShip(game);
    if (n == 0) {
        writeLine(progressArrow(2) + "No Ship records currently available...");
        return false;
    }
    writeLine(progressArrow(2) + "Creating a new ship, [" + yellow() + decimalText(n) + green() + "] for " +
              nameText(alien.name) + "...");
    ReadShip(game, n, ship);  // the free record as it was found
    newRaceShip(ship, run.settings.InitialShipClass, ShipOutfit::Refit, game.config, run.settings.RacePassword);
    ship.setName(kRaceShipPrefix + decimalText(n));
    ship.setOwnerId(alien.corpCode);
    ship.setSectorNumber(run.homeSector);
    // The ship is stored before the player record that points to it, so a break between the two
    // writes leaves no player with a ship that was never made.
    WriteShip(game, n, ship);
    player.setKilledBy(0);
    player.setShipNumber(static_cast<std::int16_t>(n));
    player.setSectorNumber(run.homeSector);
    WriteUser(game, alien.number, player);
    return true;
}

// The limpet the refit took off the ship: its owner hears that it was found.
void tauntLimpetOwner(EngineRun& run, const Alien& alien, std::int16_t limpetOwner) {
    GameSession& game = run.game;
    writeLine(progressArrow(2) + "Removing Limpet Mine from " + nameText(alien.name) + "'s Ship...");
    writeLine(progressArrow(2) + "Sending Message to Limpet Owner... ");
    sendNotice(game, limpetOwner, static_cast<std::int16_t>(alien.number), limpetTauntText());
    alien.ship.setLimpetOwner(0);
    WriteShip(game, alien.player.shipNumber(), alien.ship);
}

// The alien's ship as its record holds it: whatever the encounters changed in the buffer
// without writing it (the fighters and shields lost to hits) is dropped.
void reloadShip(GameSession& game, const Alien& alien) { ReadShip(game, alien.player.shipNumber(), alien.ship); }

void runRestockPasses(EngineRun& run) {
    const Settings& settings = run.settings;
    RestockRacePlanets(run);
    if (settings.AllowCitadelUpgrades) UpgradeCitadels(run);
    RestockSectorDefences(run);
    // With randomBelow(100) giving 0 to 99, odds of 30 pass on rolls 1 to 30, odds of 0 never and
    // odds of 100 always. No roll is made when new planets are not allowed.
    if (settings.AllowNewPlanets && randomBelow(100) + 1 <= settings.PlanetCreationOdds) FoundPlanet(run);
    PurgeEnemyPlanets(run);
    if (settings.AllowTerritoryExpansion) ExpandTerritory(run);
}

}  // namespace

std::string limpetTauntText() {
    const std::string text =
        hostColour(9, 0) +
        padText("Nice try human, but did you really think that with all of our technological", 80, true) +
        hostColour(9, 0) +
        padText("superiorities, we could not detect one of your lousy Limpet tracking mines?", 80, true);
    return text.substr(0, kNoticeTextLength);
}

// Turns are dealt on the first play of a day only: with TurnsPerDay at 100, an alien left with 30
// yesterday starts with 100, while a second run today goes on from the 30 it has.
void PlayAlien(EngineRun& run, std::int32_t alienNo) {
    GameSession& game = run.game;
    const Settings& settings = run.settings;
    const Alien alien = sessionAlien(game, alienNo);
    UserRecord& player = alien.player;
    ShipRecord& ship = alien.ship;
    const std::string& name = alien.name;
    const std::int16_t today = game.config.currentDay();

    writeLine("");
    if (player.lastOnDay() > today) {
        writeLine(progressArrow(0) + nameText(name) + " cannot play for " + yellow() +
                  decimalText(player.lastOnDay() - today) + green() + " days...");
        return;
    }
    if (player.turnsLeft() <= 0) {
        writeLine(progressArrow(0) + nameText(name) + " is out of turns for today...");
        return;
    }

    bool newShip = false;
    const std::int32_t shipNumber = player.shipNumber();
    // Ship number 0, which selfDestruct leaves behind, fails this test too, so such an alien is
    // given a new ship once it may play again.
    const bool haveShip = shipNumber >= 1 && shipNumber <= game.config.shipCount();
    if (haveShip) ReadShip(game, shipNumber, ship);
    switch (classifyShip(run, player, ship, haveShip)) {
    case ShipState::EscapePod:
        selfDestruct(run, alien);
        return;
    case ShipState::Destroyed:
        if (!replaceShip(run, alien)) return;
        newShip = true;
        break;
    case ShipState::Ready:
        break;
    }

    // Turns already used up stay at 0 until the turn reset gives new ones.
    if (player.lastOnDay() != today && player.turnsLeft() > 0)
        player.setTurnsLeft(static_cast<std::int16_t>(settings.TurnsPerDay));
    // Counted past the early returns, so that aliens delayed, out of turns, lost with their pod or
    // left without a ship do not enter the tally.
    ++game.tally.racePlayers;
    writeLine(progressArrow(0) + nameText(name) + " begins his rounds with " + yellow() +
              decimalText(player.turnsLeft()) + green() + " turns...");
    if (player.sectorNumber() != run.homeSector) {
        writeLine(progressArrow(2) + nameText(name) + " returns to his home sector...");
        // True means that the alien was destroyed on the way. Its day ends here without the
        // closing writes below, which would store over the records its end left.
        if (ReturnHome(run, alien)) return;
    }
    if (settings.KillMessages) {
        writeLine(progressArrow(0) + "Deleting " + nameText(name) + "'s Messages...");
        DeleteMessagesTo(game, alien.number);
    }
    // A replacement made above starts in the initial class; without the newShip test it would be
    // upgraded on the day it was built.
    if (ship.shipClass() == settings.InitialShipClass && !newShip) {
        writeLine(progressArrow(0) + "Upgrading " + nameText(name) + "'s Ship...");
        ship.setShipClass(settings.BestShipClass);
        WriteShip(game, player.shipNumber(), ship);
    }

    writeLine(progressArrow(0) + "Restocking " + nameText(name) + "'s Ship...");
    // The refit takes off an attached limpet; it is remembered for the scan below.
    const std::int16_t limpetOwner = ship.limpetOwner();
    // Comes after the upgrade, so that the ship is fitted out for its new class.
    outfitRaceShip(ship, ship.shipClass(), ShipOutfit::Refit);
    WriteShip(game, player.shipNumber(), ship);
    writeLine(progressArrow(0) + "Scanning " + nameText(name) + "'s Ship for " + lightRed() + "ENEMY " + green() +
              "Limpet Mines...");
    ReadShip(game, player.shipNumber(), ship);  // the scan reads the refitted ship back
    if (limpetOwner != 0) tauntLimpetOwner(run, alien, limpetOwner);

    if (HuntLimpets(run, alien)) return;
    // The steps above may have spent the turns, so they are looked at again. Roaming starts from
    // the stored ship, without the hunt's unwritten losses.
    if (player.turnsLeft() > 0) {
        reloadShip(game, alien);
        if (Roam(run, alien)) return;
    }

    // Set only after the moves: a later run on the same day finds today's number here and leaves
    // the remaining turns as they are.
    player.setLastOnDay(today);
    WriteUser(game, alien.number, player);
    // The reload comes before the sector is set, or it would wipe the new value out again. Copying
    // the player's sector makes both records agree on where the alien ended its day.
    reloadShip(game, alien);
    ship.setSectorNumber(player.sectorNumber());
    WriteShip(game, player.shipNumber(), ship);
}

void RunDay(EngineRun& run) {
    GameSession& game = run.game;
    writeLine(white() + kArrow + " Checking Day... ");
    if (!run.settings.runToday) {
        writeLine(green() + kArrow + " Today is not the day to run...");
        game.tally.notRunDay = true;
        return;
    }
    setTextWindowFromCursor(kTextWindowLastRow);
    writeLine("");
    writeLine(green() + kArrow + " Reading Sector data for course plotting...");
    loadWarps(game, run.nav.warps);
    if (run.settings.restockToday) runRestockPasses(run);

    // The race's players belong to its corporation: only its members' records are read, and the
    // player buffer is left as reading every record would leave it.
    const std::int32_t corp = run.raceCorpNumber;
    std::int32_t lastRead = 0;
    for (std::int32_t k = nextPlayerInCorporation(game, corp, 0); k != 0; k = nextPlayerInCorporation(game, corp, k)) {
        betweenRecords();
        ReadUser(game, k, game.user);
        lastRead = k;
        if (IsRacePlayer(game.user, corp)) PlayAlien(run, k);
    }
    finishUserScan(game, lastRead);
    writeLine(white() + kArrow + " Finished... ");
}

namespace {

// On a day to run that the race has played already: the one line that says so.
bool refusePlayedDay(GameSession& game, const Settings& settings, std::int16_t raceCorp) {
    const std::int16_t today = game.config.currentDay();
    if (!settings.runToday || !racePlayedDay(game, raceCorp, today)) return false;
    writeLine(yellow() + "The race has played game day " + decimalText(today) + " already: nothing was done.");
    game.tally.dayPlayedAlready = true;
    return true;
}

}  // namespace

void RunEngine(GameSession& game, const Settings& settings, Navigation& nav, bool again) {
    // Without an installation nothing is written: no game file, no lane file.
    const HomeData home = readInstalledRace(game, "run VELKINST first");
    OpenHostFiles(game);
    const std::int16_t raceCorp = findRaceCorporation(game, home.raceCorpNumber);
    if (!again && refusePlayedDay(game, settings, raceCorp)) {
        CloseHostFiles(game);
        return;
    }
    if (!loadLanes(game, nav, settings) || !checkPortFile(game, nav, settings)) {
        CloseHostFiles(game);
        writeLine(lightRed() + "Unable to continue...");
        failProgram(99);
    }
    EngineRun run{game, settings, nav, home.homeSector, raceCorp};
    RunDay(run);
    if (settings.runToday) notePlayedDay(game, raceCorp, game.config.currentDay());
    CloseHostFiles(game);
}

}  // namespace rv
