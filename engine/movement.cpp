#include "movement.h"

#include "frame/checkpoint.h"
#include "frame/console.h"
#include "frame/cp437.h"
#include "frame/random.h"
#include "frame/text.h"
#include "hostfiles/recordindex.h"
#include "hostfiles/sectorfile.h"
#include "hostfiles/shipclass.h"
#include "hostfiles/shipfile.h"
#include "hostfiles/userfile.h"
#include "navigation/course.h"
#include "navigation/lanes.h"
#include "navigation/navigation.h"
#include "race/racenames.h"

#include "encounter.h"
#include "encounterorder.h"

namespace rv {

namespace {

// How many tries a roaming step makes among the sector's warps before it jumps at random.
constexpr int kWarpTries = 50;

int turnsPerWarp(const ShipRecord& ship) { return shipClassEntry(ship.shipClass()).turnsPerWarp; }

// A warp takes the ship's turns per warp from the alien (never below 0); they count as played.
void spendWarpTurns(GameSession& game, const Alien& alien) {
    UserRecord& player = alien.player;
    const std::int32_t before = player.turnsLeft();
    const std::int32_t turns = before - turnsPerWarp(alien.ship);
    player.setTurnsLeft(static_cast<std::int16_t>(turns < 0 ? 0 : turns));
    if (before > player.turnsLeft()) game.tally.turnsPlayed += before - player.turnsLeft();
}

std::int32_t sectorCount(const EngineRun& run) { return run.game.config.sectorCount(); }

bool inUniverse(const EngineRun& run, std::int32_t s) { return s >= 1 && s <= sectorCount(run); }

// FedSpace and the lane sectors are closed to roaming and hunting aliens unless AllowFedSpace.
bool closedToAliens(const EngineRun& run, std::int32_t s) {
    return !run.settings.AllowFedSpace && (isFedSpaceSector(run.game.config, s) || isLaneSector(run.nav, s));
}

// The turn rule a leg tests before every hop.
enum class HopRule {
    WholeCourse,        // turns for the whole course, and a course
    PerHop,             // turns for one warp, and a course
    PerHopUnchecked,    // turns for one warp (the course is known to exist)
};

bool mayTakeHop(const Alien& alien, const CourseState& course, HopRule rule) {
    const int tpw = turnsPerWarp(alien.ship);
    const std::int32_t turns = alien.player.turnsLeft();
    switch (rule) {
    case HopRule::WholeCourse:
        return turns >= tpw * (course.courseLength + 1) && courseFound(course.courseText);
    case HopRule::PerHop:
        return turns >= tpw && courseFound(course.courseText);
    case HopRule::PerHopUnchecked:
        return turns >= tpw;
    }
    return false;
}

enum class LegEnd { Walked, Stopped, Destroyed };

// Walks hops 2 to courseLength + 1 of the course while the rule holds.
LegEnd walkCourse(EngineRun& run, const Alien& alien, const CourseState& course, HopRule rule) {
    for (std::int32_t i = 2; i <= course.courseLength + 1; ++i) {
        betweenRecords();
        if (!mayTakeHop(alien, course, rule)) return LegEnd::Stopped;
        if (WarpTo(run, alien, course.course[static_cast<std::size_t>(i)])) return LegEnd::Destroyed;
    }
    return LegEnd::Walked;
}

CourseState plotFromAlien(EngineRun& run, const Alien& alien, std::int32_t to, int shipClass) {
    return plotCourse(run.nav, run.settings, alien.player.sectorNumber(), to, shipClass);
}

void notEnoughTurnsHome(const Alien& alien) {
    writeLine(progressArrow(2) + lightCyan() + alien.name + green() + " did not have enough turns to get home...");
}

// The leg home after a hunt or after roaming, one warp's turns before every hop.
bool headHome(EngineRun& run, const Alien& alien, int indent) {
    writeLine(progressArrow(indent) + lightCyan() + alien.name + green() + " has " + yellow() +
              decimalText(alien.player.turnsLeft()) + green() + " turns left;  Attempting to get home...");
    const CourseState course = plotFromAlien(run, alien, run.homeSector, alien.ship.shipClass());
    const LegEnd end = walkCourse(run, alien, course, HopRule::PerHop);
    if (end == LegEnd::Stopped) notEnoughTurnsHome(alien);
    return end == LegEnd::Destroyed;
}

// A ship that carries an activated limpet of the alien or of its corporation and is not theirs.
bool isLimpetQuarry(const ShipRecord& ship, const Alien& alien) {
    const std::int16_t limpet = ship.limpetOwner();
    const std::int16_t owner = ship.ownerId();
    return (limpet == alien.number || limpet == alien.corpCode) && owner != alien.number && owner != alien.corpCode &&
           ship.inUse() == 1;
}

enum class HuntEnd { NextShip, HuntOver, Destroyed };

HuntEnd huntQuarry(EngineRun& run, const Alien& alien, std::int32_t j, const ShipRecord& quarry) {
    GameSession& game = run.game;
    const std::int32_t t = quarry.sectorNumber();
    const std::string& name = alien.name;
    writeLine(progressArrow(2) + "Activated Limpet found in Sector " + yellow() + decimalText(t) + green() +
              ", on Ship [" + yellow() + decimalText(j) + green() + "]...");
    if (isFedSpaceSector(game.config, t) && !run.settings.AllowFedSpace) {
        writeLine(progressArrow(4) + "Lucky for him he's hiding in Fedspace, " + lightCyan() + name + green() +
                  " thinks to himself...");
        return HuntEnd::NextShip;
    }
    writeLine(progressArrow(4) + lightCyan() + name + green() + " plots a course to sector " + yellow() +
              decimalText(t) + green() + "...");
    const CourseState course = plotFromAlien(run, alien, t, quarry.shipClass());
    ReadShip(game, alien.player.shipNumber(), alien.ship);
    if (alien.player.turnsLeft() < turnsPerWarp(alien.ship) * (course.courseLength + 1) ||
        !courseFound(course.courseText)) {
        writeLine(progressArrow(2) + lightCyan() + name + green() +
                  " does not have enough turns left to reach sector " + yellow() + decimalText(t) + green() + "...");
        return HuntEnd::NextShip;
    }
    const LegEnd walk = walkCourse(run, alien, course, HopRule::PerHopUnchecked);
    if (walk == LegEnd::Destroyed) return HuntEnd::Destroyed;
    if (walk == LegEnd::Stopped) writeLine(progressArrow(4) + "not enough turns to complete this warp...");
    if (alien.player.turnsLeft() < 1) return HuntEnd::HuntOver;
    return headHome(run, alien, 0) ? HuntEnd::Destroyed : HuntEnd::NextShip;
}

// A jump to a random sector of the universe other than the alien's own that it may enter;
// 0 when there is none, which would make the draw below spin for ever.
std::int32_t randomJump(const EngineRun& run, std::int32_t here) {
    const std::int32_t count = sectorCount(run);
    bool anyOpen = false;
    for (std::int32_t s = 1; s <= count && !anyOpen; ++s) anyOpen = s != here && !closedToAliens(run, s);
    if (!anyOpen) return 0;
    std::int32_t t = 0;
    do {
        t = randomBelow(count) + 1;
        if (closedToAliens(run, t)) t = 0;
    } while (!inUniverse(run, t));
    return t;
}

}  // namespace

bool WarpTo(EngineRun& run, const Alien& alien, std::int32_t s) {
    GameSession& game = run.game;
    UserRecord& player = alien.player;
    player.setSectorNumber(static_cast<std::int16_t>(s));
    MarkSectorExplored(game.config, s, player);
    ReadShip(game, player.shipNumber(), alien.ship);
    alien.ship.setSectorNumber(static_cast<std::int16_t>(s));
    WriteShip(game, player.shipNumber(), alien.ship);
    spendWarpTurns(game, alien);
    WriteUser(game, alien.number, player);
    writeLine(progressArrow(4) + lightCyan() + alien.name + green() + " warps to sector " + yellow() +
              decimalText(s) + green() + ", " + lightBlue() + decimalText(player.turnsLeft()) + green() +
              " turns left...");
    return ResolveEncounters(run, s, alien);
}

bool ReturnHome(EngineRun& run, const Alien& alien) {
    const CourseState course = plotFromAlien(run, alien, run.homeSector, alien.ship.shipClass());
    const LegEnd end = walkCourse(run, alien, course, HopRule::WholeCourse);
    if (end == LegEnd::Stopped) notEnoughTurnsHome(alien);
    return end == LegEnd::Destroyed;
}

bool HuntLimpets(EngineRun& run, const Alien& alien) {
    GameSession& game = run.game;
    writeLine(green() + kArrow + " Scanning for Activated Limpets belonging to " + lightCyan() +
              kRaceCorporationName);
    // The ships that carry a limpet of the alien or of its corporation, in record order.
    auto nextQuarry = [&](std::int32_t after) {
        return earlierRecord(nextShipWithLimpetOf(game, alien.number, after),
                             nextShipWithLimpetOf(game, alien.corpCode, after));
    };
    ShipRecord quarry;
    for (std::int32_t j = nextQuarry(0); j != 0; j = nextQuarry(j)) {
        betweenRecords();
        ReadShip(game, j, quarry);
        if (!isLimpetQuarry(quarry, alien)) continue;
        // A quarry recorded outside the universe cannot be reached: it is passed over.
        if (!inUniverse(run, quarry.sectorNumber())) continue;
        const HuntEnd end = huntQuarry(run, alien, j, quarry);
        if (end == HuntEnd::Destroyed) return true;
        if (end == HuntEnd::HuntOver) return false;
    }
    return false;
}

bool Roam(EngineRun& run, const Alien& alien) {
    const UserRecord& player = alien.player;
    writeLine(green() + kArrow + " " + lightCyan() + alien.name + green() + " goes hunting...");
    const int tpw = turnsPerWarp(alien.ship);
    const std::int32_t steps = roamingSteps(player.turnsLeft(), alien.ship.shipClass());
    for (std::int32_t i = 1; i <= steps; ++i) {
        if (tpw > player.turnsLeft()) continue;
        betweenRecords();
        // Boxed in with nowhere to jump: the alien's roaming ends for the day where it stands.
        if (SelectWarp(run, alien) == 0) return false;
        if (ResolveEncounters(run, player.sectorNumber(), alien)) return true;
    }
    if (player.turnsLeft() > 0 && player.sectorNumber() != run.homeSector) return headHome(run, alien, 2);
    return false;
}

std::int32_t SelectWarp(EngineRun& run, const Alien& alien) {
    GameSession& game = run.game;
    UserRecord& player = alien.player;
    const std::int32_t here = player.sectorNumber();
    ReadSector(game, here, game.sector);
    writeLine(progressArrow(2) + lightCyan() + alien.name + green() + " selects a warp: ", false);
    for (int slot = 1; slot <= kWarpSlots; ++slot) {
        const std::int32_t w = game.sector.warp(slot);
        if (w == 0) continue;
        if (IsSectorExplored(game.config, w, player))
            writeLine(" " + yellow() + decimalText(w), false);
        else
            writeLine(" " + lightRed() + "(" + decimalText(w) + ")", false);
    }
    writeLine("");

    std::int32_t t = 0;
    while (!inUniverse(run, t) || t == here) {
        t = PickNextWarp(run, alien);
        if (t == 0) return 0;
    }
    player.setSectorNumber(static_cast<std::int16_t>(t));
    MarkSectorExplored(game.config, t, player);
    spendWarpTurns(game, alien);
    WriteUser(game, alien.number, player);
    alien.ship.setSectorNumber(static_cast<std::int16_t>(t));
    WriteShip(game, player.shipNumber(), alien.ship);
    writeLine(progressArrow(4) + lightCyan() + alien.name + green() + " warps to sector " + yellow() + decimalText(t) +
              green() + ", " + lightBlue() + decimalText(player.turnsLeft()) + green() + " turns left...");
    return t;
}

std::int32_t PickNextWarp(EngineRun& run, const Alien& alien) {
    const GameSession& game = run.game;
    const SectorRecord& sector = game.sector;
    const std::int32_t here = alien.player.sectorNumber();
    // A warp back into the alien's own sector or out of the universe is never taken: a lone
    // warp like that leaves the alien boxed in.
    auto leadsOut = [&](std::int32_t t) { return inUniverse(run, t) && t != here; };

    int tries = 0;
    std::int32_t t = 0;
    do {
        betweenRecords();
        int k = 0;
        for (int slot = 1; slot <= kWarpSlots; ++slot)
            if (sector.warp(slot) != 0) ++k;
        ++tries;
        if (k == 1) {
            t = sector.warp(1);
            if (!leadsOut(t)) t = 0;
        } else {
            t = sector.warp(randomBelow(k) + 1);
            if (!leadsOut(t) || IsSectorExplored(game.config, t, alien.player) || closedToAliens(run, t)) t = 0;
        }
    } while (t <= 0 && tries <= kWarpTries);
    if (tries > kWarpTries) return randomJump(run, here);
    return t;
}

}  // namespace rv
