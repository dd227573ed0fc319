/*
 * Carries out two stages of an alien's visit to a sector. Both work on the copy in game.sector,
 * which must already hold sector e.sector when they start. DestroyPort also loads the port into
 * game.port, then stores port and sector. DropDefences edits the same sector copy and stores it
 * whole, so changes an earlier stage left in the copy are kept.
 */
#include "planetactions.h"

#include <algorithm>
#include <string>

#include "frame/console.h"
#include "frame/random.h"
#include "frame/text.h"
#include "hostfiles/planetfile.h"
#include "hostfiles/sectorfile.h"
#include "race/racenames.h"

#include "encounter.h"
#include "notices.h"

namespace rv {

namespace {

constexpr std::int16_t kDestroyedPort = -2;
constexpr int kPortHazard = 25;

}  // namespace

void DestroyPort(Encounter& e) {
    GameSession& game = e.run.game;
    const Settings& settings = e.run.settings;
    SectorRecord& sector = game.sector;
    const std::int32_t q = sector.portNumber();
    // The range test comes before ReadPort, so the -2 left by an earlier destruction ends the
    // stage here.
    if (q <= 0 || q > game.config.portCount() || inRaceNebula(sector) || !settings.AllowPortDestruction) return;

    ReadPort(game, q, game.port);
    const int r = randomBelow(100) + 1;
    // r runs from 1 to 100: odds of 30 succeed on 1 to 30, odds of 0 on no roll.
    if (r > settings.DestroyPortOdds || !PortActive(game.port)) return;

    PlaySweep(settings, 1, 4);
    writeLine(alienLine(e) + blinkLightRed() + " DESTROYS" + green() + " Starport " + yellow() +
              trimRight(game.port.name()) + green() + recordTag(q) + "...");
    game.port.setInUse(0);
    WritePort(game, q, game.port);

    sector.setNavHazard(raisedHazard(sector.navHazard(), kPortHazard));
    sector.setPortNumber(kDestroyedPort);
    WriteSector(game, e.sector, sector);

    markDestruction(e.alien);
    portDestroyedNotice(game, e.name, e.sector);
    ++game.tally.portsDestroyed;
}

void DropDefences(Encounter& e) {
    GameSession& game = e.run.game;
    const Settings& settings = e.run.settings;
    SectorRecord& sector = game.sector;
    if (!settings.AllowFighterMineDrop || inRaceNebula(sector)) return;

    if (randomBelow(100) + 1 <= settings.FighterDropOdds) {
        // Random(0) is 0: a ship without fighters still drops one.
        const std::int32_t k = std::min(settings.MaxFightersToDrop, e.ship.fighters());
        // The + 1 shifts the draw from 0..k-1 to 1..k: with k at 50 the drop is 1 to 50 fighters.
        const std::int32_t n = randomBelow(k) + 1;
        writeLine(alienLine(e) + " drops " + countText(n) + " Fighters in this sector...");
        sector.setFighters(n);
        sector.setFightersOwner(e.corpCode);
        sector.setFighterMode(static_cast<std::uint8_t>(settings.DroppedFighterMode));
    }
    if (randomBelow(100) + 1 <= settings.MineDropOdds) {
        const std::int32_t k = std::min<std::int32_t>(settings.MaxMinesToDrop, e.ship.armidMines());
        const std::int32_t n = randomBelow(k) + 1;
        writeLine(alienLine(e) + " drops " + countText(n) + " Armid Mines in this sector...");
        // The limit of 255 keeps n within the byte it is cast to; a larger value would wrap.
        sector.setArmidMines(static_cast<std::uint8_t>(std::min(n, 255)));
        sector.setMinesOwner(e.corpCode);
    }
    WriteSector(game, e.sector, sector);
}

}  // namespace rv
