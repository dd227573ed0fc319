/*
 * Answers whether a game day was played from two sources: the user records first, then the stored
 * day, which is read only when the records alone do not settle the answer. The writers use the
 * same record test, so the stored day changes only when needed.
 */
#include "race/playeddays.h"

#include <algorithm>

#include "hostfiles/hostfile.h"
#include "hostfiles/recordindex.h"
#include "hostfiles/session.h"
#include "hostfiles/userfile.h"
#include "moduledata/playedday.h"
#include "race/raceplayers.h"

namespace rv {

bool recordsShowDayPlayed(GameSession& game, std::int16_t raceCorp, std::int16_t day) {
    // Without a corporation the records show nothing, so racePlayedDay rests on the stored day
    // alone.
    if (raceCorp < 1) return false;
    // The lower limit wins: with 200 users but 151 records, the walk ends at record 150.
    const std::int32_t last = std::min<std::int32_t>(game.config.userCount(), gameRecordCount(game, GameFile::User) - 1);
    UserRecord u;
    // A race player belongs to the race's corporation: its members are all there is to read.
    for (std::int32_t k = nextPlayerInCorporation(game, raceCorp, 0); k != 0 && k <= last;
         k = nextPlayerInCorporation(game, raceCorp, k)) {
        ReadUser(game, k, u);
        if (IsRacePlayer(u, raceCorp) && u.lastOnDay() == day && u.shipNumber() != 0 && u.sectorNumber() != 0)
            return true;
    }
    return false;
}

bool racePlayedDay(GameSession& game, std::int16_t raceCorp, std::int16_t day) {
    return recordsShowDayPlayed(game, raceCorp, day) || readPlayedDay(game.storage) == std::int32_t{day};
}

void notePlayedDay(GameSession& game, std::int16_t raceCorp, std::int16_t day) {
    if (!recordsShowDayPlayed(game, raceCorp, day)) writePlayedDay(game.storage, day);
}

void keepPlayedDay(GameSession& game, std::int16_t raceCorp, std::int16_t day) {
    if (recordsShowDayPlayed(game, raceCorp, day) && readPlayedDay(game.storage) != std::int32_t{day})
        writePlayedDay(game.storage, day);
}

}  // namespace rv
