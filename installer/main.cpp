// VELKINST: puts THE RAVUVADU into an existing universe, once.
#include "batch/batchprogram.h"
#include "frame/portable.h"
#include "hostfiles/runtally.h"

#include "installer.h"

namespace {

// Builds the closing line from the session's tally, with countText given the singular and plural
// wording of each count. The planet figure is raised in installRace after each home planet is
// written, so it counts records written, not names in the list.
std::string installSummary(const rv::RunTally& t) {
    using rv::countText;
    return "installed " + countText(t.racePlayers, "race player", "race players") + ", " +
           countText(t.planets, "home planet", "home planets") + " and " +
           countText(t.sectors, "sector", "sectors") + " of territory; " +
           countText(t.journalEntries, "journal entry", "journal entries");
}

}  // namespace

int main(int argc, char** argv) {
    // Comes first, so that runBatchProgram below receives the arguments already prepared.
    rv::readArgumentsAsUtf8(argc, argv);
    // Describes the program to the shared batch frame. The info block holds four strings, each
    // joined from adjacent literals; the comma after a literal ends a string, and dropping one
    // would silently merge two texts. The named members must stay in the order in which
    // BatchProgram declares them. The exit codes listed are plain text, so a changed code in a
    // failProgram or failIO call must be changed here too.
    const rv::BatchProgram program{
        .info = {"VELKINST",
         "Puts THE RAVUVADU into the universe once: the largest free nebula\n"
         "becomes the Morvath Drift, with the race's corporation, players, ships, three\n"
         "home planets and defences.",
         "Reads RAVUVADU.INI (current directory) and TWCFIG.DAT, which it writes back\n"
         "when its currentDay is 0; opens every game file in PathToTW; reads\n"
         "FEDSPACE.DAT and MAXHOPS.DAT, building the lane files (FEDSPACE.DAT,\n"
         "0&9PORTS.DAT, MAXHOPS.DAT) first when FEDSPACE.DAT is missing; stops when\n"
         "RAVUVADU.UI exists (any case of its name), appending its lines to the run log;\n"
         "creates RAVUVADU.UI (converted sectors and their old names) and RAVUVADU.DAT\n"
         "(home sector, race corporation) in the current directory; rewrites records of\n"
         "TWSECT.DAT, TWCORP.DAT, TWUSER.DAT, TWSHIP.DAT and TWPLAN.DAT, raises\n"
         "maxCorpMembers in TWCFIG.DAT when it is below AllowAllToPlay, appends two\n"
         "entries to TWOPENG.DAT; starts RAVUVADU.LOG afresh when EnableLogging is yes.",
         "0    installed\n"
         "1    TWCFIG.DAT could not be read or written, or the universe has more than\n"
         "     5,000 sectors; RAVUVADU.UI exists (installed already), or the game holds\n"
         "     the race already (one line names what it holds); FEDSPACE.DAT could not\n"
         "     be read; no nebula qualifies for the race's territory; a journal entry\n"
         "     could not be appended; a run cut short left a record RAVUVADU.RDO that\n"
         "     cannot be applied; a failed directory listing or stat for a file other\n"
         "     than a game or lane file\n"
         "99   too few free player, ship, planet or corporation records; RAVUVADU.DAT\n"
         "     could not be created or written; a line of RAVUVADU.UI could not be\n"
         "     written; a lane file could not be created; RAVUVADU.RDO could not be\n"
         "     read, written or removed, or a directory of the run could not be\n"
         "     flushed to the disk\n"
         "2    TWCORP.DAT, 4 TWSMF.DAT, 5 TWPLAN.DAT, 6 TWPORT.DAT, 7 TWSECT.DAT,\n"
         "     8 TWSHIP.DAT, 9 TWUSER.DAT, 11 TWOPENG.DAT failed"},
        .installerTitle = true,
        .freshLog = true,
        .keepsLog = rv::keepsRunLog,
        .textWindow = true,
        .reservesWarpTable = true,
        .summary = installSummary};
    // The frame supplies the session, settings and navigation that the lambda hands on. The lambda
    // returns nothing: a refusal ends through failProgram with its own code, and main returns
    // whatever the frame reports.
    return rv::runBatchProgram(program, argc, argv,
                               [](rv::GameSession& game, const rv::Settings& settings, rv::Navigation& nav) {
        rv::runInstaller(game, settings, nav);
    });
}
