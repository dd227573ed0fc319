#include "engine/planetactions.h"

#include <algorithm>
#include <string>

#include "engine/encounterlines.h"
#include "engine/notices.h"
#include "engine/racenames.h"
#include "frame/console.h"
#include "frame/random.h"
#include "frame/text.h"
#include "hostfiles/planetfile.h"
#include "hostfiles/sectorfile.h"

namespace rv {

namespace {

constexpr std::int16_t kDestroyedPort = -2;
constexpr int kPortHazard = 25;
constexpr int kPlanetHazard = 20;
constexpr std::int32_t kAlignmentLoss = 50;
constexpr std::int32_t kExperienceGain = 25;

// The price of destroying a port or a planet: alignment lost, experience gained, each kept
// inside its field.
void markDestruction(UserRecord& alien) {
    alien.setAlignment(fieldValue<std::int32_t>(std::int64_t{alien.alignment()} - kAlignmentLoss));
    alien.setExperience(fieldValue<std::int32_t>(std::int64_t{alien.experience()} + kExperienceGain));
}

}  // namespace

void DestroyPort(Encounter& e) {
    GameSession& game = e.run.game;
    const Settings& settings = e.run.settings;
    SectorRecord& sector = game.sector;
    const std::int32_t q = sector.portNumber();
    if (q <= 0 || q > game.config.portCount() || inRaceNebula(sector) || !settings.AllowPortDestruction) return;

    ReadPort(game, q, game.port);
    const int r = randomBelow(100) + 1;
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

void ClaimPlanet(Encounter& e, PlanetRecord& planet, std::int32_t p) {
    GameSession& game = e.run.game;
    writeLine(alienLine(e) + lightRed() + " Claims " + green() + "ownership of planet " + planetText(planet.name()) +
              recordTag(p) + "...");
    planetCapturedNotice(game, e.name, planet.name(), planet.ownerId());
    planet.setOwnerId(e.corpCode);
    WritePlanet(game, p, planet);
    ++game.tally.planetsTaken;
    writeLine(alienLine(e) + lightRed() + " Captured " + green() + " planet " + planetText(planet.name()) + recordTag(p) +
              "; returning to home sector...");
}

void DestroyPlanet(Encounter& e, PlanetRecord& planet, std::int32_t p) {
    GameSession& game = e.run.game;
    writeLine(alienLine(e) + lightRed() + " Destroys " + green() + "planet " + planetText(planet.name()) + recordTag(p) +
              "...");
    atomicDetonatorNotice(game, e.name, planet.name(), planet.ownerId());

    // The planet lies in the sector entered: its sector number is the encounter's.
    game.sector.setNavHazard(raisedHazard(game.sector.navHazard(), kPlanetHazard));
    WriteSector(game, e.sector, game.sector);

    planet.setInUse(0);
    WritePlanet(game, p, planet);
    markDestruction(e.alien);
    writeLine(alienLine(e) + lightRed() + " Destroyed " + green() + " planet " + planetText(planet.name()) + recordTag(p) +
              "; returning to home Sector...");
}

void DropDefences(Encounter& e) {
    GameSession& game = e.run.game;
    const Settings& settings = e.run.settings;
    SectorRecord& sector = game.sector;
    if (!settings.AllowFighterMineDrop || inRaceNebula(sector)) return;

    if (randomBelow(100) + 1 <= settings.FighterDropOdds) {
        // Random(0) is 0: a ship without fighters still drops one.
        const std::int32_t k = std::min(settings.MaxFightersToDrop, e.ship.fighters());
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
        sector.setArmidMines(static_cast<std::uint8_t>(std::min(n, 255)));
        sector.setMinesOwner(e.corpCode);
    }
    WriteSector(game, e.sector, sector);
}

}  // namespace rv
