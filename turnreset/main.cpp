// VELKRSET: gives the race's players their turns for the day.
#include "batch/batchprogram.h"
#include "frame/portable.h"
#include "hostfiles/hostfile.h"
#include "hostfiles/runtally.h"
#include "hostfiles/session.h"
#include "turnreset.h"

namespace {

// Uses the tally that resetOnePlayer raises after writing a player's record, so it tells of
// records rewritten and not of players looked at.
std::string resetSummary(const rv::RunTally& t) {
    return rv::countText(t.racePlayers, "race player", "race players") + " given the day's turns";
}

}  // namespace

// The arguments are converted first, because runBatchProgram reads the same argc and argv. Its
// result becomes the exit code, whose values the last info text lists for the user.
int main(int argc, char** argv) {
    rv::readArgumentsAsUtf8(argc, argv);
    // The info texts are, in order, the program's name, its purpose, the files it touches and its
    // exit codes; they must be kept in step with what the run does. Designated initialisers have
    // to follow the order in which the members are declared, and members left out, such as
    // installerTitle and textWindow, keep their defaults.
    const rv::BatchProgram program{
        .info = {"VELKRSET",
         "Gives every VELKARI race player its turns for the day (TurnsPerDay) and sets its\n"
         "last-on day to yesterday, unless the player is serving a death delay. A race\n"
         "player is a member of the race's corporation: the one that bears the race's\n"
         "name, RAVUVADU.DAT's where that one does.",
         "Reads RAVUVADU.INI and, when it is there, RAVUVADU.DAT (current directory) and\n"
         "TWCFIG.DAT, which it writes back when its currentDay is 0; opens every game file\n"
         "in PathToTW, creating a missing TWSMF.DAT or TWOPENG.DAT, and reads TWCORP.DAT\n"
         "for the race's corporation; rewrites the race players' records in TWUSER.DAT;\n"
         "writes the day to RAVUVADU.DAY when the records show that VELKEVNT has played\n"
         "it, so that it is not played again; appends to RAVUVADU.LOG when EnableLogging\n"
         "is yes.",
         "0    done (also when a parameter file named with @ cannot be opened)\n"
         "1    TWCFIG.DAT could not be read, the universe has more than 5,000 sectors, or\n"
         "     RAVUVADU.DAY is there but could not be read; a run cut short left a record\n"
         "     RAVUVADU.RDO that cannot be applied; a failed directory listing or stat\n"
         "     for a file other than a game or lane file\n"
         "2    TWCORP.DAT, 4 TWSMF.DAT, 5 TWPLAN.DAT, 6 TWPORT.DAT, 7 TWSECT.DAT,\n"
         "     8 TWSHIP.DAT, 9 TWUSER.DAT, 11 TWOPENG.DAT failed\n"
         "99   RAVUVADU.DAY could not be written, RAVUVADU.RDO could not be read,\n"
         "     written or removed, or a directory of the run could not be flushed to\n"
         "     the disk"},
        .readsParameters = true,
        .reservesWarpTable = true,
        .summary = resetSummary};
    // The body of the run. The navigation parameter has no name because the reset does not use it.
    return rv::runBatchProgram(program, argc, argv,
                               [](rv::GameSession& game, const rv::Settings& settings, rv::Navigation&) {
        // The files must be open before the reset, which reads and rewrites player records through
        // the session, and are closed only after the last record is written.
        rv::OpenHostFiles(game);
        rv::resetRaceTurns(game, settings);
        rv::CloseHostFiles(game);
    });
}
