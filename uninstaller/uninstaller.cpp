#include "uninstaller.h"

#include <unistd.h>

#include <string>

#include "frame/console.h"
#include "frame/cp437.h"
#include "frame/failure.h"
#include "storage/filenames.h"
#include "storage/fileops.h"
#include "hostfiles/hostcolour.h"
#include "hostfiles/hostfile.h"
#include "hostfiles/journalfile.h"
#include "hostfiles/session.h"
#include "moduledata/homedata.h"
#include "moduledata/installation.h"
#include "moduledata/playedday.h"
#include "moduledata/uninstallfile.h"
#include "navigation/lanes.h"
#include "navigation/navigation.h"
#include "navigation/warparray.h"

#include "raceremoval.h"
#include "sectornames.h"

namespace rv {

namespace {

// A module file in the current directory, under the name it has there.
void deleteModuleFile(Storage& storage, const char* name) {
    const std::string found = findNameIgnoringCase(storage, "", name);
    if (!found.empty()) deleteFile(storage, found);
}

// The uninstall file stays open only while the names are restored; a failure that ends the
// run part way closes it too.
struct ReaderGuard {
    UninstallReader& reader;
    ~ReaderGuard() { closeUninstallFile(reader); }
};

// Opens RAVUVADU.UI for the names; false, with the line that says so, when it is missing. One
// that is there but does not open stops the run before anything is changed: the removal would
// delete it, and the territory's old names with it.
bool openForRestoring(Storage& storage, UninstallReader& reader) {
    const std::string found = findNameIgnoringCase(storage, "", kUninstallFileName);
    if (found.empty()) {
        writeLine(lightRed() + kUninstallFileName + red() + " not found, Sector Nebulaes will not be restored.");
        return false;
    }
    if (!openUninstallFile(storage, reader, found)) {
        writeLine(red() + kArrow + " Error Opening Uninstall data file " + lightRed() + kUninstallFileName + red() + ".");
        writeLine(red() + kArrow + " Unable to continue...");
        failProgram(1, 0, std::string("opening ") + kUninstallFileName);
    }
    return true;
}

}  // namespace

void removeRace(GameSession& game, Navigation& nav, std::int16_t namedCorp, UninstallReader* restoring) {
    loadWarps(game, nav.warps);
    const RaceCorporations race = raceCorporationsOf(game, confirmRaceCorporation(game, namedCorp));
    removeRaceLimpets(game, race);
    deleteRacePlanets(game, race);
    deleteRaceCorporations(game);
    deleteRacePlayers(game, race);
    deleteDeployedDefences(game, race);
    if (restoring != nullptr) {
        restoreSectorNames(game, *restoring);
        // The names after a line that could not be read are still in the file: it is kept,
        // with RAVUVADU.DAT, so that a second run gives them back.
        if (restoring->readFailed) {
            writeLine(red() + kArrow + " Error Reading Uninstall data file " + lightRed() + kUninstallFileName + red() + ".");
            writeLine(red() + kArrow + " Unable to continue...");
            failProgram(1, 0, std::string("reading ") + kUninstallFileName);
        }
        closeUninstallFile(*restoring);
    }
    deleteModuleFile(game.storage, kUninstallFileName);
    AppendJournal(game, hostColour(9, 0) + kRaceCorporationName + hostColour(1, 0) + " has been removed from this universe...");
}

void deleteModuleFiles(Storage& storage) {
    deleteModuleFile(storage, kLanesFileName);
    deleteModuleFile(storage, kMaxHopsFileName);
    deleteModuleFile(storage, kPortsFileName);
    deleteModuleFile(storage, kHomeDataFileName);
    deleteModuleFile(storage, kPlayedDayFileName);
}

void runUninstaller(GameSession& game, const Settings& /*settings*/, Navigation& nav) {
    const HomeData home = readInstalledRace(game, "nothing to remove");
    OpenHostFiles(game);
    UninstallReader reader;
    const ReaderGuard guard{reader};
    const bool restoring = openForRestoring(game.storage, reader);
    removeRace(game, nav, home.raceCorpNumber, restoring ? &reader : nullptr);
    CloseHostFiles(game);
    deleteModuleFiles(game.storage);
    writeLine(red() + kArrow + " " + lightRed() + kRaceCorporationName + red() + " has been removed from this universe...");
}

}  // namespace rv
