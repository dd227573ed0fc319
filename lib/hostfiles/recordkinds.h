// The kinds of game file, written out once: each file's name, its record size, the layout its
// records are shown and compared by, a program's exit code when the file fails, and whether
// the game only adds records at its end. The session's files, twdump, twdiff and the tests'
// tables are all built from this one table.
#pragma once
#include <cstddef>
#include <span>
#include <string>

#include "hostfiles/record.h"

namespace rv {

enum class KindId { Config, User, Ship, Planet, Sector, Port, Corp, Message, Journal };

struct GameFileKind {
    KindId id;
    const char* fileName;               // "TWSECT.DAT"
    std::size_t recordSize;
    std::span<const FieldDef> fields;   // the record's layout
    int exitCode;                       // a program's exit code when this file fails
    bool appended;                      // the game adds records at its end (messages, journal)
};

// The nine game files, in the order of KindId, which is the order the tools report them in.
std::span<const GameFileKind> gameFileKinds();
const GameFileKind& gameFileKind(KindId id);
// The kind whose file is named `fileName` (in any case); nullptr for a file of no kind.
const GameFileKind* gameFileKindNamed(const std::string& fileName);
// The name without its extension: "TWSECT" for TWSECT.DAT.
std::string fileStem(const GameFileKind& kind);

}  // namespace rv
