// The check that the host files have enough free records for the race, and the refusal
// when they have not.
#pragma once
#include <cstdint>

#include "hostfiles/session.h"
#include "settings/settings.h"

namespace rv {

enum class RecordKind { Planet, User, Ship, Corp };

// How many free records of the kind an installation takes.
std::int32_t recordsNeeded(RecordKind kind, const Settings& settings);
// The free records of the kind now in the host file.
std::int32_t countEmptyRecords(GameSession& game, RecordKind kind);

// Writes the check's heading, counts planets, players, ships and corporations in that order
// and writes the line of the first kind that is short; true when none is.
bool checkEmptyRecords(GameSession& game, const Settings& settings);

// The insufficiency line of one kind, both numbers right-aligned in two characters.
void reportShortage(RecordKind kind, std::int32_t available, std::int32_t needed);

// Closes the host files, writes the SORRY text and stops with exit code 99.
[[noreturn]] void refuseForShortage(GameSession& game);

// A free-record search that found nothing although the count said enough (the files changed
// since): the kind's line with nothing available, then the refusal. Record 0 is never used.
[[noreturn]] void stopForNoFreeRecord(GameSession& game, const Settings& settings, RecordKind kind);

}  // namespace rv
