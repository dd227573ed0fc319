/*
 * Puts into words why a record of a game file differs between the first and the last of a series
 * of snapshots, with the race's doings in between. raceViewOf gathers for a snapshot which owner
 * code and which players are the race's; raceHolding and recordInUse then judge a single record of
 * that snapshot. explainRecord chooses its sentence from what the record held along the stages and
 * whether it was in use at both ends. Stages and views share one index, so they must run in
 * parallel and not be empty. Configuration fields go through explainConfigField, which needs no
 * snapshot.
 */
#include "explain.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

#include "hostfiles/corpfile.h"
#include "hostfiles/corprecord.h"
#include "hostfiles/messagerecord.h"
#include "hostfiles/ownercode.h"
#include "hostfiles/planetfile.h"
#include "hostfiles/planetrecord.h"
#include "hostfiles/sectorrecord.h"
#include "hostfiles/shipfile.h"
#include "hostfiles/shiprecord.h"
#include "hostfiles/userfile.h"
#include "hostfiles/userrecord.h"
#include "race/racenames.h"
#include "race/raceplayers.h"

namespace rv {

namespace {

// The cast matters: a char above 127 may be negative, and std::toupper is undefined for negative
// values other than EOF.
std::string upper(std::string t) {
    for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return t;
}

// Copies the record out of the snapshot, so the snapshot stays as it is. The pointer must not be
// null and must have Record::size bytes behind it.
template <typename Record>
Record recordOf(const std::uint8_t* p) {
    Record r;
    std::copy_n(p, Record::size, r.bytes.begin());
    return r;
}

// Accepts any owner number: 0 and negative corporation codes such as -13 fail the first test, and
// numbers past the snapshot's players fail the second.
bool isRacePlayerRecord(const RaceView& view, std::int32_t u) {
    return u > 0 && static_cast<std::size_t>(u) < view.racePlayer.size() && view.racePlayer[static_cast<std::size_t>(u)];
}

// A race ship stays the race's while its player is out of the game and it lies in sector 0,
// where the game counts it free: its in-use byte alone tells.
std::string shipHolding(const ShipRecord& r, const RaceView& view) {
    if (r.inUse() != 1) return "";
    // An owner is either a corporation code or a player number, so both are tried. An ownerCode of
    // 0 means that no race corporation is known; without that check, records whose owner field is
    // 0 would count as the race's.
    if ((view.ownerCode != 0 && r.ownerId() == view.ownerCode) || isRacePlayerRecord(view, r.ownerId())) return "a race ship";
    if (view.ownerCode != 0 && r.limpetOwner() == view.ownerCode) return "a race limpet mine";
    return "";
}

std::string sectorHolding(const SectorRecord& r, const RaceView& view) {
    // Territory is tested first, so a sector with both the race's name and its fighters is
    // reported as territory. explainSector then still covers the defences, since it treats
    // territory as having held them.
    if (r.nebula() == kRaceNebulaName) return "race territory";
    if (view.ownerCode != 0 && (r.fightersOwner() == view.ownerCode || r.minesOwner() == view.ownerCode))
        return "the race's fighters or mines";
    return "";
}

// The first holding of the record in the stages from `first` to `last`, "" when none.
std::string heldIn(const GameFileKind& kind, const std::vector<Snapshot>& stages, const std::vector<RaceView>& views,
                   std::size_t k, std::size_t first, std::size_t last) {
    // Both ends are included, and a range that reaches past the last stage is cut off there. The
    // earliest holding wins, even if a later stage holds something else.
    for (std::size_t i = first; i <= last && i < stages.size(); ++i) {
        const std::string h = raceHolding(kind, stages[i], views[i], k);
        if (!h.empty()) return h;
    }
    return "";
}

// For a record that the first snapshot did not have. With messages, one still in use at the end is
// a human's, because explainRecord has by then returned for records that still hold something of
// the race.
std::string explainAppended(const GameFileKind& kind, const std::string& held, bool inUseAfter) {
    if (kind.id == KindId::Journal)
        return "entries added to the daily journal; the removal leaves the journal's history as it is";
    if (kind.id == KindId::Message) {
        if (inUseAfter) return "messages added for human players; the removal leaves them for the players to read";
        if (held == "a message to a race player")
            return "messages added for a race player, emptied by the removal with that player";
        return "message records added, empty";
    }
    return "records added to a file whose length the game sets";
}

std::string whatItIs(KindId id) {
    switch (id) {
    case KindId::User: return "player";
    case KindId::Ship: return "ship";
    case KindId::Planet: return "planet";
    case KindId::Port: return "port";
    case KindId::Corp: return "corporation";
    case KindId::Message: return "message";
    default: return "record";
    }
}

// The names must be spelled as in FieldChange::field. A defence field absent from this list would
// be told among the other changes of explainSector, as something the removal does not undo.
bool isDefenceField(const std::string& f) {
    static const char* const kDefences[] = {"fighters", "fightersOwner", "armidMines", "limpetMines", "minesOwner",
                                            "fighterMode"};
    return std::find_if(std::begin(kDefences), std::end(kDefences), [&](const char* d) { return f == d; }) !=
           std::end(kDefences);
}

// Takes a plain function pointer, so only lambdas without captures can be passed.
std::vector<std::string> fieldNames(const std::vector<FieldChange>& changes, bool (*pick)(const FieldChange&)) {
    std::vector<std::string> out;
    for (const FieldChange& c : changes)
        if (pick(c)) out.push_back(c.field);
    return out;
}

// Joins names as a sentence does: three names give "a, b and c", two give "a and b". The first
// position is tested before the last, so a single name gets no joiner.
std::string listed(const std::vector<std::string>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i)
        out += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return out;
}

bool contains(const std::vector<std::string>& names, const char* name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A sector is in use from first to last: its story is told clause by clause, from what it
// held and which of its fields differ.
std::string explainSector(const std::string& held, const std::uint8_t* before, const std::uint8_t* after,
                          const std::vector<FieldChange>& changes) {
    std::vector<std::string> clauses;
    const std::vector<std::string> defences =
        fieldNames(changes, [](const FieldChange& c) { return isDefenceField(c.field); });
    // Nebula and beacon are left out here because the territory clause speaks of them.
    const std::vector<std::string> others = fieldNames(changes, [](const FieldChange& c) {
        return !isDefenceField(c.field) && c.field != "nebula" && c.field != "beacon";
    });
    const SectorRecord b = recordOf<SectorRecord>(before), a = recordOf<SectorRecord>(after);
    if (held == "race territory")
        clauses.push_back(std::string("a sector of the race's territory: ") +
                          (b.nebula() == a.nebula() ? "its old name is back" : "its old name is NOT back") +
                          (b.beacon() == a.beacon() ? "" : ", and the removal emptied its beacon"));
    if (!defences.empty()) {
        const bool heldDefences = held == "race territory" || held == "the race's fighters or mines";
        // Only counts above zero matter here, not owners or the mode. With 40 fighters before,
        // none after and the race in between, the clause adds that the earlier ones went too.
        const bool hadDefences = b.fighters() > 0 || b.armidMines() > 0 || b.limpetMines() > 0;
        const bool hasDefences = a.fighters() > 0 || a.armidMines() > 0 || a.limpetMines() > 0;
        std::string clause = heldDefences ? "the race's fighters or mines stood here; the removal took them away"
                                          : "the race's play destroyed fighters or mines here";
        if (heldDefences && hadDefences && !hasDefences) clause += ", and with them the ones that stood here before";
        if (contains(defences, "fighterMode") && heldDefences)
            clause += "; the fighter mode stays as the race set it, the removal clearing only counts and owners";
        clauses.push_back(clause);
    }
    if (!others.empty())
        clauses.push_back("the race's play changed " + listed(others) +
                          " (destroyed ports and the hazards fights leave), which the removal does not undo");
    // Reached when, for example, only the beacon of a sector outside the race's territory differs;
    // the explanation is thus never empty.
    if (clauses.empty()) clauses.push_back("rewritten by the race's programs");
    std::string out;
    for (const std::string& c : clauses) out += (out.empty() ? "" : "; ") + c;
    return out;
}

// A record in use before and free at the end: what happened to it, from the first stage in
// which it held something of the race and whether it was free before that.
std::string explainEmptied(const GameFileKind& kind, const std::vector<Snapshot>& stages,
                           const std::vector<RaceView>& views, std::size_t k, const std::string& thing) {
    // Stage 0 is skipped, since the record was in use there. At each stage the free test comes
    // before the holding test, so whichever happened first decides. A ship in use at stage 1, free
    // at stage 2 and a race ship at stage 3 was destroyed, and its record reused; one that is a
    // race ship at stage 1 was taken over.
    for (std::size_t i = 1; i < stages.size(); ++i) {
        if (!recordInUse(kind, recordAt(stages[i], kind, k)))
            return "a human " + thing + " destroyed by the race's play" +
                   (heldIn(kind, stages, views, k, i, stages.size() - 1).empty()
                        ? ""
                        : "; its record then held " + heldIn(kind, stages, views, k, i, stages.size() - 1) +
                              ", which the removal emptied") +
                   "; the removal does not bring back what the race destroyed";
        const std::string h = raceHolding(kind, stages[i], views[i], k);
        if (!h.empty())
            return "a human " + thing + " the race took over (" + h + "), deleted by the removal with the race's own";
    }
    return "a human " + thing + " emptied";
}

// Reads the leading digits and ignores the rest. Text that starts with no number, a blank
// included, or a number too large for long leaves the 0.
long wholeNumber(const std::string& text) {
    long v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

}  // namespace

// Returns the code of the lowest-numbered corporation whose name contains the race's, in any case
// of letters, or 0 when there is none. Record 0 is not looked at. The constant must be in
// capitals, because the name is raised to capitals before the search.
std::int16_t raceOwnerCodeIn(const Snapshot& s) {
    const GameFileKind& corps = gameFileKind(KindId::Corp);
    for (std::size_t c = 1; c < recordCount(s, corps); ++c)
        if (upper(recordOf<CorpRecord>(recordAt(s, corps, c)).name()).find(kRaceCorporationName) != std::string::npos)
            return corporationOwnerCode(static_cast<std::int32_t>(c));
    return 0;
}

RaceView raceViewOf(const Snapshot& s, std::int16_t knownCode) {
    RaceView view;
    view.ownerCode = raceOwnerCodeIn(s);
    // Once the corporation's name is gone from a snapshot, the code known from elsewhere still
    // lets ships, planets and defences left behind be recognised as the race's.
    if (view.ownerCode == 0) view.ownerCode = knownCode;
    // A race player is a member of a race corporation: a human named after the race is a human.
    std::vector<std::int16_t> raceCorps;
    const GameFileKind& corps = gameFileKind(KindId::Corp);
    for (std::size_t c = 1; c < recordCount(s, corps) && c <= kCorpCount; ++c)
        if (bearsRaceName(recordOf<CorpRecord>(recordAt(s, corps, c)))) raceCorps.push_back(static_cast<std::int16_t>(c));
    // Turns the code back into a corporation number: -13 gives corporation 3. The range check
    // keeps 0 and codes of no corporation out. Members thus count even where the corporation's
    // record no longer bears the race's name.
    if (view.ownerCode <= -11 && view.ownerCode >= -10 - kCorpCount)
        raceCorps.push_back(static_cast<std::int16_t>(-view.ownerCode - 10));
    const GameFileKind& users = gameFileKind(KindId::User);
    // Indexed by player number. Entry 0 stays false, as the loop starts at 1.
    view.racePlayer.resize(recordCount(s, users));
    for (std::size_t u = 1; u < view.racePlayer.size(); ++u)
        view.racePlayer[u] = IsRacePlayer(recordOf<UserRecord>(recordAt(s, users, u)), raceCorps, RaceWordCase::Any);
    return view;
}

// Returns "" when the record holds nothing of the race or this snapshot has no such record. The
// texts are more than wording: explainAppended, explainSector, raceTraceAtEnd and explainRecord
// compare against them, so a text changed here must be changed there too.
std::string raceHolding(const GameFileKind& kind, const Snapshot& s, const RaceView& view, std::size_t k) {
    const std::uint8_t* p = recordAt(s, kind, k);
    if (p == nullptr) return "";
    switch (kind.id) {
    case KindId::User: return isRacePlayerRecord(view, static_cast<std::int32_t>(k)) ? "a race player" : "";
    case KindId::Ship: return shipHolding(recordOf<ShipRecord>(p), view);
    case KindId::Planet: {
        const PlanetRecord r = recordOf<PlanetRecord>(p);
        const bool race = r.creatorName() == kRaceCorporationName || (view.ownerCode != 0 && r.ownerId() == view.ownerCode);
        // The in-use test keeps a free record from counting merely because the race's name or code
        // still stands in it.
        return PlanetInUse(r) && race ? "a race planet" : "";
    }
    case KindId::Corp:
        return upper(recordOf<CorpRecord>(p).name()).find(kRaceCorporationName) != std::string::npos
                   ? "the race's corporation"
                   : "";
    case KindId::Sector: return sectorHolding(recordOf<SectorRecord>(p), view);
    case KindId::Message:
        return isRacePlayerRecord(view, recordOf<MessageRecord>(p).toUser()) ? "a message to a race player" : "";
    default: return "";
    }
}

// A record absent from a snapshot counts as free, which lets explainRecord ask before it has
// checked for null. Kinds without a case here, such as sectors, have no free state and always
// count as in use.
bool recordInUse(const GameFileKind& kind, const std::uint8_t* p) {
    if (p == nullptr) return false;
    switch (kind.id) {
    case KindId::User: return UserInUse(recordOf<UserRecord>(p));
    case KindId::Ship: return ShipInUse(recordOf<ShipRecord>(p));
    case KindId::Planet: return PlanetInUse(recordOf<PlanetRecord>(p));
    case KindId::Port: return recordOf<PortRecord>(p).inUse() != 0;
    case KindId::Corp: return CorpInUse(recordOf<CorpRecord>(p));
    case KindId::Message: return recordOf<MessageRecord>(p).toUser() != 0;
    default: return true;
    }
}

// Looks for what the removal failed to undo and returns "" when it finds nothing. What the last
// stage still holds is reported before a lost record or a lost name.
std::string raceTraceAtEnd(const GameFileKind& kind, const std::vector<Snapshot>& stages,
                           const std::vector<RaceView>& views, std::size_t k) {
    const std::string heldAtEnd = raceHolding(kind, stages.back(), views.back(), k);
    if (!heldAtEnd.empty()) return "still holds " + heldAtEnd + " at the end: the removal left it behind";
    const std::uint8_t* before = recordAt(stages.front(), kind, k);
    const std::uint8_t* after = recordAt(stages.back(), kind, k);
    // Must stay ahead of the sector test, which reads both records: past this line, a record that
    // was there before is there at the end as well.
    if (before != nullptr && after == nullptr) return "gone: the file is shorter than it was";
    if (kind.id == KindId::Sector && before != nullptr &&
        heldIn(kind, stages, views, k, 1, stages.size() - 1) == "race territory" &&
        recordOf<SectorRecord>(before).nebula() != recordOf<SectorRecord>(after).nebula())
        return "a sector of the race's territory whose old name is NOT back";
    return "";
}

// The order of the tests carries the meaning. A trace left at the end outranks all else, then come
// records new to the file, then those the race held from the start. Only after these do the in-use
// states at both ends decide.
std::string explainRecord(const GameFileKind& kind, const std::vector<Snapshot>& stages,
                          const std::vector<RaceView>& views, std::size_t k, const std::vector<FieldChange>& changes) {
    const std::size_t last = stages.size() - 1;
    const std::uint8_t* before = recordAt(stages.front(), kind, k);
    const std::uint8_t* after = recordAt(stages.back(), kind, k);
    if (const std::string trace = raceTraceAtEnd(kind, stages, views, k); !trace.empty()) return trace;
    const std::string held = heldIn(kind, stages, views, k, 1, last);
    const bool inBefore = recordInUse(kind, before), inAfter = recordInUse(kind, after);
    // From here on neither pointer is null: this line takes the records without a before, and
    // raceTraceAtEnd has answered for those without an after.
    if (before == nullptr) return explainAppended(kind, held, inAfter);
    // Stage 0 is asked separately, because held covers only the stages from 1 on.
    if (const std::string first = raceHolding(kind, stages.front(), views.front(), k); !first.empty())
        return "held " + first + " at the start; the removal " + (inAfter ? "changed it" : "emptied it");
    const bool pastLength = std::any_of(changes.begin(), changes.end(), [](const FieldChange& c) { return c.pastLength; });
    const std::string letters = pastLength ? "; past a text's length its old letters stay, which the game never reads" : "";
    // Sectors leave here because they always count as in use, so the four cases below could not
    // tell them apart.
    if (kind.id == KindId::Sector) return explainSector(held, before, after, changes) + letters;
    const std::string thing = whatItIs(kind.id);
    if (!inBefore && !inAfter) {
        if (!held.empty()) return "a free record that held " + held + "; the removal emptied it again" + letters;
        return "a free record, rewritten while free" + letters;
    }
    // Whatever is in use now belongs to a human, since a race holding at the end was already
    // reported as a trace.
    if (!inBefore) return "a free record now holding a " + thing + " for a human player";
    if (!inAfter) return explainEmptied(kind, stages, views, k, thing);
    // A limpet mine is kept apart from other holdings because the ship itself stayed its owner's;
    // shipHolding names the mine only when the race does not own the ship.
    if (held == "a race limpet mine") return "carried the race's limpet mine; the removal took it off" + letters;
    if (!held.empty()) return "a human " + thing + " that held " + held + " for a while; the removal gave it back changed";
    return "a human " + thing + " changed by the race's play; the removal does not undo what the race did to others" +
           letters;
}

std::string explainConfigField(const std::string& field, const std::string& before, const std::string& after,
                               const std::string& changedIn) {
    if (field == "currentDay")
        return "the game's day, moved on in " + changedIn +
               ": the game's own nightly maintenance counts the days; the race's programs only read it";
    if (field == "maxCorpMembers") {
        // Compared as numbers, since as text "10" would sort before "9". A limit that went down is
        // told as changed.
        const bool raised = wholeNumber(after) > wholeNumber(before);
        return std::string(raised ? "raised" : "changed") + " in " + changedIn +
               " so that the race's corporation holds all its players; the removal keeps the limit, since human "
               "corporations may have grown into it";
    }
    return "changed in " + changedIn;
}

}  // namespace rv
