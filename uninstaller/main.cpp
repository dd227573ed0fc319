// VELKUNIN: takes the race out of the game and gives its territory back the old names.
#include "batch/batchprogram.h"

#include "uninstaller.h"

namespace {

const rv::BatchProgram kProgram{
    .info = {"VELKUNIN",
             "Removes THE VELKARI PROVISIONAL GOVERNMENT from the game:\n"
             "the race's limpets on other ships, its planets (those it claimed included),\n"
             "its corporation, its players with their ships and messages and its deployed\n"
             "fighters and mines; gives the converted sectors their old nebula names back\n"
             "and tells the removal in the daily journal.",
             "Reads RAVUVADU.INI, RAVUVADU.DAT and RAVUVADU.UI (current directory, any\n"
             "case) and TWCFIG.DAT; opens every game file in PathToTW, creating a missing\n"
             "TWSMF.DAT or TWOPENG.DAT; rewrites records of TWSHIP.DAT, TWPLAN.DAT,\n"
             "TWCORP.DAT (never record 0), TWUSER.DAT, TWSMF.DAT and TWSECT.DAT and appends\n"
             "to TWOPENG.DAT; then deletes RAVUVADU.UI, RAVUVADU.DAT, FEDSPACE.DAT,\n"
             "MAXHOPS.DAT and 0&9PORTS.DAT; appends to RAVUVADU.LOG when EnableLogging is\n"
             "yes. Takes name:value parameters or an @ parameter file, which it ignores.",
             "0    done (also when a parameter file named with @ cannot be opened)\n"
             "1    TWCFIG.DAT could not be read, the universe has more than 5,000 sectors,\n"
             "     RAVUVADU.DAT could not be opened or names a sector or corporation that is\n"
             "     not in the game, RAVUVADU.UI is there but could not be read (nothing is\n"
             "     removed), or the journal entry could not be appended\n"
             "2    TWCORP.DAT, 4 TWSMF.DAT, 5 TWPLAN.DAT, 6 TWPORT.DAT, 7 TWSECT.DAT,\n"
             "     8 TWSHIP.DAT, 9 TWUSER.DAT, 11 TWOPENG.DAT failed"},
    .installerTitle = true,
    .textWindow = true,
    .readsParameters = true,
    .reservesWarpTable = true,
};

}  // namespace

int main(int argc, char** argv) { return rv::runBatchProgram(kProgram, argc, argv, rv::runUninstaller); }
