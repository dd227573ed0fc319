/*
 * Puts the race into a game in two layers. The outer one, runInstaller, turns away a second
 * installation, opens the files and bundles them by reference into an InstallRun. The inner one,
 * installRace, makes the race's records, passing the home sector and the corporation number from
 * each step to those that need them. The guards close the two module files when their scope is
 * left early.
 */
#include "installer.h"

#include "frame/console.h"
#include "frame/cp437.h"
#include "frame/failure.h"
#include "storage/filenames.h"
#include "hostfiles/hostcolour.h"
#include "hostfiles/hostfile.h"
#include "hostfiles/journalfile.h"
#include "hostfiles/planetfile.h"
#include "moduledata/homedata.h"
#include "navigation/lanes.h"

#include "homesector.h"
#include "racepresence.h"
#include "population.h"
#include "recordcheck.h"

namespace rv {

namespace {

// Closes a module file that a stop left open, so an in-process run leaves nothing behind.
struct HomeDataGuard {
    Storage& storage;
    // The destructor tests for an open file because installRace closes it itself on the normal
    // path, where the result of closing is checked.
    HomeDataFile& file;
    ~HomeDataGuard() {
        if (file.fd.isOpen()) closeHomeDataFile(storage, file);
    }
};
// Closes the uninstall file on every way out of runInstaller's scope. After a complete run the
// file is closed already, and it may never have been opened, so closeUninstallFile has to accept
// both states.
struct UninstallGuard {
    Storage& storage;
    UninstallFile& file;
    ~UninstallGuard() { closeUninstallFile(storage, file); }
};

[[noreturn]] void refuseSecondInstallation() {
    writeLine(red() + "Uninstall file: " + lightRed() + kUninstallFileName + red() + " found.  Use " + lightRed() +
              "VELKUNIN.EXE" + red() + " to remove");
    writeLine(red() + "the current installation of " + lightRed() + kRaceName + red() + " first.  If it is not");
    writeLine(red() + "currently installed, then simply delete the uninstall file.");
    failProgram(1);
}

// Reached with the host files open, so they are closed before the text is written and the program
// ends with code 99.
[[noreturn]] void refuseWithoutHomeData(GameSession& game) {
    CloseHostFiles(game);
    writeLine("");
    writeLine("SORRY- CANNOT INSTALL!");
    writeLine("");
    writeLine(std::string(kRaceName) + " could not be installed, due to the inability to create the data");
    writeLine(std::string("file ") + kHomeDataFileName + ".");
    failProgram(99);
}

// A line of RAVUVADU.DAT that did not reach the disk ends the program: the engine and the
// uninstaller could not find the race without it.
void checkHomeDataIO(int ioResult, const char* action) {
    if (ioResult != 0) failIO(99, ioResult, std::string(action) + ": " + kHomeDataFileName);
}

void writeJournalEntries(GameSession& game) {
    AppendJournal(game, hostColour(12, 0) + kRaceName + hostColour(4, 0) + " have been unleashed in this universe...");
    AppendJournal(game, hostColour(12, 0) + "Traders Beware...");
}

}  // namespace

bool raceAlreadyInstalled(GameSession& game) { return !findNameIgnoringCase(game.storage, "", kUninstallFileName).empty(); }

// The game is searched only when the uninstall file is not here. The quiet search is used because
// a game file may be missing at this point.
bool keepsRunLog(GameSession& game) { return raceAlreadyInstalled(game) || findRaceInGameQuietly(game).found(); }

void installRace(InstallRun& run) {
    GameSession& game = run.game;
    const Settings& settings = run.settings;
    // The check for free records comes before the first file is created or record changed, so a
    // shortage leaves the game as it was.
    if (!checkEmptyRecords(game, settings)) refuseForShortage(game);

    HomeDataFile homeData;
    HomeDataGuard homeDataGuard{game.storage, homeData};
    if (CheckIO(createHomeDataFile(game.storage, homeData), std::string("creating: ") + kHomeDataFileName))
        refuseWithoutHomeData(game);
    writeLine(green() + "  " + kArrow + " Sufficient empty records found, beginning installation...");

    // This also converts the nebula, so it must precede placeDefences, which finds the territory
    // by the race's nebula name.
    const std::int16_t homeSector = chooseHomeSector(run);
    // The home sector is the first line of the file and the corporation the second; keep this
    // order for whatever reads them.
    checkHomeDataIO(writeHomeDataLine(game.storage, homeData, homeSector), "writing");
    const std::int16_t corp = createRaceCorporation(game, settings);
    checkHomeDataIO(writeHomeDataLine(game.storage, homeData, corp), "writing");
    checkHomeDataIO(closeHomeDataFile(game.storage, homeData), "closing");

    createRacePlayers(game, settings, corp, homeSector);
    for (const char* name : kHomePlanetNames) {
        // The planet is only prepared in the session's buffer. It must be written before the next
        // turn, which looks for the first free record again and would otherwise find the same one
        // and overwrite the buffer.
        const std::int32_t p = createHomePlanet(game, settings, name, corp, homeSector);
        WritePlanet(game, p, game.planet);
        ++game.tally.planets;
    }
    placeDefences(game, settings, corp, homeSector);
    writeJournalEntries(game);
}

void runInstaller(GameSession& game, const Settings& settings, Navigation& nav) {
    // This has to be asked before startUninstallFile below creates the very file it looks for.
    if (raceAlreadyInstalled(game)) refuseSecondInstallation();
    // The game itself tells whether the race is in it, whatever this directory holds.
    const RacePresence presence = findRaceInGame(game);
    if (presence.found()) {
        writeLine(racePresenceLine(presence));
        failProgram(1, 0, "the race is in this game already");
    }
    OpenHostFiles(game);
    if (!loadLanes(game, nav, settings)) failProgram(1);

    UninstallFile uninstall;
    // Declared after the file it refers to, so it is destroyed first, while that file still
    // exists.
    UninstallGuard uninstallGuard{game.storage, uninstall};
    if (!startUninstallFile(game.storage, uninstall)) {
        // The installation goes on, as the sysop is told: the sectors are converted without
        // their old names on record.
        writeLine(red() + kArrow + " Error Creating Uninstall file " + lightRed() + kUninstallFileName + red() + ".");
        writeLine(red() + kArrow + " Sector information will not be saved.");
    }

    writeLine(white() + kArrow + " BEGINNING INSTALATION...");
    InstallRun run{game, settings, nav, uninstall};
    installRace(run);
    writeLine(white() + kArrow + " INSTALATION COMPLETE...");

    CloseHostFiles(game);
    closeUninstallFile(game.storage, uninstall);
}

}  // namespace rv
