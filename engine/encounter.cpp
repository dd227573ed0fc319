// The encounter's state, the alien's strength, the hit it takes and its death, and the pieces
// of the progress lines.
#include "encounter.h"

#include <cmath>
#include <cstdio>

#include "frame/checkpoint.h"
#include "frame/console.h"
#include "frame/cp437.h"
#include "frame/portable.h"
#include "frame/text.h"
#include "hostfiles/config.h"
#include "hostfiles/planetfile.h"
#include "hostfiles/recordindex.h"
#include "hostfiles/sectorfile.h"
#include "hostfiles/shipclass.h"
#include "hostfiles/shipfile.h"
#include "hostfiles/userfile.h"
#include "settings/settings.h"

namespace rv {

namespace {

// The largest value the navHazard byte can hold; raisedHazard stops there.
constexpr int kMaxHazard = 255;
constexpr std::int32_t kAlignmentLoss = 50;
constexpr std::int32_t kExperienceGain = 25;

// The combat odds of the ship classes are decimals of at most three places (1.1, 0.6 ...).
// Worked in thousandths, the products are exact: 15 fighters at 1.1 are 16.5, not the
// 16.500000000000004 of binary floating point, and 1 fighter and 9 shields at 0.6 are 6, not
// 5.999999999999999.
constexpr std::int64_t kOddsScale = 1000;

// (fighters + shields) x odds in thousandths.
std::int64_t atOdds(std::int64_t fighters, std::int64_t shields, double odds) {
    // The odds become a whole number of thousandths before they are multiplied, so 1.1 is 1100 and
    // 16 units give exactly 17600. A fourth decimal place would be rounded away.
    return (fighters + shields) * std::llround(odds * static_cast<double>(kOddsScale));
}

}  // namespace

std::string progressArrow(int indent) {
    return green() + std::string(static_cast<std::size_t>(indent), ' ') + kArrow + " ";
}

std::string alienText(const Encounter& e) { return lightCyan() + e.name + green(); }

std::string alienLine(const Encounter& e) { return progressArrow(6) + alienText(e); }

std::string amountText(std::int64_t v) { return yellow() + insertThousands(std::to_string(v)) + green(); }

std::string countText(std::int64_t v) { return yellow() + std::to_string(v) + green(); }

std::string recordTag(std::int64_t n) { return ", [" + countText(n) + "]"; }

std::string planetText(const std::string& name) { return magenta() + trimRight(name) + green(); }

std::string planetName(const PlanetRecord& planet) { return planetText(planet.name()); }

std::string sectorText(std::int32_t s) { return yellow() + decimalText(s) + green(); }

std::int16_t deathDelayedDay(const ConfigRecord& config) {
    // The sum is made in 64 bits and held at 32767 at most, so a late day with a long delay cannot
    // wrap to a negative day.
    return fieldValue<std::int16_t>(std::int64_t{config.currentDay()} + config.deathDelayDays());
}

Encounter startEncounter(EngineRun& run, std::int32_t s, const Alien& alien) {
    // alien and ship are bound as references, so what a stage sets through them changes the
    // Alien's own records. strength starts at 0 and means nothing until computeStrength has run.
    return Encounter{.run = run,
                     .sector = s,
                     .alienNo = alien.number,
                     .alien = alien.player,
                     .ship = alien.ship,
                     .shipNumber = alien.player.shipNumber(),
                     .corpCode = alien.corpCode,
                     .name = alien.name};
}

// Code 0 counts as an enemy as well, unless one of the two codes is itself 0, so the mine and
// fighter stages first check that there is something to own.
bool isEnemy(const Encounter& e, std::int32_t owner) { return owner != e.alienNo && owner != e.corpCode; }

void forEachSectorPlanet(Encounter& e, const std::function<void(PlanetRecord&, std::int32_t)>& visit) {
    GameSession& game = e.run.game;
    std::int32_t p = 0, last = 0;
    // goesOn() is asked before each search, so a visit that destroys the alien ends the scan at
    // once. The buffer then still holds that planet, and finishPlanetScan is left out.
    while (e.goesOn() && (p = nextPlanetInSector(game, e.sector, p)) != 0) {
        betweenRecords();
        ReadPlanet(game, p, game.planet);
        last = p;
        visit(game.planet, p);
    }
    if (e.goesOn()) finishPlanetScan(game, last);
}

std::int64_t strength(std::int64_t fighters, std::int64_t shields, double odds) {
    const std::int64_t x = atOdds(fighters, shields, odds);
    // Rounds down, also below zero, where plain division would round toward 0: -1500 gives -2 and
    // leaves a fraction of 500. The fraction is thus 0 to 999 for either sign.
    const std::int64_t below = x >= 0 ? x / kOddsScale : -((-x + kOddsScale - 1) / kOddsScale);
    const std::int64_t fraction = x - below * kOddsScale;
    if (fraction > kOddsScale / 2) return below + 1;
    if (fraction < kOddsScale / 2) return below;
    // An exact half goes to the even neighbour: 16500 becomes 16, 17500 becomes 18.
    return below % 2 == 0 ? below : below + 1;
}

std::int64_t gunDamage(std::int64_t fighters, std::int64_t shields, double odds) {
    return atOdds(fighters, shields, odds) / kOddsScale;
}

void takeHit(Encounter& e, std::int64_t d) {
    e.strength -= d;
    if (d <= 0) return;
    // Fighters and shields each lose the whole of d; it is not shared out. A hit of 50 on 100
    // fighters and 30 shields leaves 50 and 0.
    e.ship.setFighters(lessNotBelowZero<std::int32_t>(e.ship.fighters(), d));
    e.ship.setShields(lessNotBelowZero<std::int32_t>(e.ship.shields(), d));
}

void DestroyAlien(Encounter& e, std::int16_t killer) {
    GameSession& game = e.run.game;
    UserRecord& alien = e.alien;
    // Saved before the player record's ship number is cleared, because the ship's record is still
    // to be written under it.
    const std::int16_t oldShip = alien.shipNumber();
    alien.setLastOnDay(deathDelayedDay(game.config));
    alien.setTurnsLeft(0);
    alien.setTimesKilled(fieldValue<std::uint8_t>(std::int64_t{alien.timesKilled()} + 1));
    alien.setKilledBy(killer);
    alien.setSectorNumber(0);
    alien.setShipNumber(0);
    WriteUser(game, e.alienNo, alien);

    // Class 0 in sector 0: the record is free. An alien without a ship frees nothing.
    e.ship.setShipClass(0);
    e.ship.setUnnamed113(0);
    e.ship.setSectorNumber(0);
    if (oldShip > 0) WriteShip(game, oldShip, e.ship);

    // game.sector must still hold the encounter's sector here, since the whole buffer is written
    // to that record.
    game.sector.setNavHazard(raisedHazard(game.sector.navHazard()));
    WriteSector(game, e.sector, game.sector);

    writeLine(red() + "  " + kArrow + " Damage exceeded strength; " + lightCyan() + e.name + red() +
              " is out of the game for " + lightRed() + std::to_string(game.config.deathDelayDays()) + red() +
              " days...");
    // From here goesOn() is false, which stops a running planet scan and the stages that would
    // follow.
    e.destroyed = true;
    ++game.tally.raceDeaths;
}

void PlaySweep(const Settings& settings, [[maybe_unused]] int pitch, int sweeps) {
    // No speaker to sweep through the tones: the terminal's bell stands for each sweep.
    if (!settings.EnableSound || !isTerminal(stdout)) return;
    for (int i = 0; i < sweeps; ++i) std::fputc('\a', stdout);
    std::fflush(stdout);
}

std::uint8_t raisedHazard(std::uint8_t h, int by) {
    return static_cast<std::uint8_t>(std::clamp(int{h} + by, 0, kMaxHazard));
}

void markDestruction(UserRecord& alien) {
    // Only the record in memory changes; the caller has to see that it is written.
    alien.setAlignment(fieldValue<std::int32_t>(std::int64_t{alien.alignment()} - kAlignmentLoss));
    alien.setExperience(fieldValue<std::int32_t>(std::int64_t{alien.experience()} + kExperienceGain));
}

}  // namespace rv
