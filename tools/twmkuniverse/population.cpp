/*
 * Turns the requested counts into port, user, ship, planet and corporation records and strews
 * fighters, mines and limpets over the universe. Both entry points need the configuration set and
 * the sector records sized beforehand. populateUniverse first deals out record numbers, then links
 * players to ships and corporations by those numbers, and only then makes the records; steps that
 * quote an alias or corporation name come after the step that makes it. All draws share one random
 * generator, so an added, dropped or moved draw changes what follows for the same seed.
 */
#include "population.h"

#include <algorithm>
#include <string>

#include "frame/random.h"
#include "hostfiles/corpfile.h"
#include "hostfiles/ownercode.h"
#include "hostfiles/planetfile.h"
#include "hostfiles/shipclass.h"
#include "hostfiles/shipfile.h"
#include "hostfiles/userfile.h"
#include "names.h"

namespace rv {

namespace {

// The record numbers of one file: those in use, the emptied ones between them, and the count.
struct RecordPlan {
    std::vector<std::int32_t> used;
    std::vector<std::int32_t> emptied;
    // Counts the never used records at the end too, but not record 0.
    std::int32_t count = 0;
};

// `used` records from record 1 on with one emptied record for about every eight in use
// among them (as many as `free` allows), then the rest of the free records, never used.
RecordPlan planRecords(int used, int free) {
    // For 24 used and 20 free, 24 / 8 gives 3 emptied records somewhere in 1 to 27, and 28 to 44
    // stay never used. Below 8 used records there are none.
    const int emptied = std::min(free, used / 8);
    std::vector<bool> isEmptied(static_cast<std::size_t>(used + emptied), false);
    // The marks start bunched at the front and the shuffle below spreads them. It swaps by hand
    // because vector<bool> gives out proxy objects, not bool references that std::swap could take.
    std::fill(isEmptied.begin(), isEmptied.begin() + emptied, true);
    for (std::size_t i = isEmptied.size(); i > 1; --i) {
        const auto k = static_cast<std::size_t>(randomBelow(static_cast<std::int32_t>(i)));
        const bool t = isEmptied[i - 1];
        isEmptied[i - 1] = isEmptied[k];
        isEmptied[k] = t;
    }
    RecordPlan plan;
    // Position i stands for record i + 1, so both lists come out in ascending order.
    for (std::size_t i = 0; i < isEmptied.size(); ++i)
        (isEmptied[i] ? plan.emptied : plan.used).push_back(static_cast<std::int32_t>(i) + 1);
    plan.count = used + free;
    return plan;
}

template <typename Record>
void sizeFile(std::vector<Record>& records, const RecordPlan& plan) {
    // One element more than the count, so that a record number is its own index; records that get
    // nothing later stay as Record{} made them.
    records.assign(static_cast<std::size_t>(plan.count) + 1, Record{});
}

template <typename T>
void shuffle(std::vector<T>& v) {
    // Fisher-Yates from the back: each place gets a random element from those not yet settled, its
    // own included. An empty or one-element vector draws nothing.
    for (std::size_t i = v.size(); i > 1; --i)
        std::swap(v[i - 1], v[static_cast<std::size_t>(randomBelow(static_cast<std::int32_t>(i)))]);
}

std::string randomTimeText() {
    auto two = [](int v) { return std::string(1, static_cast<char>('0' + v / 10)) + static_cast<char>('0' + v % 10); };
    return two(randomBetween(1, 12)) + ":" + two(randomBelow(60)) + ":" + two(randomBelow(60)) +
           (randomBelow(2) == 0 ? " AM" : " PM");
}

// A day of the game before today, not before its first.
std::int16_t earlierDay(const ConfigRecord& c) {
    // Both ends are included, so the current day itself can come up too.
    return static_cast<std::int16_t>(randomBetween(c.startDay(), c.currentDay()));
}

// --- corporations -----------------------------------------------------------------------

CorpRecord makeCorp(const std::string& name, const std::string& ceo, const ConfigRecord& c) {
    CorpRecord r;
    r.setName(name);
    r.setCeoName(ceo);
    r.setCreatedDate(dateTextOfDay(earlierDay(c)));
    r.setPassword(randomPassword());
    return r;
}

// --- players and ships -------------------------------------------------------------------

struct Player {
    std::int32_t record = 0;
    std::int32_t ship = 0;
    // 0 means no corporation; otherwise the record number in u.corps.
    std::int32_t corp = 0;
    std::int16_t sector = 0;
    // Empty until populateUniverse has made the user record; corporations, planets and beacons
    // read it afterwards.
    std::string alias;
};

// Most ships are of the common trading and fighting classes; now and then an escape pod.
int randomShipClass() {
    if (randomBelow(100) < 3) return 0;
    // A second draw, made only for the 97 in 100 that got past the first. Class 1 comes up more
    // often than this quarter, because the even draw below includes it as well.
    if (randomBelow(100) < 25) return 1;
    return randomBetween(1, kShipClassCount - 1);
}

ShipRecord makeShip(const std::string& name, int shipClass, std::int16_t sector, std::int16_t owner, const ConfigRecord& c) {
    const ShipClass& k = shipClassEntry(shipClass);
    ShipRecord r;
    r.setName(name);
    r.setCreatedStamp(dateTextOfDay(earlierDay(c)) + " " + randomTimeText());
    r.setPassword(randomPassword());
    r.setInUse(1);
    r.setShields(randomBetween(k.maxShields / 4, k.maxShields));
    r.setFighters(randomBetween(0, k.maxFighters));
    // The hold counts are written as single bytes, so a larger class is capped at 255 before the
    // cargo is shared out.
    const int holds = std::min<int>(k.holds, 255);
    // Each cargo is drawn from the holds the earlier ones left, and the empty holds take the rest,
    // so the four sum to `holds`. With 20 holds and 12 of fuel, organics can have 0 to 8; with 5
    // of those, equipment 0 to 3; if that is 1, 2 stay empty.
    const int fuel = randomBetween(0, holds);
    const int organics = randomBetween(0, holds - fuel);
    const int equipment = randomBetween(0, holds - fuel - organics);
    r.setHolds(static_cast<std::uint8_t>(holds));
    r.setFuelOreHolds(static_cast<std::uint8_t>(fuel));
    r.setOrganicsHolds(static_cast<std::uint8_t>(organics));
    r.setEquipmentHolds(static_cast<std::uint8_t>(equipment));
    r.setEmptyHolds(static_cast<std::uint8_t>(holds - fuel - organics - equipment));
    r.setSectorNumber(sector);
    r.setOwnerId(owner);
    r.setShipClass(static_cast<std::uint8_t>(shipClass));
    r.setUnnamed114(k.hostFlag114);
    r.setCloaked(randomBelow(100) < 8 ? 1 : 0);
    r.setScannerType(static_cast<std::uint8_t>(k.scannerFlag != 0 ? 2 : randomBelow(2)));
    r.setUnnamed118(k.hostValue118);
    const int mines = std::min<int>(k.maxMines, 255);
    r.setArmidMines(static_cast<std::uint8_t>(randomBetween(0, mines)));
    r.setLimpetMines(static_cast<std::uint8_t>(randomBetween(0, mines / 2)));
    r.setKills(static_cast<std::int16_t>(randomBelow(16)));
    r.setUnnamed129(k.hostValue129);
    r.setPhotons(static_cast<std::uint8_t>(randomBetween(0, k.maxPhotons)));
    r.setCorbomite(static_cast<std::int16_t>(randomBelow(51)));
    r.setMineDisruptors(static_cast<std::int16_t>(randomBelow(4)));
    r.setUnnamed140(k.hostFlag140);
    return r;
}

// The ship, corporation and sector in `p` must be settled first, because they are copied into the
// record; `p.alias` is not read, as the alias comes from `nameIndex`.
UserRecord makePlayer(int nameIndex, const Player& p, const ConfigRecord& c) {
    UserRecord u;
    u.setRealName(playerRealName(randomBelow(576)));
    u.setAlias(playerAlias(nameIndex));
    // Today or one of the 7 days before, held at the first day when the game is younger than that.
    u.setLastOnDay(static_cast<std::int16_t>(std::max<int>(c.startDay(), c.currentDay() - randomBelow(8))));
    u.setKilledBy(0);
    u.setTurnsLeft(static_cast<std::int16_t>(randomBelow(c.gameTurnsPerDay() + 1)));
    // FedSpace, the special sectors, where the player is and a tenth of the rest explored.
    for (int s = 1; s <= kFedSpaceLast; ++s) MarkSectorExplored(c, s, u);
    for (std::int16_t s : {c.specialSector1(), c.specialSector2(), c.specialSector3(), p.sector}) MarkSectorExplored(c, s, u);
    for (int s = kFedSpaceLast + 1; s <= c.sectorCount(); ++s)
        if (randomBelow(10) == 0) MarkSectorExplored(c, s, u);
    u.setCredits(static_cast<double>(randomBetween(500, 2000000)));
    // The values the game gives every player it creates.
    u.setUnnamed1397({1, 1, 1, 0});
    u.setUnnamed1408(p.sector);
    u.setUnnamed1420(145);
    u.setUnnamed1424(17232);
    u.setSectorNumber(p.sector);
    u.setTimesKilled(static_cast<std::uint8_t>(randomBelow(4)));
    u.setCorpNumber(static_cast<std::uint8_t>(p.corp));
    u.setInUse(1);
    u.setAlignment(randomBetween(-1500, 1500));
    u.setExperience(randomBetween(0, 40000));
    u.setShipNumber(static_cast<std::int16_t>(p.ship));
    return u;
}

// Where a player is: FedSpace for many, anywhere else for the rest.
std::int16_t playerSector(const ConfigRecord& c) {
    if (randomBelow(100) < 35) return static_cast<std::int16_t>(randomBetween(1, kFedSpaceLast));
    return static_cast<std::int16_t>(randomBetween(kFedSpaceLast + 1, c.sectorCount()));
}

// Each corporation has a chief executive and up to the member limit; the others fly alone.
std::vector<Player> planPlayers(const UniverseOptions& o, const RecordPlan& users, const RecordPlan& ships,
                                const RecordPlan& corps, const ConfigRecord& c) {
    // Needs at least as many used ship records as players: player i takes the i-th used ship, and
    // the ships after those are left over as spares.
    std::vector<Player> players(static_cast<std::size_t>(o.players));
    for (std::size_t i = 0; i < players.size(); ++i) {
        players[i].record = users.used[i];
        players[i].ship = ships.used[i];
        players[i].sector = playerSector(c);
    }
    std::vector<std::size_t> order(players.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    shuffle(order);
    std::size_t next = 0;
    for (std::size_t k = 0; k < corps.used.size(); ++k) {
        const int corpsLeft = static_cast<int>(corps.used.size() - k);
        // Keeps one player back for each corporation still to come, so that none ends up without a
        // member. With 6 players and 5 corporations the first may take 6 - 4 = 2 at most. This
        // needs at least as many players as corporations.
        const int room = static_cast<int>(order.size() - next) - (corpsLeft - 1);
        const int members = randomBetween(1, std::min(kMaxCorpMembers, room));
        // `next` runs on across corporations, so nobody joins two; players it does not reach keep
        // corp 0.
        for (int m = 0; m < members; ++m) players[order[next++]].corp = corps.used[k];
    }
    return players;
}

// --- planets -----------------------------------------------------------------------------

PlanetRecord makePlanet(const std::string& name, const std::string& creator, std::int16_t sector, std::int16_t owner,
                        const ConfigRecord& c) {
    PlanetRecord r;
    r.setName(name);
    r.setCreatorName(creator);
    const std::int16_t made = earlierDay(c);
    r.setCreatedDay(made);
    r.setLastUpdateDay(static_cast<std::int16_t>(randomBetween(made, c.currentDay())));
    r.setFuelOreColonists(randomBetween(0, 30000));
    r.setOrganicsColonists(randomBetween(0, 30000));
    r.setEquipmentColonists(randomBetween(0, 30000));
    r.setFuelOre(randomBetween(0, 50000));
    r.setOrganics(randomBetween(0, 50000));
    r.setEquipment(randomBetween(0, 50000));
    // The level decides what else the planet may have: credits from 1, a military reaction from 2,
    // cannon settings from 3, shields from 5, the interdictor only at 6. Below that the field is 0
    // and no draw is made for it.
    const int level = randomBelow(100) < 40 ? 0 : randomBetween(1, 6);
    r.setMilitaryReaction(static_cast<std::uint8_t>(level >= 2 ? randomBelow(101) : 0));
    r.setQCannonAtmosphere(static_cast<std::uint8_t>(level >= 3 ? randomBelow(101) : 0));
    r.setQCannonSector(static_cast<std::uint8_t>(level >= 3 ? randomBelow(101) : 0));
    r.setPlanetClass(static_cast<std::uint8_t>(randomBelow(7)));
    r.setFighters(randomBetween(0, 20000));
    r.setCitadelLevel(static_cast<std::uint8_t>(level));
    r.setSectorNumber(sector);
    r.setInUse(1);
    r.setCitadelBuildDays(static_cast<std::int16_t>(level < 6 && randomBelow(100) < 15 ? randomBetween(1, 5) : 0));
    r.setOwnerId(owner);
    r.setShields(static_cast<std::uint16_t>(level >= 5 ? randomBetween(0, 20000) : 0));
    r.setCitadelCredits(level >= 1 ? static_cast<double>(randomBetween(0, 5000000)) : 0.0);
    r.setInterdictorOn(static_cast<std::uint8_t>(level == 6 && randomBelow(2) == 0 ? 1 : 0));
    return r;
}

// The sectors of the planets: one in each nebula that holds one, up to two in the nebulae
// that may hold a few, the rest in open space, at most the game's limit in one sector.
std::vector<std::int16_t> planetSectors(const Universe& u, const SectorFlags& flags, const NebulaMap& nebulae, int planets) {
    // May come back shorter than `planets` when the open sectors fill up, so the caller must go by
    // its size. A sector is listed once for each planet in it.
    std::vector<std::int16_t> sectors;
    std::vector<int> inSector(static_cast<std::size_t>(u.config.sectorCount()) + 1, 0);
    auto place = [&](std::int16_t s) {
        sectors.push_back(s);
        ++inSector[static_cast<std::size_t>(s)];
    };
    for (const Nebula& n : nebulae.nebulae)
        if (n.kind == NebulaKind::OnePlanet && static_cast<int>(sectors.size()) < planets)
            place(n.sectors[static_cast<std::size_t>(randomBelow(static_cast<std::int32_t>(n.sectors.size())))]);
    for (const Nebula& n : nebulae.nebulae) {
        if (n.kind != NebulaKind::FewPlanets) continue;
        // 0, 1 or 2 planets, each in a sector drawn afresh, so both can share one; that stays
        // below the limit of 5, which is not tested here.
        for (int k = randomBelow(3); k > 0 && static_cast<int>(sectors.size()) < planets; --k)
            place(n.sectors[static_cast<std::size_t>(randomBelow(static_cast<std::int32_t>(n.sectors.size())))]);
    }
    std::vector<std::int16_t> open;
    for (std::size_t s = kFedSpaceLast + 1; s < inSector.size(); ++s)
        if (!flags.fedSpace[s] && nebulae.nebulaOf[s] < 0) open.push_back(static_cast<std::int16_t>(s));
    while (static_cast<int>(sectors.size()) < planets && !open.empty()) {
        const auto k = static_cast<std::size_t>(randomBelow(static_cast<std::int32_t>(open.size())));
        const std::int16_t s = open[k];
        // Planets come in groups of 1 to 3, cut short by the total or by the sector's limit: a
        // sector with 4 takes 1 more even when 3 were drawn.
        for (int n = randomBetween(1, 3); n > 0 && static_cast<int>(sectors.size()) < planets &&
                                          inSector[static_cast<std::size_t>(s)] < kMaxPlanetsPerSector;
             --n)
            place(s);
        // A full sector is overwritten by the last one and drops off the list. Hence each sector
        // still listed has room, each turn of the outer loop places at least one planet, and the
        // loop ends.
        if (inSector[static_cast<std::size_t>(s)] >= kMaxPlanetsPerSector) {
            open[k] = open.back();
            open.pop_back();
        }
    }
    return sectors;
}

// --- sector defences ---------------------------------------------------------------------

// A player's record number, or now and then the code of a player's corporation.
std::int16_t randomOwner(const std::vector<Player>& players) {
    const Player& p = players[static_cast<std::size_t>(randomBelow(static_cast<std::int32_t>(players.size())))];
    if (p.corp != 0 && randomBelow(100) < 30) return corporationOwnerCode(p.corp);
    return static_cast<std::int16_t>(p.record);
}

std::string ownerName(const Universe& u, const std::vector<Player>& players, std::int16_t owner) {
    // Reverses the corporation code: -13 gives 13 - 10 = record 3. The corporation records must be
    // filled by then for the name to be there.
    if (owner < 0) return u.corps[static_cast<std::size_t>(-owner - 10)].name();
    for (const Player& p : players)
        if (p.record == owner) return p.alias;
    return {};
}

// Fighters and mines in open space, never in FedSpace (the Federation removes them) nor in a
// nebula; some owners leave a beacon beside their fighters. A few of each, however small the
// universe.
void placeDefences(Universe& u, const SectorFlags& flags, const NebulaMap& nebulae, const std::vector<Player>& players) {
    // randomOwner needs at least one player to pick from.
    if (players.empty()) return;
    std::vector<std::size_t> open;
    for (std::size_t s = kFedSpaceLast + 1; s < u.sectors.size(); ++s)
        if (!flags.fedSpace[s] && nebulae.nebulaOf[s] < 0) open.push_back(s);
    // One open sector in 25 for fighters and one in 40 for mines, at least 3, but no more than
    // there are. 100 open sectors give 4 with fighters, while 100 / 40 = 2 is raised to 3 with
    // mines.
    const std::size_t fighterSectors = std::min(open.size(), std::max<std::size_t>(3, open.size() / 25));
    const std::size_t mineSectors = std::min(open.size(), std::max<std::size_t>(3, open.size() / 40));
    // Taking the front of a shuffled list gives different sectors without a test for repeats. The
    // list is shuffled again before mines and hazards, so these may share a sector with fighters,
    // and mines there can have another owner.
    shuffle(open);
    for (std::size_t i = 0; i < fighterSectors; ++i) {
        SectorRecord& sector = u.sectors[open[i]];
        const std::int16_t owner = randomOwner(players);
        sector.setFighters(randomBelow(10) == 0 ? randomBetween(10000, 200000) : randomBetween(1, 3000));
        sector.setFightersOwner(owner);
        sector.setFighterMode(static_cast<std::uint8_t>(randomBelow(3)));
        if (randomBelow(3) == 0) sector.setBeacon("Property of " + ownerName(u, players, owner));
    }
    shuffle(open);
    for (std::size_t i = 0; i < mineSectors; ++i) {
        SectorRecord& sector = u.sectors[open[i]];
        sector.setArmidMines(static_cast<std::uint8_t>(randomBetween(1, 250)));
        sector.setLimpetMines(static_cast<std::uint8_t>(randomBelow(21)));
        sector.setMinesOwner(randomOwner(players));
    }
    shuffle(open);
    // No minimum here: fewer than 60 open sectors get no hazard at all, 1000 get 16.
    for (std::size_t i = 0; i < open.size() / 60; ++i) u.sectors[open[i]].setNavHazard(static_cast<std::uint8_t>(randomBetween(1, 30)));
}

// A limpet mine of another player (or of a corporation) on some ships: one in eight, at
// least two when there are ships of different owners.
void attachLimpets(Universe& u, const std::vector<Player>& players, const std::vector<std::int32_t>& shipRecords) {
    if (players.size() < 2 || shipRecords.empty()) return;
    const std::size_t wanted = std::max<std::size_t>(2, shipRecords.size() / 8);
    // Draws can hit ships that do not qualify, so tries are capped at 20 for each limpet wanted
    // (60 for 3); the loop may then end with fewer limpets.
    for (std::size_t n = 0, tries = 0; n < wanted && tries < wanted * 20; ++tries) {
        ShipRecord& ship = u.ships[static_cast<std::size_t>(shipRecords[static_cast<std::size_t>(randomBelow(static_cast<std::int32_t>(shipRecords.size())))])];
        const std::int16_t owner = randomOwner(players);
        if (ship.limpetOwner() != 0 || owner == ship.ownerId()) continue;
        ship.setLimpetOwner(owner);
        ++n;
    }
}

}  // namespace

void placePorts(Universe& u, const SectorFlags& flags) {
    // Record 0 is a filler, so u.ports.size() is the number of the next port throughout the loop.
    u.ports.assign(1, PortRecord{});
    const int combos = 1920;   // the distinct names of names.cpp before they repeat with a number
    const int offset = randomBelow(combos);
    for (int s = 1; s <= u.config.sectorCount(); ++s) {
        std::string name;
        if (s == 1) name = "Sol";
        else if (s == flags.specials[0]) name = "Alpha Centauri";
        else if (s == flags.specials[1]) name = "Rylos";
        else if (s == flags.specials[2]) name = "Stargate Alpha I";
        else if (randomBelow(100) < 40) {
            const int k = static_cast<int>(u.ports.size());
            // 37 and 1920 have no common factor, so k = 1 to 1919 give different indexes,
            // scattered rather than in sequence: with offset 5, k = 1 gives 42 and k = 2 gives 79.
            // From 1920 on, k is passed as it is.
            name = portName(k < combos ? (k * 37 + offset) % combos : k);
        } else continue;
        PortRecord port;
        port.setName(name);
        port.setInUse(1);
        // Must come before the push_back, while size() is still this port's index.
        u.sectors[static_cast<std::size_t>(s)].setPortNumber(static_cast<std::int16_t>(u.ports.size()));
        u.ports.push_back(port);
    }
    u.config.setPortCount(static_cast<std::uint16_t>(u.ports.size() - 1));
}

void populateUniverse(Universe& u, const UniverseOptions& o, const SectorFlags& flags, const NebulaMap& nebulae) {
    const ConfigRecord& c = u.config;
    // Corporations ignore freeRecords: the plan covers kCorpCount records, and those not in use
    // are free.
    const RecordPlan corpPlan = planRecords(o.corps, kCorpCount - o.corps);
    const RecordPlan userPlan = planRecords(o.players, o.freeRecords);
    const RecordPlan shipPlan = planRecords(o.ships, o.freeRecords);
    const RecordPlan planetPlan = planRecords(o.planets, o.freeRecords);
    sizeFile(u.corps, corpPlan);
    sizeFile(u.users, userPlan);
    sizeFile(u.ships, shipPlan);
    sizeFile(u.planets, planetPlan);

    std::vector<Player> players = planPlayers(o, userPlan, shipPlan, corpPlan, c);
    // One alias index for each player, without repeats. A small group draws from 192 of them; with
    // more players the list grows to match.
    std::vector<int> aliases(static_cast<std::size_t>(std::max(o.players, 192)));
    for (std::size_t i = 0; i < aliases.size(); ++i) aliases[i] = static_cast<int>(i);
    shuffle(aliases);
    for (std::size_t i = 0; i < players.size(); ++i) {
        Player& p = players[i];
        UserRecord user = makePlayer(aliases[i], p, c);
        p.alias = user.alias();
        u.users[static_cast<std::size_t>(p.record)] = user;
        // Player and ship get the same sector, and each record holds the other's number; the two
        // must stay in step.
        u.ships[static_cast<std::size_t>(p.ship)] =
            makeShip(shipName(randomBelow(192)), randomShipClass(), p.sector, static_cast<std::int16_t>(p.record), c);
    }
    // Spare ships parked by their owners.
    for (std::size_t i = players.size(); i < shipPlan.used.size(); ++i)
        u.ships[static_cast<std::size_t>(shipPlan.used[i])] = makeShip(
            shipName(randomBelow(192)), randomBetween(1, kShipClassCount - 1),
            static_cast<std::int16_t>(randomBetween(kFedSpaceLast + 1, c.sectorCount())), randomOwner(players), c);
    attachLimpets(u, players, shipPlan.used);

    // Shuffled so that no index is used twice among the corporations in use, of which there can be
    // 120 at most.
    std::vector<int> corpNames(120);
    for (std::size_t i = 0; i < corpNames.size(); ++i) corpNames[i] = static_cast<int>(i);
    shuffle(corpNames);
    for (std::size_t i = 0; i < corpPlan.used.size(); ++i) {
        const std::int32_t k = corpPlan.used[i];
        // The search succeeds because planPlayers gives each used corporation a member; the first
        // one in player order becomes chief executive.
        const auto ceo = std::find_if(players.begin(), players.end(), [&](const Player& p) { return p.corp == k; });
        u.corps[static_cast<std::size_t>(k)] = makeCorp(corpName(corpNames[i]), ceo->alias, c);
    }

    const std::vector<std::int16_t> sectors = planetSectors(u, flags, nebulae, o.planets);
    // Used planet records beyond this number keep their initial state.
    u.planetsPlaced = static_cast<int>(sectors.size());
    const int firstName = randomBelow(32);
    for (std::size_t i = 0; i < sectors.size(); ++i) {
        const Player& creator = players[static_cast<std::size_t>(randomBelow(static_cast<std::int32_t>(players.size())))];
        const int who = randomBelow(100);
        // 15 in 100 have owner 0; the next 15 go to the creator's corporation if there is one, and
        // the rest to the creator, which makes 85 in 100 for a creator without a corporation.
        const std::int16_t owner = who < 15 ? 0 : (who < 30 && creator.corp != 0 ? corporationOwnerCode(creator.corp)
                                                                                  : static_cast<std::int16_t>(creator.record));
        u.planets[static_cast<std::size_t>(planetPlan.used[i])] = makePlanet(planetName(firstName + static_cast<int>(i)), creator.alias, sectors[i], owner, c);
    }

    // The records of players, ships, planets and corporations that have gone, emptied as the
    // game empties them.
    for (std::int32_t k : userPlan.emptied) {
        Player gone{k, 0, 0, playerSector(c), {}};
        u.users[static_cast<std::size_t>(k)] = emptiedUser(makePlayer(randomBelow(192), gone, c), c.startDay());
    }
    for (std::int32_t k : shipPlan.emptied) {
        // Made as a complete ship and then emptied, so whatever emptyShip leaves in place is
        // plausible data of a former ship. Planets and corporations below go the same way.
        ShipRecord r = makeShip(shipName(randomBelow(192)), randomShipClass(), 1, 1, c);
        emptyShip(r);
        u.ships[static_cast<std::size_t>(k)] = r;
    }
    for (std::int32_t k : planetPlan.emptied) {
        PlanetRecord r = makePlanet(planetName(randomBelow(32)), "", 11, 0, c);
        emptyPlanet(r);
        u.planets[static_cast<std::size_t>(k)] = r;
    }
    for (std::int32_t k : corpPlan.emptied) {
        CorpRecord r = makeCorp(corpName(randomBelow(120)), playerAlias(randomBelow(192)), c);
        emptyCorp(r);
        u.corps[static_cast<std::size_t>(k)] = r;
    }
    // Comes after the aliases and corporations are in place, because beacons quote the owner's
    // name.
    placeDefences(u, flags, nebulae, players);

    // The counts take in emptied and never used records, so each is the highest record number of
    // its file; they must fit in 16 signed bits.
    u.config.setUserCount(static_cast<std::int16_t>(userPlan.count));
    u.config.setShipCount(static_cast<std::int16_t>(shipPlan.count));
    u.config.setPlanetCount(static_cast<std::int16_t>(planetPlan.count));
}

}  // namespace rv
