// VELKRSET: gives the race's players their turns for the day.
#include "frame/runlog.h"
#include "hostfiles/batchprogram.h"
#include "hostfiles/hostfile.h"
#include "navigation/warparray.h"
#include "turnreset.h"

int main(int argc, char** argv) {
    const rv::BatchProgram program{
        {"VELKRSET",
         "Gives every VELKARI race player its turns for the day (TurnsPerDay) and sets its\n"
         "last-on day to yesterday, unless the player is serving a death delay.",
         "Reads RAVUVADU.INI (current directory) and TWCFIG.DAT; opens every game file in\n"
         "PathToTW, creating a missing TWSMF.DAT or TWOPENG.DAT; rewrites the race players'\n"
         "records in TWUSER.DAT; appends to RAVUVADU.LOG when EnableLogging is yes.",
         "0    done (also when a parameter file named with @ cannot be opened)\n"
         "1    TWCFIG.DAT could not be read, or the universe has more than 5,000 sectors\n"
         "2    TWCORP.DAT, 4 TWSMF.DAT, 5 TWPLAN.DAT, 6 TWPORT.DAT, 7 TWSECT.DAT,\n"
         "     8 TWSHIP.DAT, 9 TWUSER.DAT, 11 TWOPENG.DAT failed"},
        false, false, false, true, rv::reserveWarpArray};
    rv::startBatchProgram(program, argc, argv);
    rv::OpenHostFiles();
    rv::resetRaceTurns();
    rv::CloseHostFiles();
    rv::reportElapsed();
    rv::finishBatchProgram();
}
