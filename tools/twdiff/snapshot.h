// A game directory read whole: the bytes of its nine game files, compared by the record
// layouts of their kinds (gameFileKinds(), in the order they are reported).
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "hostfiles/recordkinds.h"

namespace rv {

struct Snapshot {
    std::string directory;
    std::string label;                               // the directory's own name
    std::map<KindId, std::vector<std::uint8_t>> files;
};

// Reads every game file of `directory`, found whatever the case of its name; false with
// `error` set when one is missing or cannot be read.
bool readSnapshot(const std::string& directory, Snapshot& out, std::string& error);

// The whole records of a file; the configuration file counts its record 0 alone (what follows
// it is compared as one run of bytes).
std::size_t recordCount(const Snapshot& s, const GameFileKind& kind);
// Record k, nullptr past the file's whole records.
const std::uint8_t* recordAt(const Snapshot& s, const GameFileKind& kind, std::size_t k);

}  // namespace rv
