// VELKUNIN: takes the race out of the game and gives its territory back the old names.
#include "batch/batchprogram.h"
#include "frame/portable.h"
#include "hostfiles/runtally.h"

#include "uninstaller.h"

namespace {

// Builds the closing line from the run's tally. The players and planets are counted one by one as
// deleteRacePlayers and deleteRacePlanets remove them.
std::string removalSummary(const rv::RunTally& t) {
    using rv::countText;
    // The sectors counted are those given their names back; clearing fighters and mines does not
    // raise any tally. Three players, two planets, 40 sectors and one entry read "removed 3 race
    // players and 2 planets, 40 sectors given their names back; 1 journal entry".
    return "removed " + countText(t.racePlayers, "race player", "race players") + " and " +
           countText(t.planets, "planet", "planets") + ", " + countText(t.sectors, "sector", "sectors") +
           " given their names back; " + countText(t.journalEntries, "journal entry", "journal entries");
}

// Describes the program to runBatchProgram: name, purpose, files touched and exit codes, then the
// switches and the function that words the summary. Unlike VELKRSET it also sets installerTitle
// and textWindow. The texts are what a user is told about a removal, so a change to the files
// rewritten or deleted, or to an exit code, has to be made here too. The switches must stay in the
// order in which the struct declares them.
const rv::BatchProgram kProgram{
    .info = {"VELKUNIN",
             "Removes THE VELKARI PROVISIONAL GOVERNMENT from the game:\n"
             "the race's limpets on other ships, its planets (those it claimed included),\n"
             "its corporation, its players with their ships and messages and its deployed\n"
             "fighters and mines; gives the converted sectors their old nebula names back\n"
             "and tells the removal in the daily journal.",
             "Reads RAVUVADU.INI, RAVUVADU.DAT and RAVUVADU.UI (current directory, any\n"
             "case) and TWCFIG.DAT, which it writes back when its currentDay is 0; opens\n"
             "every game file in PathToTW, creating a missing TWSMF.DAT or TWOPENG.DAT;\n"
             "rewrites records of TWSHIP.DAT, TWPLAN.DAT, TWCORP.DAT (never record 0),\n"
             "TWUSER.DAT, TWSMF.DAT and TWSECT.DAT and appends to TWOPENG.DAT; then deletes\n"
             "RAVUVADU.UI, RAVUVADU.DAT, RAVUVADU.DAY, FEDSPACE.DAT, MAXHOPS.DAT and\n"
             "0&9PORTS.DAT; appends to RAVUVADU.LOG when EnableLogging is yes.",
             "0    done (also when a parameter file named with @ cannot be opened)\n"
             "1    TWCFIG.DAT could not be read, the universe has more than 5,000 sectors,\n"
             "     RAVUVADU.DAT could not be opened (the race is not installed) or names a\n"
             "     sector or corporation that is not in the game, RAVUVADU.UI is there but\n"
             "     could not be read (nothing is removed), the journal entry could not be\n"
             "     appended, or a run cut short left a record RAVUVADU.RDO that cannot be\n"
             "     applied; a failed directory listing or stat for a file other than a\n"
             "     game or lane file\n"
             "99   a module file it deletes (RAVUVADU.UI, RAVUVADU.DAT, RAVUVADU.DAY or a\n"
             "     lane file) could not be deleted, a lane file's listing or stat failed,\n"
             "     RAVUVADU.RDO could not be read, written or removed, or a directory of\n"
             "     the run could not be flushed to the disk\n"
             "2    TWCORP.DAT, 4 TWSMF.DAT, 5 TWPLAN.DAT, 6 TWPORT.DAT, 7 TWSECT.DAT,\n"
             "     8 TWSHIP.DAT, 9 TWUSER.DAT, 11 TWOPENG.DAT failed"},
    .installerTitle = true,
    .textWindow = true,
    .readsParameters = true,
    .reservesWarpTable = true,
    .summary = removalSummary,
};

}  // namespace

// The arguments are converted before runBatchProgram reads them, and its result is the exit code.
int main(int argc, char** argv) {
    rv::readArgumentsAsUtf8(argc, argv);
    // runUninstaller is handed over directly as the body of the run, with no wrapper here to open
    // and close the game files as VELKRSET has.
    return rv::runBatchProgram(kProgram, argc, argv, rv::runUninstaller);
}
