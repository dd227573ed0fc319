// The alien being played: one value that names it to every step of its day, its moves and
// its encounters. Its player and ship records are the session's current player and ship
// records (run.game.user and run.game.ship), so a change a step makes to them is what the next
// write of that record writes, and a read into them replaces what was not written.
#pragma once
#include <cstdint>
#include <string>

#include "hostfiles/session.h"

namespace rv {

struct Alien {
    std::int32_t number;    // its player record
    UserRecord& player;     // the session's current player record, record `number`
    ShipRecord& ship;       // the session's current ship record, record player.shipNumber()
    std::string name;       // its realName without trailing blanks
    std::int16_t corpCode;  // its corporation's owner code, -corpNumber - 10
};

// The alien of player record alienNo, which the session's current player record holds.
Alien sessionAlien(GameSession& game, std::int32_t alienNo);

}  // namespace rv
