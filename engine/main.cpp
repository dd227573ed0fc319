// VELKEVNT: plays the race for one game day.
#include "batch/batchprogram.h"
#include "frame/portable.h"
#include "hostfiles/runtally.h"

#include "driver.h"

namespace {

// Runs the race's game day as a batch program and words its one-line result. main describes the
// program and its options, then hands control to runBatchProgram with a callback that passes the
// session, settings and navigation state on to RunEngine. The engine's steps count what they do in
// the session's tally, and daySummary turns a tally into text: a reason when the day was not
// played, the counts otherwise.
std::string daySummary(const rv::RunTally& t) {
    // One run sets at most one of these two flags: RunEngine skips the played-day refusal when
    // today is not a day to run, and a refused day never reaches RunDay.
    if (t.notRunDay) return "not a day to run (DaysToRun)";
    if (t.dayPlayedAlready) return "the race has played this game day already: nothing was done";
    using rv::countText;
    // PlayAlien counts a race player only once it has turns and a ship, so aliens skipped for the
    // day are missing here. An escape pod's self-destruct comes before that count: a day with one
    // such alien alone gives 0 race players and 1 race death.
    return countText(t.racePlayers, "race player", "race players") + " played " +
           countText(t.turnsPlayed, "turn", "turns") + ": " +
           countText(t.portsDestroyed, "port", "ports") + " destroyed, " +
           countText(t.planetsTaken, "planet", "planets") + " taken, " +
           countText(t.shipsDestroyed, "ship", "ships") + " destroyed, " +
           countText(t.raceDeaths, "race death", "race deaths") + ", " +
           countText(t.sectors, "sector", "sectors") + " annexed; " +
           countText(t.messagesSent, "message", "messages") + ", " +
           countText(t.journalEntries, "journal entry", "journal entries");
}

}  // namespace

int main(int argc, char** argv) {
    rv::readArgumentsAsUtf8(argc, argv);
    rv::BatchProgram program;
    // The exit codes are raised elsewhere and must be kept in step; 99, for one, is what RunEngine
    // passes to failProgram when the lanes or the port file cannot be made ready.
    program.info = {
        "VELKEVNT",
        "Plays the VELKARI race for one game day: on restock days it tends the race's\n"
        "planets, citadels, sector defences and territory; then every race player gets\n"
        "its ship repaired or replaced, goes home, hunts the ships that carry the race's\n"
        "limpets and roams the universe for the rest of its turns.",
        "Reads RAVUVADU.INI and RAVUVADU.DAT (current directory) and TWCFIG.DAT, which it\n"
        "writes back when its currentDay is 0 (it becomes startDay); without RAVUVADU.DAT\n"
        "it stops before it writes anything else. Opens every game file in PathToTW,\n"
        "creating a missing TWSMF.DAT or TWOPENG.DAT, rewrites records of TWUSER.DAT,\n"
        "TWSHIP.DAT, TWPLAN.DAT, TWSECT.DAT, TWPORT.DAT and TWCORP.DAT and appends the\n"
        "players' messages to TWSMF.DAT and the journal entries to TWOPENG.DAT.\n"
        "Builds FEDSPACE.DAT, 0&9PORTS.DAT and MAXHOPS.DAT (current directory) when they\n"
        "are missing or name other special sectors, asking for the maximum course length\n"
        "when MAXHOPS.DAT is missing; appends each annexed sector to RAVUVADU.UI; appends\n"
        "to RAVUVADU.LOG when EnableLogging is yes. A game day is played once: one the\n"
        "race players' records do not show played is written to RAVUVADU.DAY, and a day\n"
        "played already is one line and nothing written, unless --again.",
        "0    done (also on a day it does not run, or played already)\n"
        "1    TWCFIG.DAT could not be read, the universe has more than 5,000 sectors,\n"
        "     there was no memory for the warp table, RAVUVADU.DAT is missing (the race\n"
        "     is not installed) or damaged, a negative record number was asked of a game\n"
        "     file, a journal entry could not be appended, RAVUVADU.DAY is there but\n"
        "     could not be read, or a run cut short left a record RAVUVADU.RDO that\n"
        "     cannot be applied; a failed directory listing or stat for a file other\n"
        "     than a game or lane file\n"
        "2    TWCORP.DAT, 4 TWSMF.DAT, 5 TWPLAN.DAT, 6 TWPORT.DAT, 7 TWSECT.DAT,\n"
        "     8 TWSHIP.DAT, 9 TWUSER.DAT, 11 TWOPENG.DAT failed\n"
        "99   the lane files could not be made ready or created, RAVUVADU.DAY could\n"
        "     not be written, RAVUVADU.RDO could not be read, written or removed, or a\n"
        "     directory of the run could not be flushed to the disk"};
    // Set before readRunOptions below, which is given these options along with the arguments.
    program.options.again = true;
    program.reservesWarpTable = true;
    program.summary = daySummary;
    const bool again = rv::readRunOptions(program.options, argc, argv).again;
    return rv::runBatchProgram(program, argc, argv,
                               [again](rv::GameSession& game, const rv::Settings& settings, rv::Navigation& nav) {
        // RunEngine returns no status: a refused day and a day not to run come back just as a
        // played one does, and the tally tells them apart.
        rv::RunEngine(game, settings, nav, again);
    });
}
