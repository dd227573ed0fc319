// The three lane files on disk: their names in the current directory, readers and writers.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "storage/storage.h"
#include <vector>

namespace rv {

// The name a lane file has in the current directory (found without regard to case), or its
// upper-case name when there is none.
std::string laneFilePath(Storage& storage, const char* name);
bool laneFileExists(Storage& storage, const char* name);

// MAXHOPS.DAT's first line as a number: 0 or less becomes 255, above 255 is taken as 255;
// nothing when the file is missing, empty, cut short or not a number (it is asked for again).
std::optional<std::int32_t> readMaxHopsFile(Storage& storage);

// Reads FEDSPACE.DAT into the lane table (every value above 0). NotWhole when it is missing or
// not whole (it is to be built again), Failed when it cannot be opened or read (reported); the
// table is then left as it was.
enum class LaneFileRead { Read, NotWhole, Failed };
LaneFileRead readLaneFile(Storage& storage, std::vector<std::int32_t>& lanes);

// Creates a lane file holding the lines (each ended by CR LF), written whole under a temporary
// name and then renamed into place; when it cannot be created, written, closed or renamed the
// failure is reported and the program fails with exit code 99.
void writeLaneFile(Storage& storage, const char* name, const std::vector<std::string>& lines);

}  // namespace rv
