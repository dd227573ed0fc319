// Why a record differs at the end from what it was at the start, told from what it held in
// the snapshots taken between them: which of the race's things it held, and whether it was in
// use before and after.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "recorddiff.h"
#include "snapshot.h"

namespace rv {

// How the race shows in one snapshot: its owner code and its players' record numbers.
struct RaceView {
    std::int16_t ownerCode = 0;            // 0: no race corporation known
    std::vector<bool> racePlayer;          // by player record number
};
// The view of a snapshot; `knownCode` is the owner code to use when the snapshot holds no race
// corporation (before the installation, after the removal).
RaceView raceViewOf(const Snapshot& s, std::int16_t knownCode);

// The owner code of the race's corporation in s, 0 when it holds none.
std::int16_t raceOwnerCodeIn(const Snapshot& s);

// What of the race record k holds: "" when nothing of it.
std::string raceHolding(const GameFileKind& kind, const Snapshot& s, const RaceView& view, std::size_t k);

// Whether a record is in use (for sectors, the configuration and the journal always).
bool recordInUse(const GameFileKind& kind, const std::uint8_t* record);

// The explanation of record k, which differs between the first and the last stage in the
// fields `changes` (a record missing from the first was appended). Stage-free words, so that
// records with the same story share it.
std::string explainRecord(const GameFileKind& kind, const std::vector<Snapshot>& stages,
                          const std::vector<RaceView>& views, std::size_t k, const std::vector<FieldChange>& changes);

// What of the race record k still shows at the end, "" when nothing: something the race holds,
// a sector of its territory without its old name, a record lost from its file.
std::string raceTraceAtEnd(const GameFileKind& kind, const std::vector<Snapshot>& stages,
                           const std::vector<RaceView>& views, std::size_t k);

// The explanation of a changed field of the configuration record, given the stages in which
// it changed.
std::string explainConfigField(const std::string& field, const std::string& before, const std::string& after,
                               const std::string& changedIn);

}  // namespace rv
