/*
 * Walks the player records once and rewrites those of the race's players with new turns and an
 * earlier last-on day. The race's corporation is looked up first, and keepPlayedDay must run
 * before the loop, while the old last-on days still stand. The record passes through the session's
 * single user buffer, so a player is changed and written back before the next one is read.
 */
#include "turnreset.h"

#include "frame/checkpoint.h"
#include "frame/console.h"
#include "frame/cp437.h"
#include "frame/text.h"
#include "hostfiles/recordscan.h"
#include "hostfiles/session.h"
#include "hostfiles/userfile.h"
#include "moduledata/homedata.h"
#include "race/playeddays.h"
#include "race/raceplayers.h"
#include "settings/settings.h"

namespace rv {

namespace {

void resetOnePlayer(GameSession& game, const Settings& settings, std::int32_t i, UserRecord& player) {
    const std::uint16_t turns = settings.TurnsPerDay;
    // Above 32767 the stored value turns negative: 40000 is kept as -25536, while the message
    // prints 40000 from the unsigned value.
    player.setTurnsLeft(static_cast<std::int16_t>(turns));  // the same 16-bit pattern
    writeLine(green() + "  " + kArrow + " " + lightCyan() + trimRight(player.realName()) + green() +
              "'s turns left have been reset to " + yellow() + decimalText(turns) + green() + " for today;");
    const std::int16_t today = game.config.currentDay();
    // Only a day still to come is a death delay. On day 50 a last-on day of 52 stays, while 50
    // becomes 49.
    if (player.lastOnDay() > today) {
        writeLine(green() + "    Player suffered Death Delay, Last on was NOT changed...");
    } else {
        player.setLastOnDay(static_cast<std::int16_t>(today - 1));
        writeLine(green() + "    Last on was also set to " + yellow() + "1 " + green() + "day ago, (" + yellow() +
                  decimalText(player.lastOnDay()) + green() + ")...");
    }
    WriteUser(game, i, player);
    ++game.tally.racePlayers;
}

}  // namespace

void resetRaceTurns(GameSession& game, const Settings& settings) {
    writeLine(green() + kArrow + " Resetting " + "VELKARI" + " Players Turns...");
    // The corporation number from the home data is passed as the starting point of the search; the
    // result decides who counts as a race player below.
    const std::int16_t raceCorp = findRaceCorporation(game, homeDataCorporation(game.storage));
    // The reset moves every last-on day back: a day the records show played is kept on file.
    keepPlayedDay(game, raceCorp, game.config.currentDay());
    UserRecord& player = game.user;
    RecordScan scan{game, GameFile::User, "ReadUser", game.config.userCount()};
    for (std::int32_t i = 1; i <= game.config.userCount(); ++i) {
        betweenRecords();
        scanRecord(scan, i, player);
        if (IsRacePlayer(player, raceCorp)) resetOnePlayer(game, settings, i, player);
    }
    writeLine(green() + kArrow + " Done...");
}

}  // namespace rv
