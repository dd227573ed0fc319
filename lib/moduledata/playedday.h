// RAVUVADU.DAY: the game day the race last played, for the days whose run left no trace of it
// in the race players' records (every alien dead, delayed or out of turns, or the turn reset
// run after the day). One line, the day number in decimal, CR LF. It is written through the
// run's store, so it reaches the disk with the game files of the same run or not at all.
#pragma once
#include <cstdint>
#include <optional>

#include "storage/storage.h"

namespace rv {

inline constexpr const char* kPlayedDayFileName = "RAVUVADU.DAY";

// The day the file names; nothing when there is no file. A file that is there but cannot be
// read is reported and ends the run with exit code 1: the day it holds might be today's.
std::optional<std::int32_t> readPlayedDay(Storage& storage);
// Writes the file anew with `day`; a failure is reported and ends the run with exit code 99.
void writePlayedDay(Storage& storage, std::int16_t day);

}  // namespace rv
