// VELKUNIN: takes the race out of the game and gives its territory back the old names.
#include "batch/batchprogram.h"
#include "uninstaller/uninstaller.h"

namespace {

const rv::BatchProgram kProgram{
    .info = {"VELKUNIN",
             "Removes THE VELKARI PROVISIONAL GOVERNMENT from the game: the race's limpets on other\n"
             "ships, its planets (those it claimed included), its corporation, its players with their\n"
             "ships and messages and its deployed fighters and mines; gives the converted sectors their\n"
             "old nebula names back and tells the removal in the daily journal.",
             "Reads RAVUVADU.INI, RAVUVADU.DAT and RAVUVADU.UI (current directory, any case) and\n"
             "TWCFIG.DAT; opens every game file in PathToTW, creating a missing TWSMF.DAT or TWOPENG.DAT;\n"
             "rewrites records of TWSHIP.DAT, TWPLAN.DAT, TWCORP.DAT (never record 0), TWUSER.DAT,\n"
             "TWSMF.DAT and TWSECT.DAT and appends to TWOPENG.DAT; then deletes RAVUVADU.UI,\n"
             "RAVUVADU.DAT, FEDSPACE.DAT, MAXHOPS.DAT and 0&9PORTS.DAT; appends to RAVUVADU.LOG when\n"
             "EnableLogging is yes. Takes name:value parameters or an @ parameter file, which it ignores.",
             "0    done (also when a parameter file named with @ cannot be opened)\n"
             "1    TWCFIG.DAT could not be read, the universe has more than 5,000 sectors,\n"
             "     RAVUVADU.DAT could not be opened or names a sector or corporation not in the\n"
             "     game, or the journal entry could not be appended\n"
             "2    TWCORP.DAT, 4 TWSMF.DAT, 5 TWPLAN.DAT, 6 TWPORT.DAT, 7 TWSECT.DAT,\n"
             "     8 TWSHIP.DAT, 9 TWUSER.DAT, 11 TWOPENG.DAT failed"},
    .installerTitle = true,
    .textWindow = true,
    .readsParameters = true,
    .reservesWarpTable = true,
};

}  // namespace

int main(int argc, char** argv) { return rv::runBatchProgram(kProgram, argc, argv, rv::runUninstaller); }
