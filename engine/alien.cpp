/*
 * Ties player and ship to the session's buffers by reference; name and corpCode are values that
 * later reads leave unchanged.
 */
#include "alien.h"

#include "frame/text.h"
#include "hostfiles/ownercode.h"

namespace rv {

Alien sessionAlien(GameSession& game, std::int32_t alienNo) {
    return Alien{.number = alienNo,
                 .player = game.user,
                 .ship = game.ship,
                 .name = trimRight(game.user.realName()),
                 .corpCode = corporationOwnerCode(game.user.corpNumber())};
}

}  // namespace rv
