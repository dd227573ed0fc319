// One run's game session: the game directory, the open host files with their names and exit
// codes, the configuration record and the current-record buffers of every record kind. Every
// step that reads or writes game records takes the session (or the part it needs).
#pragma once
#include <array>
#include <string>

#include "hostfiles/corprecord.h"
#include "hostfiles/hostfile.h"
#include "hostfiles/messagerecord.h"
#include "hostfiles/planetrecord.h"
#include "hostfiles/recordindex.h"
#include "hostfiles/runtally.h"
#include "hostfiles/sectorrecord.h"
#include "hostfiles/shiprecord.h"
#include "hostfiles/userrecord.h"
#include "storage/storage.h"

namespace rv {

enum class OpenMode { ReadWrite, ReadOnly };

struct GameSession {
    // The disk the run works on and the run's store over it: every file of the session is
    // reached through it. Finding or reading a file for a caller that only reads the session
    // still counts the operation and fills the store, hence mutable.
    mutable Storage storage;
    std::string directory;   // PathToTW normalised; empty is the current directory
    OpenMode mode = OpenMode::ReadWrite;
    std::array<HostFile, kGameFileCount> files = defaultHostFiles();
    ConfigRecord config;     // TWCFIG.DAT record 0, loaded by OpenConfig

    // The current record of each kind. A write of a kind writes what its buffer holds then.
    UserRecord user;
    ShipRecord ship;
    PlanetRecord planet;
    SectorRecord sector;
    PortRecord port;
    CorpRecord corp;
    MessageRecord message;

    // The records of the planet, ship, player and message files by the fields passes look
    // them up by.
    RecordIndexes indexes;

    RunTally tally;          // what the run did, for the summary of a quiet run

    GameSession() = default;
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;
    ~GameSession();          // closes what is still open, without reports
};

HostFile& hostFile(GameSession& game, GameFile which);
// The full name of a game file inside the game directory (found without regard to case).
std::string gamePath(const GameSession& game, const char* fileName);

}  // namespace rv
