/*
 * Holds the table of game file kinds as compile-time data and looks kinds up in it, by id through
 * direct indexing and by file name through a linear search. The lookups hand out references,
 * pointers and spans into this static table, so they stay valid for the whole run and are not to
 * be freed.
 */
#include "hostfiles/recordkinds.h"

#include <iterator>

#include "frame/cp437.h"
#include "hostfiles/corprecord.h"
#include "hostfiles/messagerecord.h"
#include "hostfiles/planetrecord.h"
#include "hostfiles/sectorrecord.h"
#include "hostfiles/shiprecord.h"
#include "hostfiles/userrecord.h"

namespace rv {

namespace {

// A configuration that cannot be read ends a run with 1.
constexpr GameFileKind kKinds[] = {
    {KindId::Config, "TWCFIG.DAT", ConfigRecord::size, ConfigLayout::fields, 1, false},
    {KindId::User, "TWUSER.DAT", UserRecord::size, UserLayout::fields, 9, false},
    {KindId::Ship, "TWSHIP.DAT", ShipRecord::size, ShipLayout::fields, 8, false},
    {KindId::Planet, "TWPLAN.DAT", PlanetRecord::size, PlanetLayout::fields, 5, false},
    {KindId::Sector, "TWSECT.DAT", SectorRecord::size, SectorLayout::fields, 7, false},
    {KindId::Port, "TWPORT.DAT", PortRecord::size, PortLayout::fields, 6, false},
    {KindId::Corp, "TWCORP.DAT", CorpRecord::size, CorpLayout::fields, 2, false},
    {KindId::Message, "TWSMF.DAT", MessageRecord::size, MessageLayout::fields, 4, true},
    {KindId::Journal, "TWOPENG.DAT", JournalRecord::size, JournalLayout::fields, 11, true},
};

// Exchanging the Ship and Planet rows, for example, stops the build here instead of giving each
// the other's record size and layout.
constexpr bool inOrderOfTheirIds() {
    for (std::size_t i = 0; i < std::size(kKinds); ++i)
        if (static_cast<std::size_t>(kKinds[i].id) != i) return false;
    return true;
}
static_assert(inOrderOfTheirIds(), "gameFileKind(id) finds a kind by its place in the table");

}  // namespace

std::span<const GameFileKind> gameFileKinds() { return kKinds; }

// The id is used as an index without a range check, so it must be one of the enumerators.
const GameFileKind& gameFileKind(KindId id) { return kKinds[static_cast<std::size_t>(id)]; }

// Only the argument is put in upper case, so names in the table must be written that way. The
// extension has to match as well.
const GameFileKind* gameFileKindNamed(const std::string& fileName) {
    const std::string name = upperCase(fileName);
    for (const GameFileKind& k : kKinds)
        if (name == k.fileName) return &k;
    return nullptr;
}

// For "TWSMF.DAT" the dot is at 5, which leaves "TWSMF"; a name without a dot would come back
// whole.
std::string fileStem(const GameFileKind& kind) {
    const std::string name = kind.fileName;
    return name.substr(0, name.find('.'));
}

}  // namespace rv
