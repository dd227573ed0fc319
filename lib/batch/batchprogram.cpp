#include "batch/batchprogram.h"

#include <cerrno>
#include <cstring>
#include <cstdio>
#include <filesystem>

#include "frame/banner.h"
#include "frame/checkpoint.h"
#include "frame/clock.h"
#include "frame/console.h"
#include "frame/cp437.h"
#include "frame/failure.h"
#include "storage/filenames.h"
#include "storage/store.h"
#include "frame/parameters.h"
#include "frame/portable.h"
#include "frame/runlock.h"
#include "frame/runlog.h"
#include "frame/text.h"
#include "hostfiles/config.h"
#include "hostfiles/hostfile.h"
#include "hostfiles/hostpath.h"
#include "hostfiles/session.h"
#include "hostfiles/userfile.h"
#include "navigation/navigation.h"
#include "settings/settings.h"
#include "settings/settingscheck.h"

namespace rv {

namespace {

// The explored-sector map, the uninstall file and the warp table all stop at 5,000 sectors.
void refuseOversizedUniverse(const ConfigRecord& config) {
    const std::uint16_t sectors = config.sectorCount();
    if (sectors <= kMaxExploredSector) return;
    writeLine(lightRed() + kArrow + " This universe has " + decimalText(sectors) +
                  " sectors; no more than 5000 are supported...",
              true, false);
    failProgram(1, 0, "universe of more than 5000 sectors");
}

constexpr const char* kNothingWritten = "Nothing was written: the game is as it was before this run.";

std::string shownDirectory(const std::string& directory) {
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::absolute(pathOf(directory.empty() ? "." : directory), ec);
    return ec ? directory : textOf(p.lexically_normal());
}

// One run at a time on a working directory and on a game: a second one says which directory is
// in use and ends with its own code, touching nothing.
void holdRunLocks(GameSession& game, const Settings& settings) {
    const std::string held = lockRunDirectories("", gameDirectoryPath(game.storage, settings.PathToTW));
    if (held.empty()) return;
    writeLine(lightRed() + kArrow + " Another run is using " + shownDirectory(held) + ": nothing was done.", true, false);
    failProgram(kExitRunLocked, 0, "directory in use: " + held);
}

// The exit code of a failed commit: the game file's own, or that of the module's files.
int commitExitCode(const GameSession& game, const std::string& path) {
    const std::string name = textOf(pathOf(path).filename());
    if (upperCase(name) == "TWCFIG.DAT") return kConfigExitCode;
    for (const HostFile& file : game.files)
        if (!file.path.empty() && textOf(pathOf(file.path).filename()) == name) return file.exitCode;
    return 99;
}

[[noreturn]] void failStore(const GameSession& game, const StoreFailure& failure) {
    if (failure.changedByOther) {
        const std::string name = textOf(pathOf(failure.path).filename());
        writeLine(lightRed() + name + " was changed by another program during this run: nothing was written.", true, false);
        failProgram(kExitRunLocked, 0, "changed by another program: " + failure.path);
    }
    const int code = ioCodeFromErrno(failure.error);
    CheckIO(code == kIoOk ? kIoWriteFailed : code, failure.action + " " + failure.path);
    if (failure.leftForRecovery)
        writeLine(red() + kArrow + " The changes are kept in " + kRedoLogName + " and the next run finishes them.", true, false);
    else if (failure.changesAreIn)
        writeLine(red() + kArrow + " Every change is in the game, but " + kRedoLogName +
                      " is still there: delete it before the next run.", true, false);
    else
        writeLine(lightRed() + kNothingWritten);
    failProgram(commitExitCode(game, failure.path), code, failure.action + " " + failure.path);
}

// The way out of a cut run's log that cannot be applied, said with each refusal.
constexpr const char* kCutRunRemedy =
    "Restore the backup of both the game directory and the working directory, or run again with "
    "--discard-cut-run to drop the record.";

// A run that was cut short (killed, or a power cut) is finished or undone before anything else,
// from whichever working directory the game is next opened; a record of it that cannot be
// applied stops the run with nothing applied and says what to do.
void recoverEarlierRun(const GameSession& game, const std::string& gameDirectory, bool discard) {
    StoreFailure failure;
    std::string about;
    const Recovery recovery = recoverInterruptedRun(game.storage, gameDirectory, discard, about, failure);
    if (failure.failed) failStore(game, failure);   // its report says what became of the changes
    switch (recovery) {
    case Recovery::NothingToDo: break;
    case Recovery::Finished:
        writeLine(yellow() + kArrow + " An interrupted run was finished: the changes it had decided are now in the game.", true, false);
        break;
    case Recovery::Undone:
        writeLine(yellow() + kArrow + " An interrupted run was undone: it had changed nothing, and the game is as it was.", true, false);
        break;
    case Recovery::Dropped:
        writeLine(yellow() + kArrow + " The record of an interrupted run (" + kRedoLogName +
                      ") was dropped unapplied: the game is as that run left it.", true, false);
        break;
    case Recovery::Damaged:
        writeLine(lightRed() + kArrow + " " + kRedoLogName + ", the record of an interrupted run, is damaged or not one of" +
                       " these programs': nothing of it was applied, and the game may be part changed. " +
                      "Restore the backup of both the game directory and the working directory, or run again with " +
                      "--discard-cut-run to drop the record knowing that.", true, false);
        failProgram(1, 0, std::string("damaged ") + kRedoLogName);
    case Recovery::GameChanged:
        writeLine(lightRed() + kArrow + " The game changed since a run that was cut short: " + shownDirectory(about) +
                      " is not as that run left it, and nothing of " + kRedoLogName + " was applied. " + kCutRunRemedy,
                  true, false);
        failProgram(1, 0, "changed since the cut run: " + about);
    case Recovery::WorkingDirectoryElsewhere:
        writeLine(lightRed() + kArrow + " " + kRedoLogName + " is the record of a run that was cut short with the working " +
                      "directory " + about + ", which is not this one and cannot be reached from this game: nothing " +
                      "of it was applied. Run from that working directory, or " +
                      "restore the backup of both directories, or run again with --discard-cut-run to drop the record.",
                  true, false);
        failProgram(1, 0, "cut run's working directory elsewhere: " + about);
    case Recovery::Busy:
        writeLine(lightRed() + kArrow + " Another run is using " + shownDirectory(about) + ": nothing was done.", true, false);
        failProgram(kExitRunLocked, 0, "directory in use: " + about);
    }
}

// The exit code of a file whose presence could not be told: the game file's own, 99 for the lane
// files, 1 for the rest (the configuration and the module's files).
int lookupExitCode(const GameSession& game, const std::string& path) {
    const std::string name = upperCase(textOf(pathOf(path).filename()));
    for (const HostFile& file : game.files)
        if (name == file.fileName) return file.exitCode;
    if (name == "FEDSPACE.DAT" || name == "0&9PORTS.DAT" || name == "MAXHOPS.DAT") return 99;
    return 1;
}

[[noreturn]] void failLookup(const GameSession& game, const NameLookupFailure& failure) {
    failIO(lookupExitCode(game, failure.path), ioCodeFromErrno(failure.error), "OPENING " + failure.path);
}

// A game configuration that is not where PathToTW points: the line that names what to fix.
void pointAtPathToTW(const GameSession& game, bool settingsRead) {
    if (!findNameIgnoringCase(game.storage, game.directory, "TWCFIG.DAT").empty()) return;
    std::error_code ec;
    if (settingsRead) {
        const std::string name = existingOrGivenName(game.storage, kSettingsFileName);
        const std::filesystem::path ini = std::filesystem::absolute(pathOf(name), ec);
        writeLine(lightRed() + "Check PathToTW in " + textOf(ini) + ".", true, false);
    } else {
        writeLine(lightRed() + "No settings file " + kSettingsFileName + " was found in " + currentDirectory() +
                      ", the working directory: run VELKCFG there.",
                  true, false);
    }
}

void startBatchRun(const BatchProgram& program, const RunOptions& options, int argc, char** argv,
                   GameSession& game, Settings& settings, Navigation& nav, bool& settingsRead) {
    startFrame();  // console, interrupts, random seed, timer calibration
    if (options.quiet) {
        // Held as plain text: shown only when the run fails, as a pipe would show it.
        setConsoleTarget({nullptr, false});
        holdScreenOutput();
    }
    if (program.reservesWarpTable) reserveWarpArray(nav.warps);
    if (program.readsParameters) readParameters(argc, argv);
    startElapsedClock();  // the run's time counts from the end of the start-up services
    settingsRead = loadSettings(game.storage, settings);
    holdRunLocks(game, settings);
    setLogOptions({settings.EnableLogging, settings.ANSIInLog});
    setTimeSlicesEnabled(settings.EnableTimeSlices);
    clearScreen();
    showBanner(program.installerTitle);
    if (program.textWindow) setTextWindowFromCursor(23);
    recoverEarlierRun(game, gameDirectoryPath(game.storage, settings.PathToTW), options.discardCutRun);
}

// What VELKCFG --check finds in the settings file the run read, a line each on the screen and
// in the log, so that a mistake there is told at every run; the number of lines. A run without
// the file has said so already.
int sayFindingsOfSettings(GameSession& game, bool settingsRead) {
    if (!settingsRead) return 0;
    const std::string name = existingOrGivenName(game.storage, kSettingsFileName);
    const std::vector<std::string> findings = checkSettingsFile(game.storage, name);
    for (const std::string& finding : findings) writeLine(yellow() + "Settings: " + finding);
    return static_cast<int>(findings.size());
}

// From here every change of the run stays in memory until the run commits it. Returns the
// number of settings findings it told.
int openGameForRun(const BatchProgram& program, GameSession& game, const Settings& settings, bool settingsRead) {
    if (!OpenConfig(game, settings)) {
        pointAtPathToTW(game, settingsRead);
        failProgram(1, 0, "loading the game configuration");
    }
    refuseOversizedUniverse(game.config);
    const bool fresh = program.freshLog && !(program.keepsLog != nullptr && program.keepsLog(game));
    if (settings.EnableLogging)
        openLog(existingOrGivenName(game.storage, kLogFileName), fresh, gameDateText(game.config), gameTimeText());
    return sayFindingsOfSettings(game, settingsRead);
}

// "VELKEVNT: game day 12/24/26: <what the run did>; exit code 0", and ", 2 settings warnings"
// when the settings file had findings.
std::string summaryLine(const BatchProgram& program, const GameSession& game, bool dryRun, int settingsFindings) {
    std::string line = std::string(program.info.name) + ": game day " + gameDateText(game.config);
    if (program.summary != nullptr) line += ": " + program.summary(game.tally);
    if (dryRun) line += "; dry run: nothing was written";
    line += "; exit code 0";
    if (settingsFindings > 0) line += ", " + countText(settingsFindings, "settings warning", "settings warnings");
    return line + "\n";
}

// The run failed or was stopped: none of its changes reach the files.
void abandonRun(GameSession& game) {
    const bool changed = storedRunHasChanges(game.storage);
    discardStoredRun(game.storage);
    markRunComplete();
    if (changed) writeLine(lightRed() + kNothingWritten);
}

void commitRun(const GameSession& game, const std::string& gameDirectory) {
    writeGatheredLog();   // a run cut in its commit, and then finished, keeps its log
    const StoreFailure failure = commitStoredRun(game.storage, gameDirectory);
    markRunComplete();
    if (failure.failed) failStore(game, failure);
}

}  // namespace

std::string countText(std::int32_t n, const char* one, const char* many) {
    return decimalText(n) + " " + (n == 1 ? one : many);
}

int runBatchProgram(const BatchProgram& program, int argc, char** argv, const BatchWork& work) {
    StorageMarks marks;
    return runBatchProgram(program, argc, argv, work, realDisk(), marks);
}

int runBatchProgram(const BatchProgram& program, int argc, char** argv, const BatchWork& work, Disk& disk,
                    StorageMarks& marks) {
    ProgramInfo info = program.info;
    info.options = program.options;
    info.parameters = program.readsParameters;
    const RunOptions options = readProgramOptions(info, argc, argv);
    if (const auto answer = answerWithoutRunning(info, options)) return *answer;
    const bool dryRun = options.dryRun;
    std::string summary;   // set when the run went through
    const int exitCode = runProgram([&] {
        GameSession game;
        game.storage.disk = &disk;
        // The marks are the caller's however the run ends.
        struct MarksOut {
            const Storage& storage;
            StorageMarks& marks;
            ~MarksOut() { marks = storage.marks; }
        } marksOut{game.storage, marks};
        Settings settings;
        Navigation nav;
        bool settingsRead = false;
        int settingsFindings = 0;
        try {
            startBatchRun(program, options, argc, argv, game, settings, nav, settingsRead);
        } catch (const NameLookupFailure& failure) {
            failLookup(game, failure);
        }
        beginStoredRun(game.storage);
        try {
            try {
                settingsFindings = openGameForRun(program, game, settings, settingsRead);
                work(game, settings, nav);
            } catch (const NameLookupFailure& failure) {
                failLookup(game, failure);
            }
        } catch (const ProgramFailure&) {
            abandonRun(game);
            throw;
        }
        if (dryRun) {
            discardStoredRun(game.storage);
            markRunComplete();
        } else {
            commitRun(game, gameDirectoryPath(game.storage, settings.PathToTW));
        }
        reportElapsed();
        if (dryRun) writeLine(yellow() + "Dry run: nothing was written.");
        if (logIsOpen()) closeLog();
        summary = summaryLine(program, game, dryRun, settingsFindings);
        return 0;
    });
    unlockRunDirectories();
    flushConsole();   // the screen of a run in a process that goes on (tests) is all out
    if (options.quiet) {
        if (summary.empty()) {
            showHeldOutput();
        } else {
            dropHeldOutput();
            std::fputs(summary.c_str(), stdout);
            std::fflush(stdout);
        }
    }
    return exitCode;
}

}  // namespace rv
